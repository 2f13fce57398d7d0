#include "app/folderoverviewmodel.h"

#include "app/names/namebytes.h"
#include "gac/utctime.h"

#include <QColor>

#include <algorithm>
#include <filesystem>

namespace app {
namespace {

using Column = FolderOverviewModel::Column;

QString HeaderText(int column)
{
    switch (column) {
    case Column::Name:
        return QStringLiteral("Name");
    case Column::Satellite:
        return QStringLiteral("Satellite");
    case Column::FirstTime:
        return QStringLiteral("First (UTC)");
    case Column::LastTime:
        return QStringLiteral("Last (UTC)");
    case Column::ScanLines:
        return QStringLiteral("Scan lines");
    case Column::Passes:
        return QStringLiteral("Passes");
    case Column::NewPasses:
        return QStringLiteral("New passes");
    case Column::Gaps:
        return QStringLiteral("Gaps");
    case Column::Repeats:
        return QStringLiteral("Repeats");
    case Column::TimeJumps:
        return QStringLiteral("Time jumps");
    case Column::Split:
        return QStringLiteral("Split");
    case Column::Suspect:
        return QStringLiteral("Suspect");
    case Column::Bad:
        return QStringLiteral("Bad");
    case Column::OverlapLines:
        return QStringLiteral("Overlap lines");
    case Column::OverlapMinutes:
        return QStringLiteral("Overlap min");
    default:
        return {};
    }
}

std::size_t BreakIndex(int column)
{
    return static_cast<std::size_t>(column - Column::NewPasses);
}

QString TimeCell(const std::optional<gac::UtcTime>& time)
{
    return time ? QString::fromStdString(gac::TimeText(*time)) : QString();
}

QVariant TimeKey(const std::optional<gac::UtcTime>& time)
{
    return time ? QVariant::fromValue(gac::MillisecondsSinceEpoch(*time)) : QVariant();
}

QVariant Count(const std::optional<std::int64_t>& count)
{
    return count ? QVariant::fromValue(*count) : QVariant();
}

} // namespace

QString FileNameOf(const std::string& path)
{
    return DisplayName(std::filesystem::path(path).filename().string());
}

int FolderOverviewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int FolderOverviewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : Column::ColumnCount;
}

QVariant FolderOverviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return {};
    }
    return HeaderText(section);
}

const std::optional<pass::Overlap>& FolderOverviewModel::OverlapOf(int row) const
{
    return m_overlaps.Of(static_cast<std::size_t>(row));
}

int FolderOverviewModel::RowOf(const std::string& path) const
{
    const auto found = m_rowOfPath.find(path);
    return found == m_rowOfPath.end() ? -1 : static_cast<int>(found->second);
}

QVariant FolderOverviewModel::Text(const pass::FolderRow& row, int rowIndex, int column) const
{
    if (column == Column::Name) {
        return FileNameOf(row.path);
    }
    if (row.error) {
        // The reason stands where the satellite would: a file that could not be read has
        // nothing else to show.
        return column == Column::Satellite ? QString::fromLocal8Bit(*row.error) : QVariant();
    }
    const std::optional<pass::Overlap>& overlap = OverlapOf(rowIndex);
    switch (column) {
    case Column::Satellite:
        return QString::fromStdString(row.satellite);
    case Column::FirstTime:
        return TimeCell(row.FirstTime());
    case Column::LastTime:
        return TimeCell(row.LastTime());
    case Column::Split:
        return row.splitOffered ? QStringLiteral("offered") : QStringLiteral("no");
    case Column::OverlapMinutes:
        return overlap ? QString::number(static_cast<double>(overlap->ms) / 60'000.0, 'f', 1)
                       : QVariant();
    default:
        return SortKey(row, rowIndex, column);
    }
}

QVariant FolderOverviewModel::SortKey(const pass::FolderRow& row, int rowIndex, int column) const
{
    const std::optional<pass::Overlap>& overlap = OverlapOf(rowIndex);
    const bool decoded = !row.passes.empty();
    switch (column) {
    case Column::Name:
        return FileNameOf(row.path).toLower();
    case Column::Satellite:
        return row.error ? QString() : QString::fromStdString(row.satellite);
    case Column::FirstTime:
        return TimeKey(row.FirstTime());
    case Column::LastTime:
        return TimeKey(row.LastTime());
    case Column::ScanLines:
        return row.error ? QVariant() : QVariant(row.scanLines);
    case Column::Passes:
        return decoded ? QVariant(static_cast<int>(row.passes.size())) : QVariant();
    case Column::NewPasses:
    case Column::Gaps:
    case Column::Repeats:
    case Column::TimeJumps:
        return decoded ? QVariant(row.breaks[BreakIndex(column)]) : QVariant();
    case Column::Split:
        return row.error ? QVariant() : QVariant(row.splitOffered);
    case Column::Suspect:
        return Count(row.suspect);
    case Column::Bad:
        return Count(row.bad);
    case Column::OverlapLines:
        return overlap ? QVariant(overlap->lines) : QVariant();
    case Column::OverlapMinutes:
        return overlap ? QVariant::fromValue(overlap->ms) : QVariant();
    default:
        return {};
    }
}

QVariant FolderOverviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const pass::FolderRow& row = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return Text(row, index.row(), index.column());
    case kSortRole:
        return SortKey(row, index.row(), index.column());
    case Qt::AccessibleTextRole: {
        const QString value = Text(row, index.row(), index.column()).toString();
        const QString heading = row.error && index.column() == Column::Satellite
                                    ? QStringLiteral("Error")
                                    : HeaderText(index.column());
        return heading + QStringLiteral(": ") + (value.isEmpty() ? QStringLiteral("none") : value);
    }
    case Qt::ToolTipRole:
        return index.column() == Column::Name || row.error ? Text(row, index.row(), index.column())
                                                           : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() >= Column::ScanLines && index.column() != Column::Split
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant();
    case Qt::ForegroundRole:
        return row.error ? QVariant(QColor(Qt::darkRed)) : QVariant();
    default:
        return {};
    }
}

