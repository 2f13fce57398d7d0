#include "app/core/filebrowser.h"
#include "gac/ioerror.h"
#include "tests/support/expecterror.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace app {
namespace {

/// Returns to the directory the test started in, whatever the test did to it.
class FileBrowserTest : public ::testing::Test
{
protected:
    ~FileBrowserTest() override { std::filesystem::current_path(m_start); }

    std::filesystem::path m_start = std::filesystem::current_path();
    testsupport::TempDir m_dir;
};

TEST_F(FileBrowserTest, KeepsTheCurrentDirectoryOnTheListedFolder)
{
    std::filesystem::create_directory(m_dir.File("pass"));
    testsupport::WriteWholeFile(m_dir.File("pass/a.GC"), "x");
    FileBrowser browser;
    browser.SetMask("*.GC");
    browser.SetDirectory(m_dir.File("pass"));
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(m_dir.File("pass")));
    EXPECT_EQ(browser.Directory() + "/", m_dir.File("pass/"));

    // Something else moved the current directory: reading the list moves it back.
    std::filesystem::current_path(m_dir.Path());
    EXPECT_EQ(browser.ReadFiles(), std::vector<std::string>{"a.GC"});
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::path(m_dir.File("pass")));
}

TEST_F(FileBrowserTest, FolderThatCannotBeEnteredChangesNothing)
{
    FileBrowser browser;
    browser.SetDirectory(m_dir.Path());
    const std::string before = browser.Directory();
    testsupport::ExpectErrorWithCode<gac::IoError>(
        [&] { browser.SetDirectory(m_dir.File("gone/deeper")); }, 3, "Invalid filename");
    EXPECT_EQ(browser.Directory(), before);
    EXPECT_EQ(std::filesystem::current_path().string(), before);
}

TEST_F(FileBrowserTest, VolumeOfAPathIsTheLongestRootHoldingIt)
{
    const std::vector<std::string> roots = {"/", "/media/usb", "/media/usb2", "/mnt"};
    const struct
    {
        const char* path;
        const char* volume;
    } rows[] = {
        {"/home/me", "/"},
        {"/media/usb", "/media/usb"},
        {"/media/usb/passes", "/media/usb"},
        {"/media/usb2/x", "/media/usb2"},
        {"/media/usbstick", "/"},
        {"/mnt", "/mnt"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(FileBrowser::VolumeOf(row.path, roots), row.volume);
    }
}

TEST_F(FileBrowserTest, ChoosingAVolumeReturnsToWhereItWasLeft)
{
    std::filesystem::create_directories(m_dir.File("volume/deep"));
    const std::string volume = m_dir.File("volume");
    const std::vector<std::string> roots = {"/", volume};
    FileBrowser browser;
    browser.SetDirectory(m_dir.File("volume/deep"));
    browser.ChooseVolume("/", roots);
    EXPECT_EQ(browser.Directory(), "/");
    browser.ChooseVolume(volume, roots);
    EXPECT_EQ(browser.Directory(), m_dir.File("volume/deep"));

    // The folder last shown is gone: the volume's root instead.
    browser.ChooseVolume("/", roots);
    std::filesystem::remove(m_dir.File("volume/deep"));
    browser.ChooseVolume(volume, roots);
    EXPECT_EQ(browser.Directory(), volume);
}

} // namespace
} // namespace app
