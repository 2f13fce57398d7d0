#include "app/mainform.h"

#include "app/about/helpwindow.h"
#include "app/about/progdetails.h"
#include "app/bevelpanel.h"
#include "app/core/filepick.h"
#include "app/core/splitcheck.h"
#include "app/errorbox.h"
#include "app/filelistbox.h"
#include "app/folderoverview.h"
#include "app/menukeys.h"
#include "app/names/controlname.h"
#include "app/names/namebytes.h"
#include "app/overlapremoval.h"
#include "app/passpanel.h"
#include "app/rangebar.h"
#include "app/rowdelegate.h"
#include "app/trimrangeview.h"
#include "app/volumes.h"
#include "gac/filefilter.h"
#include "gac/headerdetails.h"
#include "gac/ioerror.h"
#include "gac/outputname.h"
#include "gac/record.h"
#include "gac/recordcopier.h"
#include "gac/wholelines.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QStringList>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <span>
#include <utility>

namespace {

/// The outer width that holds the panels; what the window has beyond it goes to the picture.
constexpr int kPanelsWidth = 610;
constexpr int kMinimumWidth = kPanelsWidth + 150;
constexpr QRect kFirstBounds(205, 115, kPanelsWidth + 300, 480);
/// What the window grows by to show the folder overview below the panels.
constexpr int kOverviewHeight = 330;

/// A control name of the range model as Qt takes it.
QString DesignName(std::string_view name)
{
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

QString FromLocal(const std::string& text)
{
    return QString::fromLocal8Bit(text);
}

QLabel* CaptionLabel(QWidget* parent, const char* name, const char* text, QRect geometry)
{
    auto* label =
        app::Named(new QLabel(QString::fromLatin1(text), parent), QString::fromLatin1(name));
    label->setGeometry(geometry);
    return label;
}

QLabel* ValueLabel(QWidget* parent, range::LabelId id, QRect geometry)
{
    auto* label = app::Named(new QLabel(parent), DesignName(range::Name(id)));
    // Wide enough for every line number a file can hold (up to seven digits), growing to the
    // right so that the bars keep their places.
    const int digits = label->fontMetrics().horizontalAdvance(QString(7, QLatin1Char('0')));
    geometry.setWidth(std::max(geometry.width(), digits));
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QScrollBar* RangeBar(QWidget* parent, range::BarId id, QRect geometry, const char* tip,
                     const QString& spoken)
{
    auto* bar = app::Named(new app::RangeBar(parent), DesignName(range::Name(id)), spoken);
    bar->setGeometry(geometry);
    bar->setToolTip(QString::fromLatin1(tip));
    return bar;
}

/// The file of a drop that carries one existing local file, else an empty text.
QString DroppedFile(const QMimeData* data)
{
    if (data == nullptr || data->urls().size() != 1 || !data->urls().front().isLocalFile()) {
        return {};
    }
    const QFileInfo file(data->urls().front().toLocalFile());
    return file.isFile() ? file.absoluteFilePath() : QString();
}

} // namespace

TMainForm::TMainForm(QWidget* parent)
    : TMainForm(app::PortablePlaces(std::filesystem::current_path().string()), parent)
{}

TMainForm::TMainForm(const app::StartupPlaces& places, QWidget* parent)
    : QMainWindow(parent), m_placer(*this, kFirstBounds, kMinimumWidth), m_places(places)
{
    app::Named(this, QStringLiteral("MainForm"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(11);
    setFont(font);

    CreateMenu();
    auto* client = new QWidget(this);
    setCentralWidget(client);
    CreateBrowsingPanel();
    CreateDetailsPanel();
    CreateTrimRangePanel();
    CreateStatusBar();
    CreateFolderOverview();
    SetTabOrder();
    // The window may be made lower, but never so low that a control is cut off.
    client->setMinimumHeight(client->childrenRect().bottom() + 1);
    // Placed after: it takes whatever height the window has.
    m_passPanel = new app::PassPanel(m_range, client, kPanelsWidth - 4);
    // The readout stands over the last-output line while the pointer is on the picture, and
    // gives it back when the pointer leaves.
    m_passPanel->SetReadoutFollower([this](const QString& text) {
        if (text.isEmpty()) {
            statusBar()->clearMessage();
        } else {
            statusBar()->showMessage(text);
        }
    });

    setWindowTitle(QStringLiteral("Tolvane"));
    setAcceptDrops(true);
    m_workDir = m_places.firstWorkDir;
    const std::vector<gac::FilterEntry> filters = gac::ParseFilter(gac::kGacFilter);
    for (const gac::FilterEntry& entry : filters) {
        m_filterBox->addItem(FromLocal(entry.description), FromLocal(entry.mask));
    }
    m_filterBox->setCurrentIndex(0);
    m_browser.SetMask(filters.front().mask);
    if (m_places.installed) {
        app::RunGuarded(this, [this] { m_browser.SetDirectory(m_workDir); });
    }
    app::RunGuarded(this, [this] { app::ReadSettings(m_places.settingsDir, *this); });
    if (m_placer.PlaceStored()) {
        m_placer.PlaceWhereItCanBeReached();
    }
    // Listed once, where the settings left the file list.
    app::RunGuarded(this, [this] { ShowBrowsingState(); });
}

TMainForm::~TMainForm()
{
    // The dock is hidden as the window's children go, after this object has gone.
    disconnect(m_overviewShown);
}

void TMainForm::CreateMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file =
        app::Named(bar->addMenu(QStringLiteral("&File          ")), QStringLiteral("File1"));
    m_wholeLines = file->addAction(QStringLiteral("Whole scan lines for GAC readers"));
    m_wholeLines->setObjectName(QStringLiteral("WholeLines1"));
    m_wholeLines->setCheckable(true);
    m_dropBadLines = file->addAction(QStringLiteral("Drop Bad Lines"));
    m_dropBadLines->setObjectName(QStringLiteral("DropBadLines"));
    m_dropBadLines->setCheckable(true);
    // Lines are left out only of whole-line outputs.
    m_dropBadLines->setEnabled(false);
    connect(m_wholeLines, &QAction::toggled, m_dropBadLines, &QAction::setEnabled);
    file->addSeparator();
    m_outputFolder = file->addAction(QStringLiteral("Output Folder..."));
    m_outputFolder->setObjectName(QStringLiteral("OutputFolder1"));
    m_outputFolderPath = file->addAction(QString());
    m_outputFolderPath->setObjectName(QStringLiteral("OutputFolderPath"));
    m_outputFolderPath->setEnabled(false);
    m_besideInput = file->addAction(QStringLiteral("Beside the Input"));
    m_besideInput->setObjectName(QStringLiteral("BesideInput1"));
    for (QAction* choice : {m_outputFolder, m_besideInput}) {
        choice->setCheckable(true);
    }
    connect(m_outputFolder, &QAction::triggered, this, [this] { ChooseOutputFolder(); });
    connect(m_besideInput, &QAction::triggered, this, [this] { SetOutputDir({}); });
    ShowOutputChoice();
    file->addSeparator();
    QAction* exit = file->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("Exit1"));
    connect(exit, &QAction::triggered, this, [this] { Exit1Click(); });

    m_viewMenu =
        app::Named(bar->addMenu(QStringLiteral(" &View          ")), QStringLiteral("View1"));
    m_grid = m_viewMenu->addAction(QStringLiteral("&Grid"));
    m_grid->setObjectName(QStringLiteral("Grid1"));
    m_grid->setCheckable(true);
    m_grid->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    connect(m_grid, &QAction::toggled, this, [this](bool on) {
        pass::PictureStyle style = m_passPanel->Style();
        style.grid = on;
        m_passPanel->SetStyle(style);
    });
    m_northUp = m_viewMenu->addAction(QStringLiteral("&North Up"));
    m_northUp->setObjectName(QStringLiteral("NorthUp1"));
    m_northUp->setCheckable(true);
    m_northUp->setShortcut(QKeySequence(QStringLiteral("Ctrl+N")));
    connect(m_northUp, &QAction::toggled, this, [this](bool on) { m_passPanel->SetNorthUp(on); });
    m_coastlines = m_viewMenu->addAction(QStringLiteral("&Coastlines"));
    m_coastlines->setObjectName(QStringLiteral("Coastlines1"));
    m_coastlines->setCheckable(true);
    m_coastlines->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    connect(m_coastlines, &QAction::toggled, this, [this](bool on) {
        pass::PictureStyle style = m_passPanel->Style();
        style.coastlines = on;
        m_passPanel->SetStyle(style);
    });
    m_viewMenu->addSeparator();

    QMenu* help =
        app::Named(bar->addMenu(QStringLiteral(" &Help          ")), QStringLiteral("About1"));
    QAction* about = help->addAction(QStringLiteral("About"));
    about->setObjectName(QStringLiteral("About2"));
    connect(about, &QAction::triggered, this, [this] { About2Click(); });
    QAction* programHelp = help->addAction(QStringLiteral("Program Help"));
    programHelp->setObjectName(QStringLiteral("ProgramHelp"));
    programHelp->setShortcut(QKeySequence::HelpContents);
    connect(programHelp, &QAction::triggered, this, [this] { ProgramHelpClick(); });

    m_info = bar->addAction(QString());
    m_info->setObjectName(QStringLiteral("info"));
    app::LetKeysReachMenuBar(*this);
}

void TMainForm::CreateBrowsingPanel()
{
    auto* panel = app::Named(new app::BevelPanel(centralWidget()), QStringLiteral("Panel1"),
                             tr("Files and folders"));
    panel->setGeometry(4, 3, 593, 209);

    m_fileList = app::Named(new app::FileListBox(panel), QStringLiteral("File001"), tr("Files"));
    m_fileList->setGeometry(279, 8, 306, 193);
    m_fileList->setItemDelegate(new app::RowDelegate(14, 0, m_fileList));
    m_fileList->setUniformItemSizes(true);
    m_fileList->setTextElideMode(Qt::ElideNone);
    m_fileList->setToolTip(QStringLiteral("Click on a file to select it"));
    connect(m_fileList, &app::FileListBox::picked, this, [this] { File001Click(); });

    m_dirList = app::Named(new QListWidget(panel), QStringLiteral("Dir001"), tr("Folders"));
    m_dirList->setGeometry(8, 32, 265, 142);
    m_dirList->setItemDelegate(new app::RowDelegate(16, 10, m_dirList));
    connect(m_dirList, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { OpenDirectoryRow(m_dirList->row(item)); });

    m_driveBox = app::Named(new QComboBox(panel), QStringLiteral("Drive001"), tr("Drive"));
    m_driveBox->setGeometry(8, 8, 265, 20);
    connect(m_driveBox, &QComboBox::activated, this, [this](int index) { ChooseVolume(index); });

    m_filterBox = app::Named(new QComboBox(panel), QStringLiteral("Ftype"), tr("File type"));
    m_filterBox->setGeometry(8, 180, 265, 22);
    connect(m_filterBox, &QComboBox::activated, this, [this](int index) { ChooseFilter(index); });

    // Enter presses OK while it is enabled, as a window's default button does; otherwise it
    // opens the highlighted folder.
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, [this] { PressEnter(); });
    }
}

