#include "app/folderoverview.h"

#include "app/folderoverviewmodel.h"
#include "app/folderreader.h"
#include "app/foldertimeline.h"
#include "app/names/controlname.h"
#include "app/names/namebytes.h"
#include "app/overviewtable.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace app {
namespace {

/// A change to the folder is read this long after the last of a burst, so that a file
/// being written is read once, when it is whole.
constexpr int kChangeSettleMs = 500;
/// How often the folder's files are looked at again while the overview shows: a file written
/// again in place tells the folder's watch nothing, as only names coming and going do.
constexpr int kCheckEveryMs = 1000;

/// Sorts by the model's sort keys, files without a value last whichever the order.
class OverviewSort : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const bool leftHas = left.data(sortRole()).isValid();
        const bool rightHas = right.data(sortRole()).isValid();
        if (leftHas != rightHas) {
            // A descending sort reverses what this says.
            return sortOrder() == Qt::AscendingOrder ? leftHas : rightHas;
        }
        return QSortFilterProxyModel::lessThan(left, right);
    }
};

} // namespace

FolderOverview::FolderOverview(QWidget* parent) : QWidget(parent)
{
    m_model = new FolderOverviewModel(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    CreateBar();
    CreateTable();
    CreateTimeline();
    setFocusProxy(m_table);
    setTabOrder(m_table, m_timeline);
    setTabOrder(m_timeline, m_removeOverlaps);

    m_watcher = new QFileSystemWatcher(this);
    m_changed = new QTimer(this);
    m_changed->setSingleShot(true);
    m_changed->setInterval(kChangeSettleMs);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, m_changed,
            qOverload<>(&QTimer::start));
    connect(m_changed, &QTimer::timeout, this, [this] { Refresh(); });
    m_check = new QTimer(this);
    m_check->setInterval(kCheckEveryMs);
    connect(m_check, &QTimer::timeout, this, [this] {
        // Not while a reading is under way, nor after a Stop, which leaves the rest unread.
        if (!m_reader->IsReading() && !m_stopped) {
            Refresh(/*quietly=*/true);
        }
    });

    m_reader = std::make_unique<FolderReader>(FolderReading{
        .listed =
            [this](const std::vector<std::string>& paths) {
                m_model->KeepOnly(paths);
                m_listed = static_cast<int>(paths.size());
            },
        .read =
            [this](std::vector<pass::FolderRow> rows) {
                const bool picked =
                    std::ranges::find(rows, m_picked, &pass::FolderRow::path) != rows.end();
                m_model->Put(std::move(rows));
                if (picked) {
                    ShowPicked();
                }
            },
        .progress = [this](int done, int total) { ShowProgress(done, total); },
        .finished = [this](bool stopped) { ShowFinished(stopped); },
    });
}

FolderOverview::~FolderOverview() = default;

bool FolderOverview::IsReading() const
{
    return m_reader->IsReading();
}

void FolderOverview::CreateBar()
{
    auto* bar = new QHBoxLayout;
    m_status = Named(new QLabel(this), QStringLiteral("OverviewStatus"));
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_progress = Named(new QProgressBar(this), QStringLiteral("OverviewProgress"),
                       tr("Reading the folder's files"));
    m_progress->setMaximumWidth(200);
    m_progress->setMaximumHeight(16);
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setFormat(QStringLiteral("%v of %m"));
    m_stop = Named(new QPushButton(QStringLiteral("&Stop"), this), QStringLiteral("OverviewStop"));
    m_stop->setEnabled(false);
    connect(m_stop, &QPushButton::clicked, this, [this] { m_reader->Stop(); });
    m_removeOverlaps = Named(new QPushButton(QStringLiteral("&Remove Overlaps..."), this),
                             QStringLiteral("RemoveOverlaps"));
    m_removeOverlaps->setEnabled(false);
    connect(m_removeOverlaps, &QPushButton::clicked, this,
            [this] { emit removeOverlapsAsked(RemovalPaths()); });
    bar->addWidget(m_status, 1);
    bar->addWidget(m_progress);
    bar->addWidget(m_stop);
    bar->addWidget(m_removeOverlaps);
    static_cast<QVBoxLayout*>(layout())->addLayout(bar);
}

void FolderOverview::CreateTable()
{
    m_sorted = new OverviewSort(this);
    m_sorted->setSourceModel(m_model);
    m_sorted->setSortRole(FolderOverviewModel::kSortRole);
    m_sorted->setDynamicSortFilter(true);
    m_table = Named(new OverviewTable(this, [this](const QModelIndex& index) { PickRow(index); }),
                    QStringLiteral("FolderOverview"), tr("Folder overview"));
    m_table->setModel(m_sorted);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(FolderOverviewModel::Name, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setTabKeyNavigation(false);
    m_table->setWordWrap(false);
    // Archive names differ at their ends: the time and the station.
    m_table->setTextElideMode(Qt::ElideMiddle);
    m_table->verticalHeader()->hide();
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_removeOverlaps->setEnabled(m_table->selectionModel()->hasSelection()); });
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 4);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->horizontalHeader()->setHighlightSections(false);
    const int digit = m_table->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // Wide enough for the heading, or for what the column usually holds where that is wider.
    const QFontMetrics heading(m_table->horizontalHeader()->font());
    for (int column = 0; column < FolderOverviewModel::ColumnCount; ++column) {
        const QString text = m_model->headerData(column, Qt::Horizontal).toString();
        m_table->setColumnWidth(column, heading.horizontalAdvance(text) + 24);
    }
    m_table->setColumnWidth(FolderOverviewModel::Name, digit * 28);
    m_table->setColumnWidth(FolderOverviewModel::FirstTime, digit * 19);
    m_table->setColumnWidth(FolderOverviewModel::LastTime, digit * 19);
}

