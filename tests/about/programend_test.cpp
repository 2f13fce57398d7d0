#include "app/about/helpwindow.h"
#include "app/about/progdetails.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr int kStillRunning = 99;

// Runs the application's event loop until the program would end. Closing `mainWindow` is
// the first thing the loop does; if the loop is still running after a good many further
// rounds, it is ended with kStillRunning instead of hanging the test.
int RunUntilEndClosing(QMainWindow& mainWindow)
{
    QTimer::singleShot(0, &mainWindow, [&mainWindow] { mainWindow.close(); });
    int rounds = 0;
    QTimer watchdog;
    watchdog.setInterval(0);
    QObject::connect(&watchdog, &QTimer::timeout, [&rounds] {
        if (++rounds == 200) {
            QCoreApplication::exit(kStillRunning);
        }
    });
    watchdog.start();
    return QApplication::exec();
}

TEST(ProgramEnd, ClosingTheMainWindowEndsTheProgramWhileTheAboutBoxIsOpen)
{
    ASSERT_TRUE(QApplication::quitOnLastWindowClosed());
    QMainWindow mainWindow;
    mainWindow.show();
    TProgDetails box;
    box.ShowAndRaise();
    ASSERT_TRUE(box.isVisible());

    EXPECT_EQ(RunUntilEndClosing(mainWindow), 0);
}

TEST(ProgramEnd, ClosingTheMainWindowEndsTheProgramWhileTheHelpIsOpen)
{
    QMainWindow mainWindow;
    mainWindow.show();
    TProgDetails box;
    box.ShowAndRaise();
    const THelpWindow& help = ShowProgramHelp(&mainWindow, TOLVANE_HELP_FILE);
    ASSERT_TRUE(help.isVisible());

    EXPECT_EQ(RunUntilEndClosing(mainWindow), 0);
}

} // namespace