void TMainForm::CreateDetailsPanel()
{
    auto* panel = app::Named(new app::BevelPanel(centralWidget()), QStringLiteral("Panel2"),
                             tr("Header details"));
    panel->setGeometry(4, 216, 273, 209);
    m_detailsList =
        app::Named(new QListWidget(panel), QStringLiteral("details"), tr("File details"));
    m_detailsList->setGeometry(8, 8, 257, 193);
    m_detailsList->setItemDelegate(new app::RowDelegate(14, 0, m_detailsList));
    m_detailsList->setTextElideMode(Qt::ElideNone); // every line shown whole, scrolled if need be
}

void TMainForm::CreateTrimRangePanel()
{
    auto* panel = app::Named(new app::BevelPanel(centralWidget()), QStringLiteral("Panel3"),
                             tr("Trim range"));
    panel->setGeometry(288, 216, 313, 217);
    m_trimRange =
        app::Named(new QGroupBox(QStringLiteral("Trim Range"), panel), QStringLiteral("GroupBox1"));
    m_trimRange->setGeometry(8, 8, 297, 201);
    QFont bold = font();
    bold.setBold(true);
    m_trimRange->setFont(bold);

    CaptionLabel(m_trimRange, "Label1", "Start line", {8, 34, 57, 17});
    CaptionLabel(m_trimRange, "Label2", "End line", {8, 58, 57, 17});
    CaptionLabel(m_trimRange, "Label3", "Start time (min)", {8, 100, 97, 17});
    CaptionLabel(m_trimRange, "Label4", "End time (min)", {8, 124, 89, 17});

    using range::BarId;
    using range::LabelId;
    const std::array<QScrollBar*, range::kBarCount> bars = {
        RangeBar(m_trimRange, BarId::ScrollBar1, {72, 32, 169, 16},
                 "Select starting telemetry line", tr("Start line")),
        RangeBar(m_trimRange, BarId::ScrollBar2, {72, 56, 169, 16}, "Select final telemetry line",
                 tr("End line")),
        RangeBar(m_trimRange, BarId::ScrollBar3, {104, 96, 137, 16}, "Select start minute",
                 tr("Start minute")),
        RangeBar(m_trimRange, BarId::ScrollBar4, {104, 120, 137, 16}, "Select final minute",
                 tr("End minute")),
    };
    const std::array<QLabel*, range::kLabelCount> labels = {
        ValueLabel(m_trimRange, LabelId::start001, {248, 32, 31, 16}),
        ValueLabel(m_trimRange, LabelId::end001, {248, 56, 31, 16}),
        ValueLabel(m_trimRange, LabelId::start002, {248, 96, 31, 16}),
        ValueLabel(m_trimRange, LabelId::end002, {248, 120, 31, 16}),
    };
    m_rangeBars = bars;
    m_rangeView = new app::TrimRangeView(m_range, bars, labels);

    m_crop = app::Named(new QPushButton(QStringLiteral("OK"), m_trimRange), QStringLiteral("Crop"));
    m_crop->setGeometry(254, 168, 35, 25);
    m_crop->setEnabled(false);
    connect(m_crop, &QPushButton::clicked, this, [this] { CropClick(); });

    m_progress =
        app::Named(new QProgressBar(m_trimRange), QStringLiteral("Progress"), tr("Copy progress"));
    m_progress->setGeometry(8, 174, 233, 16);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_copyProgress =
        std::make_unique<app::CopyProgress>(*m_progress, [this] { return m_closeRequested; });
}

