#include "app/about/chmarchive.h"
#include "app/about/helpbrowser.h"
#include "app/about/helpwindow.h"
#include "app/core/startupplaces.h"
#include "tests/support/qtprint.h"
#include "tests/support/tempdir.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kHelpFile(TOLVANE_HELP_FILE);
const QUrl kDefaultTopic(QStringLiteral("chm:/index.htm"));

struct PageLinks
{
    std::vector<QString> anchors;
    std::vector<QString> images;
};

PageLinks LinksOf(const QTextDocument& document)
{
    PageLinks links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (format.isImageFormat()) {
                links.images.push_back(format.toImageFormat().name());
            } else if (format.isAnchor() && !format.anchorHref().isEmpty()) {
                links.anchors.push_back(format.anchorHref());
            }
        }
    }
    return links;
}

// Clicks the link to `href` on the page the browser shows, as a user would.
void ClickLink(THelpBrowser& browser, const QString& href)
{
    const QTextDocument& document = *browser.document();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            if (piece.charFormat().anchorHref() != href) {
                continue;
            }
            QTextCursor cursor(browser.document());
            cursor.setPosition(piece.position() + piece.length() / 2);
            browser.setTextCursor(cursor);
            browser.ensureCursorVisible();
            const QPoint at = browser.cursorRect(cursor).center();
            QTest::mouseClick(browser.viewport(), Qt::LeftButton, {}, at);
            return;
        }
    }
    ADD_FAILURE() << "no link to " << href.toStdString();
}

bool NoModalBox()
{
    return QApplication::activeModalWidget() == nullptr;
}

class CurrentDirectory
{
public:
    CurrentDirectory() : m_saved(QDir::currentPath()) {}
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;
    ~CurrentDirectory() { QDir::setCurrent(m_saved); }

private:
    QString m_saved;
};

void CopyHelpFileTo(const testsupport::TempDir& dir)
{
    testsupport::WriteWholeFile(dir.File("tolvanehelp.chm"),
                                testsupport::ReadWholeFile(TOLVANE_HELP_FILE));
}

QString HomeDirOf(const testsupport::TempDir& dir)
{
    return QString::fromStdString(dir.Path());
}

TEST(ProgramHelp, OpensTheDefaultTopicInAWindowOwnedByTheMainWindow)
{
    QMainWindow mainWindow;
    mainWindow.show();
    THelpWindow& help = ShowProgramHelp(&mainWindow, kHelpFile);
    EXPECT_TRUE(help.isVisible());
    EXPECT_TRUE(help.isWindow());
    EXPECT_EQ(help.parentWidget(), &mainWindow);
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Tolvane Help"));
    EXPECT_EQ(help.Browser().source(), kDefaultTopic);
    EXPECT_EQ(help.Browser().documentTitle(), QStringLiteral("Tolvane Help"));
    EXPECT_TRUE(help.Browser().toPlainText().contains(QStringLiteral("Tolvane trims and splits")));
    EXPECT_TRUE(NoModalBox());
}

TEST(ProgramHelp, FollowsTheLinksOfTheHelpFileAndGoesBack)
{
    QMainWindow mainWindow;
    mainWindow.show();
    THelpWindow& help = ShowProgramHelp(&mainWindow, kHelpFile);
    THelpBrowser& browser = help.Browser();

    ClickLink(browser, QStringLiteral("choosing.htm"));
    EXPECT_EQ(browser.source(), QUrl(QStringLiteral("chm:/choosing.htm")));
    EXPECT_EQ(browser.documentTitle(), QStringLiteral("Picking a file"));

    ClickLink(browser, QStringLiteral("details.htm"));
    EXPECT_EQ(browser.source(), QUrl(QStringLiteral("chm:/details.htm")));
    EXPECT_EQ(browser.documentTitle(), QStringLiteral("The details list"));

    browser.backward();
    EXPECT_EQ(browser.source(), QUrl(QStringLiteral("chm:/choosing.htm")));
}

TEST(ProgramHelp, EveryPageLinkAndPictureIsInTheHelpFile)
{
    THelpBrowser browser;
    browser.SetHelpFile(kHelpFile);
    const ChmArchive archive(kHelpFile);
    std::set<QString> visited;
    std::vector<QUrl> toVisit{kDefaultTopic};
    int pictures = 0;
    while (!toVisit.empty()) {
        const QUrl page = toVisit.back();
        toVisit.pop_back();
        if (!visited.insert(page.path()).second) {
            continue;
        }
        SCOPED_TRACE(page.toString().toStdString());
        ASSERT_TRUE(archive.Contains(page.path()));
        browser.setSource(page);
        EXPECT_FALSE(browser.documentTitle().isEmpty());
        const PageLinks links = LinksOf(*browser.document());
        for (const QString& href : links.anchors) {
            SCOPED_TRACE(href.toStdString());
            const QUrl target = page.resolved(QUrl(href));
            ASSERT_EQ(target.scheme(), QStringLiteral("chm"));
            EXPECT_TRUE(archive.Contains(target.path()));
            if (!target.hasFragment()) {
                toVisit.push_back(target);
            }
        }
        for (const QString& source : links.images) {
            SCOPED_TRACE(source.toStdString());
            const QVariant data = browser.loadResource(QTextDocument::ImageResource, QUrl(source));
            EXPECT_FALSE(QImage::fromData(data.toByteArray()).isNull());
            ++pictures;
        }
    }
    EXPECT_EQ(visited.size(), 10U);
    EXPECT_GE(pictures, 2); // the program's picture and a screenshot
}

