#pragma once

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class QFileSystemWatcher;
class QLabel;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class QTimer;

namespace app {

class FolderOverviewModel;
class FolderReader;
class FolderTimeline;

/// The GAC files of the folder the file list shows, at a glance: a table of what each holds,
/// filled as a thread reads the files (what it read handed over once a frame), with the
/// reading's progress and a Stop, and under it the files on a timeline. Files already read are
/// read again only when they change; the folder is watched, and its files looked at again
/// every second, while the overview is shown. A click on a row or a bar, or Enter or Space on
/// it, asks for its file to be picked. Remove Overlaps is asked for the selected rows' files,
/// or for every file of the satellite of the one row selected.
class FolderOverview : public QWidget
{
    Q_OBJECT

public:
    explicit FolderOverview(QWidget* parent = nullptr);
    ~FolderOverview() override;
    FolderOverview(const FolderOverview&) = delete;
    FolderOverview& operator=(const FolderOverview&) = delete;

    /// Shows `folder` (absolute): its files are read now when the overview is shown, else
    /// once it is. The same folder again changes nothing.
    void SetFolder(const std::string& folder);
    const std::string& Folder() const { return m_folder; }
    /// Marks the file at `path` as the picked one, where the overview shows it.
    void SetPicked(const std::string& path);
    bool IsReading() const;
    const FolderOverviewModel& Model() const { return *m_model; }

signals:
    /// The user chose the file at `path` in the overview.
    void filePicked(const std::string& path);
    /// The user asked for the overlaps among the files at `paths` to be removed.
    void removeOverlapsAsked(const std::vector<std::string>& paths);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void CreateBar();
    void CreateTable();
    void CreateTimeline();
    /// Reads the folder's files that are new or changed since they were read; `quietly`, the
    /// reading shows only once there is a file to read.
    void Refresh(bool quietly = false);
    void ShowReading();
    void ShowProgress(int done, int total);
    void ShowFinished(bool stopped);
    void PickRow(const QModelIndex& index);
    /// The files Remove Overlaps is for: the selected rows' when several are selected, else
    /// those of the selected row's satellite, sorted.
    std::vector<std::string> RemovalPaths() const;
    /// Makes the picked file's row the table's current one, where it is listed.
    void ShowPicked();

    std::string m_folder;
    int m_listed = 0; ///< the folder's GAC files
    std::unique_ptr<FolderReader> m_reader;
    std::string m_picked;
    FolderOverviewModel* m_model = nullptr;
    QSortFilterProxyModel* m_sorted = nullptr;
    QTableView* m_table = nullptr;
    FolderTimeline* m_timeline = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_stop = nullptr;
    QPushButton* m_removeOverlaps = nullptr;
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_changed = nullptr;
    QTimer* m_check = nullptr;
    bool m_stopped = false; ///< the last reading was stopped
};

} // namespace app