void TMainForm::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    m_lastOutput = app::Named(new QLabel(bar), QStringLiteral("LastOutput"));
    // A long line is cut at the window's edge, not allowed to widen the window; its tooltip
    // holds all of it.
    m_lastOutput->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_lastOutput->setTextInteractionFlags(Qt::TextSelectableByMouse);
    bar->addWidget(m_lastOutput, 1);
}

void TMainForm::CreateFolderOverview()
{
    auto* dock = new QDockWidget(QStringLiteral("Folder Overview"), this);
    dock->setObjectName(QStringLiteral("FolderOverviewDock"));
    // Below the panels it spans the whole window, room for the table's many columns; it may
    // also float as a window of its own beside the main one.
    dock->setAllowedAreas(Qt::BottomDockWidgetArea);
    m_overview = new app::FolderOverview(dock);
    dock->setWidget(m_overview);
    addDockWidget(Qt::BottomDockWidgetArea, dock);
    dock->hide();
    connect(m_overview, &app::FolderOverview::filePicked, this,
            [this](const std::string& path) { PickFile(path); });
    connect(m_overview, &app::FolderOverview::removeOverlapsAsked, this,
            [this](const std::vector<std::string>& paths) { RemoveOverlapsClick(paths); });

    QAction* show = dock->toggleViewAction();
    show->setObjectName(QStringLiteral("FolderOverview1"));
    show->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+O")));
    m_viewMenu->addAction(show);
    // Toggled also by the overview's own close button.
    m_overviewShown = connect(show, &QAction::toggled, this, [this, dock](bool shown) {
        GrowForOverview(shown && !dock->isFloating());
        if (shown) {
            m_overview->setFocus();
        }
    });
}