void FolderOverview::CreateTimeline()
{
    m_timeline = Named(new FolderTimeline(*m_model, this), QStringLiteral("FolderTimeline"),
                       tr("Folder timeline"));
    connect(m_timeline, &FolderTimeline::filePicked, this, &FolderOverview::filePicked);
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("OverviewSplitter"));
    split->addWidget(m_table);
    split->addWidget(m_timeline);
    // Half each, as the dock grows or shrinks: the timeline needs a band per satellite and a
    // lane per file that shares time, as the table needs a row per file.
    split->setSizes({250, 250});
    split->setChildrenCollapsible(false);
    static_cast<QVBoxLayout*>(layout())->addWidget(split, 1);
}

void FolderOverview::SetFolder(const std::string& folder)
{
    if (folder == m_folder) {
        return;
    }
    m_reader->Stop();
    if (!m_folder.empty()) {
        m_watcher->removePath(QFile::decodeName(m_folder.c_str()));
    }
    m_folder = folder;
    m_listed = 0;
    m_model->Clear();
    if (isVisible()) {
        Refresh();
    }
}

void FolderOverview::SetPicked(const std::string& path)
{
    m_picked = path;
    m_timeline->SetPicked(path);
    ShowPicked();
}

void FolderOverview::ShowPicked()
{
    const int row = m_model->RowOf(m_picked);
    if (row < 0) {
        return;
    }
    const QModelIndex index =
        m_sorted->mapFromSource(m_model->index(row, FolderOverviewModel::Name));
    // A row picked with Ctrl or Shift joins a selection, which Remove Overlaps may be meant for.
    QItemSelectionModel* selection = m_table->selectionModel();
    selection->setCurrentIndex(index, selection->isRowSelected(index.row())
                                          ? QItemSelectionModel::NoUpdate
                                          : QItemSelectionModel::ClearAndSelect |
                                                QItemSelectionModel::Rows);
    m_table->scrollTo(index);
}

void FolderOverview::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Refresh();
    m_check->start();
}

void FolderOverview::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Nobody looks: what is read stays, the rest is read when the overview shows again.
    m_reader->Stop();
    m_check->stop();
    if (!m_folder.empty()) {
        m_watcher->removePath(QFile::decodeName(m_folder.c_str()));
    }
}

void FolderOverview::Refresh(bool quietly)
{
    if (m_folder.empty()) {
        return;
    }
    if (m_watcher->directories().isEmpty()) {
        m_watcher->addPath(QFile::decodeName(m_folder.c_str()));
    }
    m_stopped = false;
    if (!quietly) {
        ShowReading();
    }
    m_reader->Read(m_folder);
}

void FolderOverview::ShowReading()
{
    m_stop->setEnabled(true);
    m_status->setText(QStringLiteral("Reading ") + DisplayName(m_folder));
}

void FolderOverview::ShowProgress(int done, int total)
{
    // A quiet look at the folder shows itself only once it finds files to read.
    if (total > 0 && !m_stop->isEnabled()) {
        ShowReading();
    }
    m_progress->setRange(0, std::max(total, 1));
    m_progress->setValue(total == 0 ? 1 : done);
}

void FolderOverview::ShowFinished(bool stopped)
{
    m_stopped = stopped;
    m_stop->setEnabled(false);
    const QString files =
        m_listed == 1 ? QStringLiteral(" GAC file in ") : QStringLiteral(" GAC files in ");
    const QString read = stopped
                             ? QStringLiteral("Stopped: ") +
                                   QString::number(m_reader->ReadCount()) + QStringLiteral(" of ")
                             : QString();
    m_status->setText(read + QString::number(m_listed) + files + DisplayName(m_folder));
}

void FolderOverview::PickRow(const QModelIndex& index)
{
    const int row = m_sorted->mapToSource(index).row();
    emit filePicked(m_model->Rows()[static_cast<std::size_t>(row)].path);
}

std::vector<std::string> FolderOverview::RemovalPaths() const
{
    const std::vector<pass::FolderRow>& rows = m_model->Rows();
    std::vector<std::size_t> selected;
    for (const QModelIndex& index : m_table->selectionModel()->selectedRows()) {
        selected.push_back(static_cast<std::size_t>(m_sorted->mapToSource(index).row()));
    }
    std::vector<std::string> paths;
    if (selected.size() == 1) {
        const std::string& satellite = rows[selected.front()].satellite;
        for (const pass::FolderRow& row : rows) {
            if (row.satellite == satellite) {
                paths.push_back(row.path);
            }
        }
    } else {
        for (const std::size_t row : selected) {
            paths.push_back(rows[row].path);
        }
    }
    std::ranges::sort(paths);
    return paths;
}

} // namespace app
