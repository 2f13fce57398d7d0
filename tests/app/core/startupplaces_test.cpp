/*
 * Checks how ChooseStartupPlaces picks the folders for settings, help and first work from a
 * StartupSituation, and what MakeSettingsDir then does on disk. Either of two files in the
 * start-up directory, or a home that is empty or relative, keeps the settings there; otherwise
 * they go below the config folder and the help file is found from the program directory. The
 * fixture gives each test its own directory tree, so these choices do not depend on the real home.
 * The last test changes the process environment instead and puts HOME back.
 */
#include "app/core/startupplaces.h"
#include "gac/ioerror.h"
#include "tests/support/expecterror.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace app {
namespace {

using testsupport::TempDir;
using testsupport::WriteWholeFile;

// A start-up directory (without its final "/") and a user's home of the test's own.
class StartupPlacesTest : public ::testing::Test
{
protected:
    // Neither the config folder nor the program directory is created here: the choice has to work
    // with paths that do not exist yet.
    StartupPlacesTest()
    {
        std::filesystem::create_directories(m_root.File("start"));
        std::filesystem::create_directories(m_root.File("home"));
    }

    StartupSituation Situation(std::string configHome = {}) const
    {
        return {m_root.File("start"), m_root.File("opt/tolvane/bin"), std::move(configHome),
                m_root.File("home")};
    }

    TempDir m_root;
};

TEST_F(StartupPlacesTest, StartUpDirectoryHoldingEitherFileKeepsEverythingThere)
{
    for (const char* name : {"tolvane.cfg", "tolvanehelp.chm"}) {
        SCOPED_TRACE(name);
        // A fresh directory for each name, so that one file alone decides the outcome.
        TempDir start;
        StartupSituation situation = Situation(m_root.File("config"));
        situation.startDir = start.Path() + "stays"; // the separator is appended as it is
        std::filesystem::create_directory(situation.startDir);
        WriteWholeFile(situation.startDir + "/" + name, "");

        const StartupPlaces places = ChooseStartupPlaces(situation);
        const std::string homeDir = start.Path() + "stays/";
        EXPECT_FALSE(places.installed);
        EXPECT_EQ(places.homeDir, homeDir);
        EXPECT_EQ(places.settingsDir, homeDir);
        EXPECT_EQ(places.helpFile, homeDir + "tolvanehelp.chm");
        EXPECT_EQ(places.firstWorkDir, homeDir);
    }
}

TEST_F(StartupPlacesTest, StartUpDirectoryWithNeitherUsesTheConfigFolderAndTheInstalledHelp)
{
    // A directory named like the settings file does not count.
    std::filesystem::create_directory(m_root.File("start/tolvane.cfg"));
    // The doubled slash at the end must not reach the result, which has a single separator before
    // "tolvane/".
    const StartupPlaces places = ChooseStartupPlaces(Situation(m_root.File("config//")));
    EXPECT_TRUE(places.installed);
    EXPECT_EQ(places.homeDir, m_root.File("start/"));
    EXPECT_EQ(places.settingsDir, m_root.File("config/tolvane/"));
    // Derived from the program directory: the last part of "opt/tolvane/bin" is dropped and
    // "share/tolvane/" takes its place.
    EXPECT_EQ(places.helpFile, m_root.File("opt/tolvane/share/tolvane/tolvanehelp.chm"));
    EXPECT_EQ(places.firstWorkDir, m_root.File("home/"));
}

TEST_F(StartupPlacesTest, ConfigFolderDefaultsToDotConfigInTheHome)
{
    // A relative config folder counts as unset, just like an empty one, and is not resolved
    // against the current directory.
    for (const std::string configHome : {"", "relative/config"}) {
        SCOPED_TRACE(configHome);
        const StartupPlaces places = ChooseStartupPlaces(Situation(configHome));
        EXPECT_TRUE(places.installed);
        EXPECT_EQ(places.settingsDir, m_root.File("home/.config/tolvane/"));
    }
}

TEST_F(StartupPlacesTest, NoHomeKeepsEverythingInTheStartUpDirectory)
{
    for (const std::string home : {"", "relative/home"}) {
        SCOPED_TRACE(home);
        StartupSituation situation = Situation(m_root.File("config"));
        situation.home = home;
        const StartupPlaces places = ChooseStartupPlaces(situation);
        EXPECT_FALSE(places.installed);
        EXPECT_EQ(places.settingsDir, m_root.File("start/"));
    }
}

TEST_F(StartupPlacesTest, MakeSettingsDirCreatesTheConfigFolderOnlyWhenInstalled)
{
    // Neither "deep" nor "deep/config" exists, so the missing parents have to be made too.
    StartupPlaces places = ChooseStartupPlaces(Situation(m_root.File("deep/config")));
    MakeSettingsDir(places);
    EXPECT_TRUE(std::filesystem::is_directory(m_root.File("deep/config/tolvane")));
    MakeSettingsDir(places); // already there: no error

    // MakeSettingsDir creates nothing for these places, even though the directory they name is
    // missing.
    places = PortablePlaces(m_root.File("gone"));
    MakeSettingsDir(places);
    EXPECT_FALSE(std::filesystem::exists(m_root.File("gone")));
}

TEST_F(StartupPlacesTest, MakeSettingsDirFailsWhereAFileStandsInTheWay)
{
    // A plain file stands where the parent folder is needed, so "config/tolvane" cannot be created
    // below it.
    WriteWholeFile(m_root.File("config"), "not a folder");
    const StartupPlaces places = ChooseStartupPlaces(Situation(m_root.File("config")));
    testsupport::ExpectError<gac::IoError>([&] { MakeSettingsDir(places); }, "Invalid filename",
                                           gac::kInvalidFilename);
}

TEST(SituationFromEnvironment, ReadsTheConfigFolderAndTheHome)
{
    const char* home = std::getenv("HOME");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string previousHome = home == nullptr ? "" : home;
    ::setenv("XDG_CONFIG_HOME", "/config/here", 1);
    ::setenv("HOME", "/home/someone", 1);
    const StartupSituation situation = SituationFromEnvironment("/start", "/program");
    EXPECT_EQ(situation.startDir, "/start");
    EXPECT_EQ(situation.programDir, "/program");
    EXPECT_EQ(situation.configHome, "/config/here");
    EXPECT_EQ(situation.home, "/home/someone");
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(SituationFromEnvironment("/start", "/program").configHome, "");
    ::setenv("HOME", previousHome.c_str(), 1);
}

} // namespace
} // namespace app