void TMainForm::GrowForOverview(bool docked)
{
    // The panels keep their height: the window grows below them for the overview, as far as
    // the screen has room, and shrinks back when it goes.
    if (docked && m_overviewGrowth == 0) {
        const QScreen* screen = this->screen();
        const int room = screen != nullptr
                             ? screen->availableGeometry().bottom() - frameGeometry().bottom()
                             : kOverviewHeight;
        m_overviewGrowth = std::clamp(room, 0, kOverviewHeight);
        resize(width(), height() + m_overviewGrowth);
    } else if (!docked) {
        resize(width(), height() - std::exchange(m_overviewGrowth, 0));
    }
}

void TMainForm::SetTabOrder()
{
    const QList<QWidget*> order = {m_fileList,     m_dirList,      m_driveBox,     m_filterBox,
                                   m_detailsList,  m_rangeBars[0], m_rangeBars[1], m_rangeBars[2],
                                   m_rangeBars[3], m_crop};
    for (qsizetype i = 1; i < order.size(); ++i) {
        setTabOrder(order[i - 1], order[i]);
    }
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    m_placer.PlaceOnceFramed();
}

void TMainForm::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    m_placer.PlaceOnceFramed();
}

void TMainForm::ShowBrowsingState()
{
    m_volumeRoots = app::MountedVolumeRoots();
    {
        const QSignalBlocker blocker(m_driveBox);
        m_driveBox->clear();
        for (const std::string& root : m_volumeRoots) {
            m_driveBox->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon),
                                app::DisplayName(root), app::NameBytesData(root));
        }
        const std::string volume = app::FileBrowser::VolumeOf(m_browser.Directory(), m_volumeRoots);
        m_driveBox->setCurrentIndex(m_driveBox->findData(app::NameBytesData(volume)));
    }
    {
        const QSignalBlocker blocker(m_dirList);
        m_dirList->clear();
        const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
        const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
        for (const app::DirectoryRow& row : m_browser.ReadDirectoryRows()) {
            auto* item =
                new QListWidgetItem(row.isOpen ? open : closed, app::DisplayName(row.label));
            item->setData(app::kNameBytesRole, app::NameBytesData(row.path));
            item->setData(app::kIndentRole, row.depth);
            m_dirList->addItem(item);
            if (row.isOpen) {
                m_dirList->setCurrentItem(item);
            }
        }
    }
    ShowFileList();
}

