// Run by installed_start.sh from the staged bin/ folder, beside the installed program, and
// started from a folder that holds neither the settings nor the help file: the window is set
// up as the installed program sets it up.

#include "app/about/helpbrowser.h"
#include "app/about/helpwindow.h"
#include "app/mainform.h"
#include "app/processplaces.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(InstalledProgram, OpensTheInstalledHelpAndKeepsItsSettingsInTheConfigFolder)
{
    const std::string startDir = std::filesystem::current_path().string();
    const app::StartupPlaces places = app::PlacesOfThisProcess();
    ASSERT_TRUE(places.installed);
    TMainForm form(places);
    form.show();

    form.findChild<QAction*>(QStringLiteral("ProgramHelp"))->trigger();
    const auto* help = form.findChild<THelpWindow*>();
    ASSERT_NE(help, nullptr);
    const QString installed = QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                              QStringLiteral("/../share/tolvane/tolvanehelp.chm"));
    ASSERT_TRUE(QFileInfo::exists(installed));
    EXPECT_EQ(help->HelpFile().lexically_normal().string(), installed.toStdString());
    EXPECT_EQ(help->windowTitle(), QStringLiteral("Tolvane Help"));
    EXPECT_FALSE(help->Browser().source().isEmpty()) << "no page of the help file is shown";

    form.findChild<QAction*>(QStringLiteral("Exit1"))->trigger();
    const std::string home = std::getenv("HOME");
    EXPECT_TRUE(std::filesystem::is_regular_file(home + "/.config/tolvane/tolvane.cfg"));
    EXPECT_EQ(form.WorkDir(), home + "/");
    EXPECT_TRUE(std::filesystem::is_empty(startDir));
}

} // namespace