TEST(ProgramHelp, AHelpFileThatCannotBeOpenedLeavesTheProgramRunning)
{
    const testsupport::TempDir dir;
    testsupport::WriteWholeFile(dir.File("garbage.chm"), std::string(3000, '\x5a'));
    QDir(HomeDirOf(dir)).mkdir(QStringLiteral("folder.chm"));
    QMainWindow mainWindow;
    mainWindow.show();

    for (const char* name : {"tolvanehelp.chm", "garbage.chm", "folder.chm"}) {
        SCOPED_TRACE(name);
        const QString path = HomeDirOf(dir) + QString::fromLatin1(name);
        THelpWindow* help = nullptr;
        EXPECT_NO_THROW(help = &ShowProgramHelp(&mainWindow, path.toStdString()));
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(NoModalBox());
        EXPECT_TRUE(mainWindow.isVisible());
        const QString text = help->Browser().toPlainText();
        EXPECT_TRUE(text.contains(QStringLiteral("could not be opened")));
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path)));
    }

    // Once the file is there, Program Help shows it in the same window.
    CopyHelpFileTo(dir);
    const THelpWindow& help = ShowProgramHelp(
        &mainWindow, (HomeDirOf(dir) + QString::fromLatin1(app::kHelpFileName)).toStdString());
    EXPECT_EQ(help.Browser().source(), kDefaultTopic);
    EXPECT_EQ(mainWindow.findChildren<THelpWindow*>().size(), 1);
}

TEST(ProgramHelp, ChosenAgainReusesAndRaisesTheOneHelpWindowAtTheDefaultTopic)
{
    QMainWindow mainWindow;
    mainWindow.show();
    THelpWindow& first = ShowProgramHelp(&mainWindow, kHelpFile);
    ClickLink(first.Browser(), QStringLiteral("choosing.htm"));
    ASSERT_EQ(first.Browser().source(), QUrl(QStringLiteral("chm:/choosing.htm")));
    mainWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &mainWindow; }));

    THelpWindow& second = ShowProgramHelp(&mainWindow, kHelpFile);
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(mainWindow.findChildren<THelpWindow*>().size(), 1);
    EXPECT_EQ(second.Browser().source(), kDefaultTopic);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &second; }));
}

TEST(ProgramHelp, OpensTheStartUpDirectorysFileAfterTheCurrentDirectoryChanged)
{
    const CurrentDirectory restore;
    const testsupport::TempDir home;
    const testsupport::TempDir elsewhere;
    CopyHelpFileTo(home);
    testsupport::WriteWholeFile(elsewhere.File("tolvanehelp.chm"), "not a help file");

    ASSERT_TRUE(QDir::setCurrent(HomeDirOf(home)));
    const QString homeDir = QDir::currentPath() + QLatin1Char('/');
    ASSERT_TRUE(QDir::setCurrent(HomeDirOf(elsewhere)));

    QMainWindow mainWindow;
    mainWindow.show();
    THelpWindow& help = ShowProgramHelp(
        &mainWindow, (homeDir + QString::fromLatin1(app::kHelpFileName)).toStdString());
    EXPECT_EQ(help.Browser().source(), kDefaultTopic);
    ClickLink(help.Browser(), QStringLiteral("settings.htm"));
    EXPECT_EQ(help.Browser().documentTitle(), QStringLiteral("The settings file"));
}

TEST(ProgramHelp, ARelativePathMeansTheFileOfTheDirectoryCurrentWhenOpened)
{
    const CurrentDirectory restore;
    const testsupport::TempDir home;
    const testsupport::TempDir elsewhere;
    CopyHelpFileTo(home);
    ASSERT_TRUE(QDir::setCurrent(HomeDirOf(home)));

    QMainWindow mainWindow;
    mainWindow.show();
    THelpWindow& help = ShowProgramHelp(&mainWindow, app::kHelpFileName);
    ASSERT_EQ(help.Browser().source(), kDefaultTopic);

    // The user browses elsewhere while the help is open; its pages still come from home.
    ASSERT_TRUE(QDir::setCurrent(HomeDirOf(elsewhere)));
    ClickLink(help.Browser(), QStringLiteral("messages.htm"));
    EXPECT_EQ(help.Browser().documentTitle(), QStringLiteral("Messages"));
}

TEST(ProgramHelp, EscClosesTheHelpWindow)
{
    QMainWindow mainWindow;
    mainWindow.show();
    THelpWindow& help = ShowProgramHelp(&mainWindow, kHelpFile);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&help));
    QTest::keyClick(&help.Browser(), Qt::Key_Escape);
    EXPECT_FALSE(help.isVisible());
    EXPECT_TRUE(mainWindow.isVisible());
}

TEST(ProgramHelp, TheHelpWindowGoesWithItsOwner)
{
    auto* mainWindow = new QMainWindow;
    mainWindow->show();
    const QPointer<THelpWindow> help(&ShowProgramHelp(mainWindow, kHelpFile));
    delete mainWindow;
    EXPECT_TRUE(help.isNull());
}

TEST(HelpBrowser, APageMissingFromTheFileSaysSoAndOtherPlacesAreNotRead)
{
    THelpBrowser browser;
    browser.SetHelpFile(kHelpFile);
    browser.setSource(QUrl(QStringLiteral("chm:/nowhere.htm")));
    EXPECT_TRUE(browser.toPlainText().contains(QStringLiteral("not in the help file")));

    const testsupport::TempDir dir;
    testsupport::WriteWholeFile(dir.File("page.htm"), "<html><body>local</body></html>");
    const QUrl local = QUrl::fromLocalFile(QString::fromStdString(dir.File("page.htm")));
    EXPECT_FALSE(browser.loadResource(QTextDocument::HtmlResource, local).isValid());
}

} // namespace