void TMainForm::ShowFileList()
{
    m_overview->SetFolder(m_browser.Directory());
    const QSignalBlocker blocker(m_fileList);
    const QVariant current = m_fileList->currentItem() != nullptr
                                 ? m_fileList->currentItem()->data(app::kNameBytesRole)
                                 : QVariant();
    m_fileList->clear();
    for (const std::string& name : m_browser.ReadFiles()) {
        auto* item = new QListWidgetItem(app::DisplayName(name), m_fileList);
        item->setData(app::kNameBytesRole, app::NameBytesData(name));
        if (item->data(app::kNameBytesRole) == current) {
            m_fileList->setCurrentItem(item);
        }
    }
}

void TMainForm::OpenDirectoryRow(int row)
{
    const QListWidgetItem* item = m_dirList->item(row);
    if (item == nullptr) {
        return;
    }
    app::RunGuarded(this, [&] {
        m_browser.SetDirectory(app::NameBytesOf(item->data(app::kNameBytesRole)));
        ShowBrowsingState();
    });
}

void TMainForm::ChooseVolume(int index)
{
    app::RunGuarded(this, [&] {
        m_browser.ChooseVolume(app::NameBytesOf(m_driveBox->itemData(index)), m_volumeRoots);
        ShowBrowsingState();
    });
}

void TMainForm::ChooseFilter(int index)
{
    app::RunGuarded(this, [&] {
        m_browser.SetMask(m_filterBox->itemData(index).toString().toStdString());
        ShowFileList();
    });
}

void TMainForm::PressEnter()
{
    if (m_crop->isEnabled()) {
        m_crop->click();
    } else if (m_dirList->hasFocus()) {
        OpenDirectoryRow(m_dirList->currentRow());
    }
}

