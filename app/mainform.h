#pragma once

#include "app/copyprogress.h"
#include "app/core/filebrowser.h"
#include "app/core/lastoutput.h"
#include "app/core/settingsfile.h"
#include "app/core/splitcheck.h"
#include "app/core/startupplaces.h"
#include "app/windowplacer.h"
#include "range/trimrange.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class TProgDetails;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollBar;

namespace app {
class FileListBox;
class FolderOverview;
class PassPanel;
class TrimRangeView;
} // namespace app

/// The program's main window: file browsing on the left, the picked file's details and the
/// trim range below, the picture of the picked file's pass on the right, the menu above, and
/// on demand the folder overview at the bottom.
class TMainForm : public QMainWindow, private app::SettingsTarget, private app::SplitUi
{
    Q_OBJECT

public:
    /// Sets the window up with everything in the current directory and reads the settings
    /// file; an error there is shown at once and start-up goes on with what had been applied.
    explicit TMainForm(QWidget* parent = nullptr);
    /// The same, with the settings, the help file and the first WorkDir where `places` says;
    /// the file list starts in the first WorkDir.
    explicit TMainForm(const app::StartupPlaces& places, QWidget* parent = nullptr);
    ~TMainForm() override;

    /// The start-up directory, ending in "/".
    const std::string& HomeDir() const { return m_places.homeDir; }
    /// Where the settings and the help file are.
    const app::StartupPlaces& Places() const { return m_places; }
    /// The directory of the last picked file (or the one the settings named), ending in "/".
    const std::string& WorkDir() const { return m_workDir; }
    /// The name, without directory, of the last picked file.
    const std::string& SelectedFile() const { return m_selectedFile; }
    /// The last picked file's full path: what OK, the split and the picture read, wherever
    /// the file list has gone since.
    const std::string& PickedPath() const { return m_pickedPath; }
    std::int32_t RecordCount() const { return m_range.RecordCount(); }
    /// The trim range: the range bars' state, StartLine and EndLine.
    const range::TrimRange& TrimRange() const { return m_range; }
    /// The outcome of the last continuity check: the first pass's length after an accepted
    /// split, else 0, so that trimmed copies' names carry their range.
    std::int32_t SplitPoint() const { return m_splitPoint; }
    /// Whether a copy is being written.
    bool IsCopying() const { return m_copying; }
    /// File > Whole scan lines for GAC readers: whether OK and the split write the headers
    /// rewritten for the kept lines and each scan line whole, instead of record 0 and records.
    bool WholeLines() const;
    /// File > Drop Bad Lines, in force only while whole lines are on: whether OK and the split
    /// leave out the lines judged bad.
    bool DropsBadLines() const;
    /// How OK and the split lay out what they write.
    gac::OutputLayout Layout() const;
    /// Where OK and the split write: the folder chosen with File > Output Folder..., ending
    /// in "/", or the picked file's folder (WorkDir) while File > Beside the Input is in force.
    const std::string& OutputDir() const;
    /// The folder chosen with File > Output Folder..., ending in "/"; empty for beside the
    /// input. Kept in the settings file's seventh line.
    const std::string& ChosenOutputDir() const { return m_outputDir; }

    /// The window's outer bounds as the settings file stores them.
    app::WindowBounds Bounds() const { return m_placer.Bounds(); }

    /// The file-selection sequence, run for every pick in the file list.
    void File001Click();
    /// OK: writes the trimmed copy of the chosen range beside the picked file.
    void CropClick();
    /// The folder overview's Remove Overlaps: shows what would become of the files at `paths`
    /// and, on OK, writes the outputs where OK writes, listing them in the last-output line.
    void RemoveOverlapsClick(const std::vector<std::string>& paths);
    /// File > Exit: saves the settings, then closes the window.
    void Exit1Click();
    /// Help > About: shows the About box given by SetAboutBox.
    void About2Click();
    /// Help > Program Help: opens the help file at its default topic.
    void ProgramHelpClick();
    /// Picks the file at `path` (absolute), named on the command line or dropped on the window,
    /// as a click on it would: the file list goes to its directory, under the first filter that
    /// lists it where the chosen one does not, and the file-selection sequence runs. A file not
    /// listed there fails as "File not found". Does nothing while a copy is being written.
    void PickFile(const std::string& path);