void FolderOverviewModel::Put(std::vector<pass::FolderRow> rows)
{
    std::vector<std::size_t> replaced;
    std::vector<pass::FolderRow> added;
    for (pass::FolderRow& row : rows) {
        const auto found = m_rowOfPath.find(row.path);
        if (found != m_rowOfPath.end()) {
            m_rows[found->second] = std::move(row);
            replaced.push_back(found->second);
        } else {
            added.push_back(std::move(row));
        }
    }
    std::vector<std::size_t> overlapsChanged;
    for (const std::size_t row : replaced) {
        m_overlaps.Update(m_rows, row, overlapsChanged);
    }
    if (!added.empty()) {
        const int first = rowCount();
        beginInsertRows({}, first, first + static_cast<int>(added.size()) - 1);
        for (pass::FolderRow& row : added) {
            const std::size_t at = m_rows.size();
            m_rowOfPath.emplace(row.path, at);
            m_rows.push_back(std::move(row));
            m_overlaps.Update(m_rows, at, overlapsChanged);
        }
        endInsertRows();
    }
    std::ranges::sort(replaced);
    replaced.erase(std::unique(replaced.begin(), replaced.end()), replaced.end());
    TellChanged(replaced, 0, Column::ColumnCount - 1);
    // The rows just added are shown as they are now; of the others, only those not told of
    // already.
    std::erase_if(overlapsChanged, [this, &replaced, &added](std::size_t row) {
        return row >= m_rows.size() - added.size() || std::ranges::binary_search(replaced, row);
    });
    std::ranges::sort(overlapsChanged);
    overlapsChanged.erase(std::unique(overlapsChanged.begin(), overlapsChanged.end()),
                          overlapsChanged.end());
    TellChanged(overlapsChanged, Column::OverlapLines, Column::OverlapMinutes);
}

void FolderOverviewModel::TellChanged(const std::vector<std::size_t>& rows, int first, int last)
{
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t end = i + 1;
        while (end < rows.size() && rows[end] == rows[end - 1] + 1) {
            ++end;
        }
        emit dataChanged(index(static_cast<int>(rows[i]), first),
                         index(static_cast<int>(rows[end - 1]), last));
        i = end;
    }
}

void FolderOverviewModel::IndexPaths()
{
    m_rowOfPath.clear();
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        m_rowOfPath.emplace(m_rows[i].path, i);
    }
}

void FolderOverviewModel::KeepOnly(const std::vector<std::string>& paths)
{
    const auto gone = [&paths](const pass::FolderRow& row) {
        return !std::ranges::binary_search(paths, row.path);
    };
    if (std::ranges::none_of(m_rows, gone)) {
        return;
    }
    std::vector<std::optional<pass::Overlap>> before;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (!gone(m_rows[i])) {
            before.push_back(m_overlaps.Of(i));
        }
    }
    // A run of neighbouring rows at a time, from the end, so that the rows before stay put;
    // the overlaps follow each run before views are told, so that they read the rows left.
    for (int end = rowCount(); end > 0;) {
        if (!gone(m_rows[static_cast<std::size_t>(end - 1)])) {
            --end;
            continue;
        }
        int first = end - 1;
        while (first > 0 && gone(m_rows[static_cast<std::size_t>(first - 1)])) {
            --first;
        }
        beginRemoveRows({}, first, end - 1);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + end);
        m_overlaps.Reset(m_rows);
        endRemoveRows();
        end = first;
    }
    IndexPaths();
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        if (m_overlaps.Of(i) != before[i]) {
            changed.push_back(i);
        }
    }
    TellChanged(changed, Column::OverlapLines, Column::OverlapMinutes);
}

void FolderOverviewModel::Clear()
{
    beginResetModel();
    m_rows.clear();
    m_rowOfPath.clear();
    m_overlaps.Reset(m_rows);
    endResetModel();
}

} // namespace app