void TMainForm::File001Click()
{
    const QListWidgetItem* item = m_fileList->currentItem();
    if (item == nullptr || m_copying) {
        return;
    }
    RunCopyingHandler([&] {
        // A pick that fails before the continuity check must not leave the last file's
        // outcome to the next OK: its copy would then be named without its range.
        m_splitPoint = 0;
        m_selectedFile = app::NameBytesOf(item->data(app::kNameBytesRole));
        setWindowTitle(app::DisplayName(m_selectedFile) + QStringLiteral(" - Tolvane"));
        m_workDir = m_browser.Directory();
        if (!m_workDir.ends_with('/')) {
            m_workDir += '/';
        }
        // Held by its full path: details, check, OK and the split read the file picked,
        // wherever the file list goes afterwards.
        m_pickedPath = m_workDir + m_selectedFile;
        m_overview->SetPicked(m_pickedPath);
        // The continuity check reads the file for the picture too; a pick that fails before
        // it offers nothing, and the picture then reads the file itself.
        pass::RecordFeed* feed = m_passPanel->Load(m_pickedPath);
        const pass::FeedCloser closeFeed(feed);
        std::int32_t recordCount = m_range.RecordCount();
        try {
            gac::ShowFileDetails(m_pickedPath, m_details, recordCount);
        } catch (...) {
            ShowDetails(); // a failed count still shows the new header
            throw;
        }
        ShowDetails();
        m_range.SetRecordCount(recordCount);
        m_range.ResetTrimRange();
        m_crop->setEnabled(true);
        SaveSettings();
        m_written.clear();
        try {
            app::CheckForSplit(
                {m_pickedPath, OutputDir(), recordCount, Layout(), feed, DropsBadLines()},
                m_splitPoint, *this);
        } catch (const std::exception& error) {
            // Only an accepted split (its first pass kept in splitPoint) has written, or
            // tried to.
            if (m_splitPoint != 0) {
                ShowLastOutput(error.what());
            }
            throw;
        }
        if (m_splitPoint != 0) {
            ShowLastOutput({});
        }
    });
}

void TMainForm::CropClick()
{
    if (m_copying || !m_crop->isEnabled()) {
        return;
    }
    RunCopyingHandler([this] {
        const std::string output = gac::MakeOutputName(
            {OutputDir(), m_selectedFile, m_splitPoint, m_range.StartLine(), m_range.EndLine()},
            "-crop.gac");
        SetBrowsingEnabled(false);
        m_written.clear();
        std::int32_t leftOut = 0;
        try {
            if (DropsBadLines()) {
                const gac::RecordFile input(m_pickedPath);
                const gac::LineRun range{m_range.StartLine(), m_range.EndLine()};
                const gac::ChosenLines chosen =
                    app::UsableLinesOf(input, std::span(&range, 1)).front();
                gac::CopyChosenLines(input, chosen, output, *m_copyProgress);
                leftOut = range.end - range.first - chosen.Kept().Count();
            } else {
                gac::CopyRecords(m_pickedPath, m_range.StartLine(), m_range.EndLine(), output,
                                 *m_copyProgress, Layout());
            }
        } catch (const std::exception& error) {
            ShowLastOutput(error.what());
            throw;
        }
        ShowWritten(output, m_range.StartLine(), m_range.EndLine(), leftOut);
        ShowLastOutput({});
        m_crop->setEnabled(false);
        m_progress->setValue(0);
    });
}

void TMainForm::RemoveOverlapsClick(const std::vector<std::string>& paths)
{
    if (m_copying) {
        return;
    }
    RunCopyingHandler([&] {
        SetBrowsingEnabled(false);
        m_written.clear();
        const app::RemovalSettings settings{
            .outputDir = m_outputDir,
            .layout = Layout(),
            .dropBadLines = DropsBadLines(),
            .closing = [this] { return m_closeRequested; },
        };
        try {
            if (!app::RemoveOverlaps(this, paths, settings, m_written)) {
                return;
            }
        } catch (const app::CopyAbandoned&) {
            if (m_closeRequested) {
                throw;
            }
            ShowLastOutput("Cancelled");
            return;
        } catch (const std::exception& error) {
            ShowLastOutput(error.what());
            throw;
        }
        ShowLastOutput(m_written.empty() ? "no file needed trimming" : "");
    });
}

void TMainForm::ShowWritten(const std::string& outputPath, std::int32_t firstRecord,
                            std::int32_t endRecord, std::int32_t leftOut)
{
    app::WrittenOutput output{.path = outputPath, .firstLine = firstRecord, .endLine = endRecord};
    output.leftOut = leftOut;
    app::ReadLineTimes(m_pickedPath, output);
    m_written.push_back(std::move(output));
}

void TMainForm::ShowLastOutput(const std::string& failure)
{
    // Read as names are: the file names in it are bytes, the rest plain ASCII.
    const QString text = app::DisplayName(app::LastOutputText(m_written, failure));
    m_lastOutput->setText(text);
    m_lastOutput->setToolTip(text);
}

