/*
 * Shows a help file in a browser with a navigation bar, or a message page when there is nothing to
 * show. ShowProgramHelp finds or creates the owner's window and calls OpenHelpFile, which fixes
 * the path, gives it to the browser and picks the page through a short-lived ChmArchive of its
 * own. The browser opens the file again for itself when it loads a page, so both must work from
 * the same path.
 */
#include "app/about/helpwindow.h"

#include "app/about/chmarchive.h"
#include "app/about/chmtopics.h"
#include "app/about/helpbrowser.h"
#include "app/core/startupplaces.h"
#include "app/names/namebytes.h"

#include <QAction>
#include <QDir>
#include <QKeySequence>
#include <QShortcut>
#include <QStyle>
#include <QToolBar>

namespace {

const QString kDefaultTitle = QStringLiteral("Tolvane Help");
constexpr QSize kFirstSize(720, 560);

} // namespace

THelpWindow::THelpWindow(QWidget* owner) : QMainWindow(owner, Qt::Window)
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(kDefaultTitle);
    // The help belongs to the main window: closing that ends the program, help or no help.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_browser = new THelpBrowser(this);
    setCentralWidget(m_browser);
    // The tool bar connects to m_browser, so the browser must exist by now.
    CreateToolBar();
    resize(kFirstSize);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void THelpWindow::CreateToolBar()
{
    QToolBar* bar = addToolBar(tr("Navigation"));
    bar->setObjectName(QStringLiteral("HelpToolBar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    QAction* back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), tr("&Back"));
    back->setShortcut(QKeySequence::Back);
    // No page has been shown yet; from here on the browser's backwardAvailable signal sets the
    // state.
    back->setEnabled(false);
    connect(back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);

    QAction* forward =
        bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), tr("&Forward"));
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    connect(forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);

    QAction* home = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), tr("&Contents"));
    // Opens the whole file again instead of going to the browser's home page, so the default topic
    // is worked out afresh and a file that has since appeared is found.
    connect(home, &QAction::triggered, this, [this] { OpenHelpFile(m_helpFile); });
}

void THelpWindow::OpenHelpFile(const std::filesystem::path& helpFile)
{
    std::error_code error;
    m_helpFile = std::filesystem::absolute(helpFile, error);
    if (error) {
        m_helpFile = helpFile; // no current directory to go by: try it as it is
    }
    // The browser must have the new path before setSource or reload below, as those make it read
    // from that file.
    m_browser->SetHelpFile(m_helpFile);

    const ChmArchive archive(m_helpFile);
    if (!archive.IsOpen()) {
        ShowCannotOpen();
        return;
    }
    const QString topic = DefaultTopic(archive);
    if (topic.isEmpty()) {
        ShowNoPages();
        return;
    }
    const QString title = HelpTitle(archive);
    setWindowTitle(title.isEmpty() ? kDefaultTitle : title);

    const QUrl url = THelpBrowser::TopicUrl(topic);
    // The file may have changed since the page was last shown.
    if (m_browser->source() == url) {
        // setSource would not load again a page that is already the source; reload reads it anew.
        m_browser->reload();
    } else {
        m_browser->setSource(url);
    }
}

void THelpWindow::ShowCannotOpen()
{
    setWindowTitle(kDefaultTitle);
    // Drops the back and forward entries, so the buttons cannot lead from this message to pages
    // shown earlier.
    m_browser->clearHistory();
    m_browser->setHtml(
        tr("<h3>No help available</h3>"
           "<p>The help file <b>%1</b> could not be opened.</p>"
           "<p>Tolvane looks for its help file, %2, in the folder it was started from, "
           "or, when that folder holds neither it nor tolvane.cfg, in share/tolvane/ "
           "where Tolvane is installed. Put the file there, or start Tolvane from the "
           "folder that holds it, and choose Program Help again.</p>")
            .arg(ShownHelpFile(), QString::fromLatin1(app::kHelpFileName)));
}

void THelpWindow::ShowNoPages()
{
    setWindowTitle(kDefaultTitle);
    m_browser->clearHistory();
    m_browser->setHtml(tr("<h3>No help available</h3>"
                          "<p>The help file <b>%1</b> holds no pages to show.</p>")
                           .arg(ShownHelpFile()));
}

QString THelpWindow::ShownHelpFile() const
{
    // The escaping comes last because the result goes into HTML: a name with & or < in it must
    // show as text.
    return QDir::toNativeSeparators(app::DisplayName(m_helpFile.string())).toHtmlEscaped();
}

THelpWindow& ShowProgramHelp(QWidget* owner, const std::filesystem::path& helpFile)
{
    // Only direct children are searched, so a help window belonging to a window further down is
    // not taken for this owner's. Closing merely hides the window, so it is found here again.
    auto* window = owner->findChild<THelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
    if (window == nullptr) {
        window = new THelpWindow(owner);
    }
    window->OpenHelpFile(helpFile);
    window->show();
    window->raise();
    window->activateWindow();
    return *window;
}