    /// The About box that Help > About shows; it is made at start-up after this window.
    void SetAboutBox(TProgDetails& aboutBox) { m_aboutBox = &aboutBox; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateMenu();
    void CreateBrowsingPanel();
    void CreateDetailsPanel();
    void CreateTrimRangePanel();
    void CreateStatusBar();
    void CreateFolderOverview();
    /// Makes room below the panels for the folder overview docked there, or gives back what
    /// was made once it is gone.
    void GrowForOverview(bool docked);
    void SetTabOrder();

    void ShowBrowsingState();
    void ShowFileList();
    void ShowDetails();
    void OpenDirectoryRow(int row);
    void ChooseVolume(int index);
    void ChooseFilter(int index);
    void PressEnter();
    void SaveSettings();
    /// Runs a handler that may write copies: guarded like every handler, and with no other
    /// copy, pick or check able to start until it returns.
    void RunCopyingHandler(const std::function<void()>& handler);
    void SetBrowsingEnabled(bool enabled);

    // Applying what the settings file says.
    void SetWorkDir(const std::string& workDir) override;
    void PointFileListAt(const std::string& directory) override;
    void SetTop(std::int32_t top) override;
    void SetLeft(std::int32_t left) override;
    void SetWidth(std::int32_t width) override;
    void SetHeight(std::int32_t height) override;
    void SetWholeLines(bool on) override;
    void SetOutputDir(const std::string& outputDir) override;
    void SetDropBadLines(bool on) override;
    void SetPicture(const app::PictureSettings& picture) override;

    /// File > Output Folder...: asks for a folder; a folder chosen becomes where outputs go.
    void ChooseOutputFolder();
    /// Ticks the File menu's output command in force and shows the chosen folder there.
    void ShowOutputChoice();

    // The continuity check's view of the window.
    void ShowInfo(const std::string& text) override;
    bool ConfirmSplit(const std::string& question) override;
    void DisableCrop() override;
    void ShowSplitRange(std::int32_t startLine, std::int32_t endLine) override;
    gac::CopyObserver& CopyProgress() override;
    void ShowWritten(const std::string& outputPath, std::int32_t firstRecord,
                     std::int32_t endRecord, std::int32_t leftOut) override;

    /// Says in the last-output line what the write just ended (OK's copy or an accepted
    /// split) put in place and, for a `failure`, why it stopped.
    void ShowLastOutput(const std::string& failure);

    app::WindowPlacer m_placer;
    app::StartupPlaces m_places;
    std::string m_workDir;
    std::string m_selectedFile;
    std::string m_pickedPath;
    std::string m_outputDir;
    std::int32_t m_splitPoint = 0;
    /// What the write under way has put in place so far.
    std::vector<app::WrittenOutput> m_written;
    bool m_copying = false;
    bool m_closeRequested = false;
    range::TrimRange m_range;
    std::vector<std::string> m_details;
    std::vector<std::string> m_volumeRoots;
    app::FileBrowser m_browser;

    app::FileListBox* m_fileList = nullptr;
    QListWidget* m_dirList = nullptr;
    QComboBox* m_driveBox = nullptr;
    QComboBox* m_filterBox = nullptr;
    QListWidget* m_detailsList = nullptr;
    QGroupBox* m_trimRange = nullptr;
    QPushButton* m_crop = nullptr;
    QProgressBar* m_progress = nullptr;
    QAction* m_info = nullptr;
    QAction* m_wholeLines = nullptr;
    QAction* m_dropBadLines = nullptr;
    QAction* m_outputFolder = nullptr;
    QAction* m_outputFolderPath = nullptr;
    QAction* m_besideInput = nullptr;
    QLabel* m_lastOutput = nullptr;
    TProgDetails* m_aboutBox = nullptr;
    std::array<QScrollBar*, range::kBarCount> m_rangeBars{};
    app::TrimRangeView* m_rangeView = nullptr;
    app::PassPanel* m_passPanel = nullptr;
    QMenu* m_viewMenu = nullptr;
    /// View > Grid: latitude and longitude lines on the pass picture.
    QAction* m_grid = nullptr;
    /// View > North Up: a pass that flies south turned so that north is at the top.
    QAction* m_northUp = nullptr;
    /// View > Coastlines: the coastlines marked on the pass picture.
    QAction* m_coastlines = nullptr;
    app::FolderOverview* m_overview = nullptr;
    int m_overviewGrowth = 0; ///< what the window grew by for the overview
    QMetaObject::Connection m_overviewShown;
    QPointer<QWidget> m_focusBeforeCopy;
    std::unique_ptr<app::CopyProgress> m_copyProgress;
};