void TMainForm::RunCopyingHandler(const std::function<void()>& handler)
{
    // While a copy runs, the window stays live but starts no other copy, pick or check.
    m_copying = true;
    try {
        app::RunGuarded(this, handler);
    } catch (const app::CopyAbandoned&) {
        // The window is closing; the copy has removed its unfinished output.
    }
    m_copying = false;
    if (!m_fileList->isEnabled()) {
        // A copy was written: list it where the mask shows it.
        SetBrowsingEnabled(true);
        app::RunGuarded(this, [this] { ShowFileList(); });
    }
    if (m_closeRequested) {
        close();
    }
}

void TMainForm::SetBrowsingEnabled(bool enabled)
{
    const std::array<QWidget*, 4> browsing = {m_fileList, m_dirList, m_driveBox, m_filterBox};
    if (m_fileList->isEnabled() == enabled) {
        return;
    }
    if (!enabled) {
        m_focusBeforeCopy = QApplication::focusWidget();
    }
    for (QWidget* control : browsing) {
        control->setEnabled(enabled);
    }
    // A disabled control loses the keyboard focus; give it back once the copy is done.
    if (enabled && m_focusBeforeCopy != nullptr) {
        m_focusBeforeCopy->setFocus();
        m_focusBeforeCopy = nullptr;
    }
}

void TMainForm::ShowDetails()
{
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(m_details.size()));
    for (const std::string& line : m_details) {
        lines << FromLocal(line);
    }
    // In one go, so that the list takes in its rows once rather than line by line.
    m_detailsList->clear();
    m_detailsList->addItems(lines);
    // Each file's details are read from their first line on.
    m_detailsList->scrollToTop();
    m_detailsList->horizontalScrollBar()->setValue(0);
}

void TMainForm::SaveSettings()
{
    app::MakeSettingsDir(m_places);
    const pass::PictureStyle& shown = m_passPanel->Style();
    app::SaveSettings(m_places.settingsDir, m_workDir, m_placer.Bounds(), WholeLines(), m_outputDir,
                      m_dropBadLines->isChecked(),
                      {shown.channel, shown.grid, m_northUp->isChecked(), shown.coastlines});
}

bool TMainForm::WholeLines() const
{
    return m_wholeLines->isChecked();
}

gac::OutputLayout TMainForm::Layout() const
{
    return WholeLines() ? gac::OutputLayout::WholeLines : gac::OutputLayout::Records;
}

void TMainForm::SetWholeLines(bool on)
{
    m_wholeLines->setChecked(on);
}

bool TMainForm::DropsBadLines() const
{
    return WholeLines() && m_dropBadLines->isChecked();
}

void TMainForm::SetDropBadLines(bool on)
{
    m_dropBadLines->setChecked(on);
}

void TMainForm::SetPicture(const app::PictureSettings& picture)
{
    m_passPanel->SetStyle({picture.channel, picture.grid, picture.coastlines});
    m_grid->setChecked(picture.grid);
    m_coastlines->setChecked(picture.coastlines);
    m_northUp->setChecked(picture.northUp);
    m_passPanel->SetNorthUp(picture.northUp);
}

const std::string& TMainForm::OutputDir() const
{
    return m_outputDir.empty() ? m_workDir : m_outputDir;
}

void TMainForm::SetOutputDir(const std::string& outputDir)
{
    m_outputDir = outputDir;
    if (!m_outputDir.empty() && !m_outputDir.ends_with('/')) {
        m_outputDir += '/';
    }
    ShowOutputChoice();
}

