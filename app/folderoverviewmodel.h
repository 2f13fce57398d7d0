#pragma once

#include "pass/folderoverlaps.h"
#include "pass/folderrow.h"

#include <QAbstractTableModel>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace app {

/// The rows of the folder overview: one per GAC file, in the order they were read (a view
/// sorts them), each cell shown as text, sorted by kSortRole and spoken as "Column: value".
class FolderOverviewModel : public QAbstractTableModel
{
public:
    enum Column
    {
        Name,
        Satellite,
        FirstTime,
        LastTime,
        ScanLines,
        Passes,
        NewPasses,
        Gaps,
        Repeats,
        TimeJumps,
        Split,
        Suspect,
        Bad,
        OverlapLines,
        OverlapMinutes,
        ColumnCount
    };
    /// What the cells sort by: numbers as numbers, times as milliseconds.
    static constexpr int kSortRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    /// Adds each of `rows`, or replaces the row of the same path; the overlaps of their
    /// satellites' files follow. The rows added come in one insertion, after those there.
    void Put(std::vector<pass::FolderRow> rows);
    /// Removes the rows whose paths are not among `paths` (sorted).
    void KeepOnly(const std::vector<std::string>& paths);
    /// Removes every row.
    void Clear();

    const std::vector<pass::FolderRow>& Rows() const { return m_rows; }
    /// The row of the file at `path`; -1 where there is none.
    int RowOf(const std::string& path) const;
    const std::optional<pass::Overlap>& OverlapOf(int row) const;

private:
    QVariant Text(const pass::FolderRow& row, int rowIndex, int column) const;
    QVariant SortKey(const pass::FolderRow& row, int rowIndex, int column) const;
    /// Tells views of the rows in `rows` (sorted, each once) changed in columns `first` to
    /// `last`, a run of neighbouring rows at a time.
    void TellChanged(const std::vector<std::size_t>& rows, int first, int last);
    void IndexPaths();

    std::vector<pass::FolderRow> m_rows;
    std::unordered_map<std::string, std::size_t> m_rowOfPath;
    pass::FolderOverlaps m_overlaps;
};

/// The file name of `path` as it reads on screen.
QString FileNameOf(const std::string& path);

} // namespace app