void TMainForm::ChooseOutputFolder()
{
    QFileDialog dialog(this, QStringLiteral("Output Folder"), app::DisplayName(OutputDir()));
    dialog.setObjectName(QStringLiteral("OutputFolderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // The program's own dialog on every desktop, so that it behaves the same everywhere.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        SetOutputDir(QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString());
    } else {
        ShowOutputChoice(); // the click toggled the command; what is in force has not changed
    }
}

void TMainForm::ShowOutputChoice()
{
    const bool beside = m_outputDir.empty();
    m_besideInput->setChecked(beside);
    m_outputFolder->setChecked(!beside);
    m_outputFolderPath->setText(app::DisplayName(m_outputDir));
    m_outputFolderPath->setVisible(!beside);
}

void TMainForm::Exit1Click()
{
    app::RunGuarded(this, [this] {
        SaveSettings();
        close();
    });
}

void TMainForm::About2Click()
{
    if (m_aboutBox != nullptr) {
        m_aboutBox->ShowAndRaise();
    }
}

void TMainForm::ProgramHelpClick()
{
    ShowProgramHelp(this, m_places.helpFile);
}

void TMainForm::PickFile(const std::string& path)
{
    if (m_copying) {
        return;
    }
    bool listed = false;
    app::RunGuarded(this, [&] {
        const app::FilePick pick =
            app::PlanFilePick(path, gac::ParseFilter(gac::kGacFilter),
                              static_cast<std::size_t>(m_filterBox->currentIndex()));
        m_browser.SetDirectory(pick.directory);
        m_filterBox->setCurrentIndex(static_cast<int>(pick.filter));
        m_browser.SetMask(m_filterBox->currentData().toString().toStdString());
        ShowBrowsingState();
        QListWidgetItem* found = nullptr;
        for (int row = 0; row < m_fileList->count() && found == nullptr; ++row) {
            QListWidgetItem* item = m_fileList->item(row);
            if (app::NameBytesOf(item->data(app::kNameBytesRole)) == pick.name) {
                found = item;
            }
        }
        if (found == nullptr) {
            throw gac::IoError(gac::kFileNotFound);
        }
        const QSignalBlocker blocker(m_fileList);
        m_fileList->setCurrentItem(found);
        listed = true;
    });
    if (listed) {
        File001Click();
    }
}

void TMainForm::dragEnterEvent(QDragEnterEvent* event)
{
    if (!m_copying && !DroppedFile(event->mimeData()).isEmpty()) {
        event->acceptProposedAction();
    }
}

void TMainForm::dropEvent(QDropEvent* event)
{
    const QString file = DroppedFile(event->mimeData());
    if (m_copying || file.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    // Picked once the drop is over, so that a question box does not hold up the drag source.
    QTimer::singleShot(0, this,
                       [this, path = QFile::encodeName(file).toStdString()] { PickFile(path); });
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (m_copying) {
        // Stop the copy first; it closes the window once it has cleared away its output.
        m_closeRequested = true;
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TMainForm::ShowInfo(const std::string& text)
{
    m_info->setText(FromLocal(text));
    if (text == app::kAnalysingText) {
        // The check that follows handles no events: its text is painted now, and with it
        // whatever the pick changed before. The texts after a check or a copy are painted at
        // the next turn of the event loop, so that a pick does not draw the whole bar twice.
        menuBar()->repaint();
    }
}

bool TMainForm::ConfirmSplit(const std::string& question)
{
    // No parent: the box is centred on the screen rather than on the window.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), FromLocal(question),
                    QMessageBox::Yes | QMessageBox::No);
    box.setObjectName(QStringLiteral("Confirm"));
    box.setWindowModality(Qt::ApplicationModal);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Yes"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&No"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    const bool yes = box.exec() == QMessageBox::Yes;
    if (yes) {
        SetBrowsingEnabled(false); // the two halves are written next
    }
    return yes;
}

void TMainForm::DisableCrop()
{
    m_crop->setEnabled(false);
}

void TMainForm::ShowSplitRange(std::int32_t startLine, std::int32_t endLine)
{
    m_range.ShowSplitRange(startLine, endLine);
}

gac::CopyObserver& TMainForm::CopyProgress()
{
    return *m_copyProgress;
}

void TMainForm::SetWorkDir(const std::string& workDir)
{
    m_workDir = workDir;
}

void TMainForm::PointFileListAt(const std::string& directory)
{
    m_browser.SetDirectory(directory);
}

void TMainForm::SetTop(std::int32_t top)
{
    m_placer.SetTop(top);
}

void TMainForm::SetLeft(std::int32_t left)
{
    m_placer.SetLeft(left);
}

void TMainForm::SetWidth(std::int32_t width)
{
    m_placer.SetWidth(width);
}

void TMainForm::SetHeight(std::int32_t height)
{
    m_placer.SetHeight(height);
}
