#include "app/core/conversionerror.h"
#include "app/core/settingsfile.h"
#include "app/core/textlines.h"
#include "gac/ioerror.h"
#include "gac/osfile.h"
#include "tests/support/childprocess.h"
#include "tests/support/expecterror.h"
#include "tests/support/faultinjection.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace app {
namespace {

using testsupport::ReadWholeFile;
using testsupport::TempDir;
using testsupport::WriteWholeFile;

/// Records what reading the settings applies, in order.
/// "Picture 4", then " grid", " north up" and " coastlines" for those shown.
std::string PictureText(const PictureSettings& picture)
{
    return "Picture " + std::to_string(picture.channel) + (picture.grid ? " grid" : "") +
           (picture.northUp ? " north up" : "") + (picture.coastlines ? " coastlines" : "");
}

class RecordingTarget : public SettingsTarget
{
public:
    std::vector<std::string> calls;

    void SetWorkDir(const std::string& workDir) override { calls.push_back("WorkDir " + workDir); }
    void PointFileListAt(const std::string& directory) override
    {
        calls.push_back("FileList " + directory);
    }
    void SetTop(std::int32_t top) override { calls.push_back("Top " + std::to_string(top)); }
    void SetLeft(std::int32_t left) override { calls.push_back("Left " + std::to_string(left)); }
    void SetWidth(std::int32_t width) override
    {
        calls.push_back("Width " + std::to_string(width));
    }
    void SetHeight(std::int32_t height) override
    {
        calls.push_back("Height " + std::to_string(height));
    }
    void SetWholeLines(bool on) override
    {
        calls.emplace_back(on ? "WholeLines on" : "WholeLines off");
    }
    void SetOutputDir(const std::string& outputDir) override
    {
        calls.push_back("OutputDir " + outputDir);
    }
    void SetDropBadLines(bool on) override
    {
        calls.emplace_back(on ? "DropBadLines on" : "DropBadLines off");
    }
    void SetPicture(const PictureSettings& picture) override
    {
        calls.push_back(PictureText(picture));
    }
};

TEST(TextLines, EndsLinesAtCarriageReturnsAndTheTextAtCtrlZ)
{
    TextLines lines("one\r\ntwo\rthree\nstill three\r\n\r\nsix\x1aseven\r\n");
    EXPECT_EQ(lines.Next(), "one");
    EXPECT_EQ(lines.Next(), "two");
    EXPECT_EQ(lines.Next(), "three\nstill three");
    EXPECT_EQ(lines.Next(), "");
    EXPECT_EQ(lines.Next(), "six");
    EXPECT_EQ(lines.Next(), "");
    EXPECT_EQ(lines.Next(), "");
}

TEST(ReadSettings, AppliesEachValueAsReadAndStopsAtTheFirstBadOne)
{
    TempDir home;
    const std::string work = home.File("work/");
    std::filesystem::create_directory(work);
    const struct
    {
        const char* name;
        std::string content;
        std::vector<std::string> calls;
        std::string error;
    } rows[] = {
        {"all five lines",
         work + "\r\n115\r\n205\r\n610\r\n480\r\n",
         {"WorkDir " + work, "FileList " + work, "Top 115", "Left 205", "Width 610", "Height 480",
          "WholeLines off", "OutputDir ", "DropBadLines off", "Picture 4"},
         ""},
        {"window partly off screen",
         work + "\r\n-20\r\n-35\r\n610\r\n300\r\n",
         {"WorkDir " + work, "FileList " + work, "Top -20", "Left -35", "Width 610", "Height 300",
          "WholeLines off", "OutputDir ", "DropBadLines off", "Picture 4"},
         ""},
        {"empty file", "", {"WorkDir "}, ""},
        {"directory gone",
         home.File("gone/") + "\r\n1\r\n2\r\n3\r\n4\r\n",
         {"WorkDir " + home.File("gone/")},
         ""},
        {"line feeds alone make one long first line",
         work + "\n115\n205\n610\n480\n",
         {"WorkDir " + work + "\n115\n205\n610\n480\n"},
         ""},
        {"only the first line",
         work + "\r\n",
         {"WorkDir " + work, "FileList " + work},
         "'' is not a valid integer value"},
        {"bad third line",
         work + "\r\n115\r\nleft\r\n610\r\n480\r\n",
         {"WorkDir " + work, "FileList " + work, "Top 115"},
         "'left' is not a valid integer value"},
        {"no line end after the last",
         work + "\r\n1\r\n2\r\n800\r\n4",
         {"WorkDir " + work, "FileList " + work, "Top 1", "Left 2", "Width 800", "Height 4",
          "WholeLines off", "OutputDir ", "DropBadLines off", "Picture 4"},
         ""},
        {"hexadecimal",
         work + "\r\n$10\r\n0x20\r\n610\r\n480\r\n",
         {"WorkDir " + work, "FileList " + work, "Top 16", "Left 32", "Width 610", "Height 480",
          "WholeLines off", "OutputDir ", "DropBadLines off", "Picture 4"},
         ""},
        {"sixth line on",
         work + "\r\n1\r\n2\r\n610\r\n4\r\n1\r\n",
         {"WorkDir " + work, "FileList " + work, "Top 1", "Left 2", "Width 610", "Height 4",
          "WholeLines on", "OutputDir ", "DropBadLines off", "Picture 4"},
         ""},
        {"sixth line off, seventh the output folder, an eighth that is no number off",
         work + "\r\n1\r\n2\r\n610\r\n4\r\n0\r\n/data/out/\r\neighth\r\n",
         {"WorkDir " + work, "FileList " + work, "Top 1", "Left 2", "Width 610", "Height 4",
          "WholeLines off", "OutputDir /data/out/", "DropBadLines off", "Picture 4"},
         ""},
        {"eighth line on after an empty seventh, a ninth that is no channel",
         work + "\r\n1\r\n2\r\n610\r\n4\r\n1\r\n\r\n1\r\n-x\r\n",
         {"WorkDir " + work, "FileList " + work, "Top 1", "Left 2", "Width 610", "Height 4",
          "WholeLines on", "OutputDir ", "DropBadLines on", "Picture 4"},
         ""},
        {"the picture's channel and grid",
         work + "\r\n1\r\n2\r\n610\r\n4\r\n0\r\n\r\n0\r\nrgb\r\n1\r\n",
         {"WorkDir " + work, "FileList " + work, "Top 1", "Left 2", "Width 610", "Height 4",
          "WholeLines off", "OutputDir ", "DropBadLines off", "Picture 0 grid"},
         ""},
        {"North Up and coastlines, and lines after them never read",
         work + "\r\n1\r\n2\r\n610\r\n4\r\n0\r\n\r\n0\r\n4\r\n0\r\n1\r\n1\r\n-x\r\n",
         {"WorkDir " + work, "FileList " + work, "Top 1", "Left 2", "Width 610", "Height 4",
          "WholeLines off", "OutputDir ", "DropBadLines off", "Picture 4 north up coastlines"},
         ""},
        {"coastlines alone; an eleventh line that is no number is off",
         work + "\r\n1\r\n2\r\n610\r\n4\r\n0\r\n\r\n0\r\n4\r\n0\r\nup\r\n7\r\n",
         {"WorkDir " + work, "FileList " + work, "Top 1", "Left 2", "Width 610", "Height 4",
          "WholeLines off", "OutputDir ", "DropBadLines off", "Picture 4 coastlines"},
         ""},
        {"channel 2 without the grid; 6 is no channel",
         work + "\r\n1\r\n2\r\n610\r\n4\r\n0\r\n\r\n0\r\n2\r\n",
         {"WorkDir " + work, "FileList " + work, "Top 1", "Left 2", "Width 610", "Height 4",
          "WholeLines off", "OutputDir ", "DropBadLines off", "Picture 2"},
         ""},
        {"no such channel",
         work + "\r\n1\r\n2\r\n610\r\n4\r\n0\r\n\r\n0\r\n6\r\n0\r\n",
         {"WorkDir " + work, "FileList " + work, "Top 1", "Left 2", "Width 610", "Height 4",
          "WholeLines off", "OutputDir ", "DropBadLines off", "Picture 4"},
         ""},
        {"sixth line not a number reads as off",
         work + "\r\n1\r\n2\r\n610\r\n4\r\nyes\r\n",
         {"WorkDir " + work, "FileList " + work, "Top 1", "Left 2", "Width 610", "Height 4",
          "WholeLines off", "OutputDir ", "DropBadLines off", "Picture 4"},
         ""},
        {"sixth line in hexadecimal",
         work + "\r\n1\r\n2\r\n610\r\n4\r\n$1\r\n",
         {"WorkDir " + work, "FileList " + work, "Top 1", "Left 2", "Width 610", "Height 4",
          "WholeLines on", "OutputDir ", "DropBadLines off", "Picture 4"},
         ""},
        {"extremes held to what a window system can place",
         work + "\r\n-2147483648\r\n2147483647\r\n-2147483648\r\n2147483647\r\n",
         {"WorkDir " + work, "FileList " + work, "Top -32767", "Left 32767", "Width -32767",
          "Height 32767", "WholeLines off", "OutputDir ", "DropBadLines off", "Picture 4"},
         ""},
        {"just inside the limits",
         work + "\r\n-32767\r\n32767\r\n0\r\n-1\r\n",
         {"WorkDir " + work, "FileList " + work, "Top -32767", "Left 32767", "Width 0", "Height -1",
          "WholeLines off", "OutputDir ", "DropBadLines off", "Picture 4"},
         ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteWholeFile(home.File("tolvane.cfg"), row.content);
        RecordingTarget target;
        if (row.error.empty()) {
            ReadSettings(home.Path(), target);
        } else {
            testsupport::ExpectErrorMessage<ConversionError>(
                [&] { ReadSettings(home.Path(), target); }, row.error);
        }
        EXPECT_EQ(target.calls, row.calls);
    }
}

TEST(ReadSettings, NoFileOrAFolderOfThatNameChangesNothing)
{
    TempDir home;
    RecordingTarget target;
    ReadSettings(home.Path(), target);
    std::filesystem::create_directory(home.File("tolvane.cfg"));
    ReadSettings(home.Path(), target);
    EXPECT_TRUE(target.calls.empty());
}

TEST(ReadSettings, UnreadableFileRaisesItsFileError)
{
    TempDir home;
    WriteWholeFile(home.File("tolvane.cfg"), "/\r\n");
    RecordingTarget target;
    testsupport::InjectFault({gac::FileAction::Open, EACCES});
    testsupport::ExpectErrorWithCode<gac::IoError>([&] { ReadSettings(home.Path(), target); }, 5,
                                                   "File access denied");
    testsupport::InjectFault({gac::FileAction::Open, 0});
    EXPECT_TRUE(target.calls.empty());
}

TEST(ReadSettings, RefusesAPipeOrDeviceOfThatNameWithoutWaiting)
{
    TempDir home;
    ASSERT_EQ(::mkfifo(home.File("tolvane.cfg").c_str(), 0644), 0);
    RecordingTarget target;
    // A pipe without a writer would keep start-up waiting for ever.
    testsupport::ExpectErrorWithCode<gac::IoError>([&] { ReadSettings(home.Path(), target); }, 5,
                                                   "File access denied");
    EXPECT_TRUE(target.calls.empty());
}

TEST(ReadSettings, ReadsAHugeFileOnlyAsFarAsItsLinesNeed)
{
    TempDir home;
    const std::string path = home.File("tolvane.cfg");
    WriteWholeFile(path, home.Path() + "\r\n1\r\n2\r\n610\r\n480\r\n");
    // A terabyte, sparse: read whole it would be more memory than any machine gives.
    ASSERT_EQ(::truncate(path.c_str(), std::int64_t{1} << 40), 0);
    RecordingTarget target;
    ReadSettings(home.Path(), target);
    EXPECT_EQ(target.calls, (std::vector<std::string>{
                                "WorkDir " + home.Path(), "FileList " + home.Path(), "Top 1",
                                "Left 2", "Width 610", "Height 480", "WholeLines off", "OutputDir ",
                                "DropBadLines off", "Picture 4"}));
}

TEST(SaveSettings, WritesFiveLinesEndingInCrLfTopBeforeLeftThenWholeLinesAndOutputFolderWhenSet)
{
    TempDir home;
    SaveSettings(home.Path(), "/data/gac/", {115, 205, 610, 480});
    EXPECT_EQ(ReadWholeFile(home.File("tolvane.cfg")),
              "/data/gac/\r\n115\r\n205\r\n610\r\n480\r\n");
    SaveSettings(home.Path(), "", {-20, -35, 610, 300});
    EXPECT_EQ(ReadWholeFile(home.File("tolvane.cfg")), "\r\n-20\r\n-35\r\n610\r\n300\r\n");
    SaveSettings(home.Path(), "/data/gac/", {115, 205, 610, 480}, false);
    EXPECT_EQ(ReadWholeFile(home.File("tolvane.cfg")),
              "/data/gac/\r\n115\r\n205\r\n610\r\n480\r\n");
    SaveSettings(home.Path(), "/data/gac/", {115, 205, 610, 480}, true);
    EXPECT_EQ(ReadWholeFile(home.File("tolvane.cfg")),
              "/data/gac/\r\n115\r\n205\r\n610\r\n480\r\n1\r\n");
    SaveSettings(home.Path(), "/data/gac/", {115, 205, 610, 480}, false, "/data/out/");
    EXPECT_EQ(ReadWholeFile(home.File("tolvane.cfg")),
              "/data/gac/\r\n115\r\n205\r\n610\r\n480\r\n0\r\n/data/out/\r\n");
    SaveSettings(home.Path(), "/data/gac/", {115, 205, 610, 480}, true, "/data/out/");
    EXPECT_EQ(ReadWholeFile(home.File("tolvane.cfg")),
              "/data/gac/\r\n115\r\n205\r\n610\r\n480\r\n1\r\n/data/out/\r\n");
    // Dropping bad lines is an eighth line, after a seventh that stays empty beside the input.
    SaveSettings(home.Path(), "/data/gac/", {115, 205, 610, 480}, true, "", true);
    EXPECT_EQ(ReadWholeFile(home.File("tolvane.cfg")),
              "/data/gac/\r\n115\r\n205\r\n610\r\n480\r\n1\r\n\r\n1\r\n");
    // The picture's channel is a ninth line and its grid a tenth, each after what the lines
    // before them read as when missing.
    SaveSettings(home.Path(), "/data/gac/", {115, 205, 610, 480}, false, "", false, {2, false});
    EXPECT_EQ(ReadWholeFile(home.File("tolvane.cfg")),
              "/data/gac/\r\n115\r\n205\r\n610\r\n480\r\n0\r\n\r\n0\r\n2\r\n");
    SaveSettings(home.Path(), "/data/gac/", {115, 205, 610, 480}, false, "", false, {4, true});
    EXPECT_EQ(ReadWholeFile(home.File("tolvane.cfg")),
              "/data/gac/\r\n115\r\n205\r\n610\r\n480\r\n0\r\n\r\n0\r\n4\r\n1\r\n");
    SaveSettings(home.Path(), "/data/gac/", {115, 205, 610, 480}, false, "", false, {0, false});
    EXPECT_EQ(ReadWholeFile(home.File("tolvane.cfg")),
              "/data/gac/\r\n115\r\n205\r\n610\r\n480\r\n0\r\n\r\n0\r\nrgb\r\n");
    // North Up is an eleventh line and the coastlines a twelfth, written the same way.
    SaveSettings(home.Path(), "/data/gac/", {115, 205, 610, 480}, false, "", false,
                 {.northUp = true});
    EXPECT_EQ(ReadWholeFile(home.File("tolvane.cfg")),
              "/data/gac/\r\n115\r\n205\r\n610\r\n480\r\n0\r\n\r\n0\r\n4\r\n0\r\n1\r\n");
    SaveSettings(home.Path(), "/data/gac/", {115, 205, 610, 480}, false, "", false,
                 {.coastlines = true});
    EXPECT_EQ(ReadWholeFile(home.File("tolvane.cfg")),
              "/data/gac/\r\n115\r\n205\r\n610\r\n480\r\n0\r\n\r\n0\r\n4\r\n0\r\n0\r\n1\r\n");
}

TEST(SaveSettings, WhatWasSavedReadsBackTheSame)
{
    TempDir home;
    const struct
    {
        bool wholeLines;
        std::string outputDir;
        bool dropBadLines;
        PictureSettings picture;
    } rows[] = {{false, "", false, {}},
                {true, "", false, {}},
                {false, "/data/out/", false, {}},
                {true, "/data/out/", false, {}},
                {true, "", true, {}},
                {true, "/data/out/", true, {}},
                {false, "", true, {}},
                {false, "", false, {3, false}},
                {true, "/data/out/", false, {0, true}},
                {false, "", false, {5, true}},
                {false, "", false, {.northUp = true}},
                {true, "", false, {.channel = 2, .coastlines = true}},
                {false, "/data/out/", true, {0, true, true, true}}};
    for (const auto& [wholeLines, outputDir, dropBadLines, picture] : rows) {
        SCOPED_TRACE(outputDir + (wholeLines ? " whole lines" : "") +
                     (dropBadLines ? " dropping bad lines" : "") + " " + PictureText(picture));
        SaveSettings(home.Path(), home.Path(), {-3, 40, 610, 512}, wholeLines, outputDir,
                     dropBadLines, picture);
        RecordingTarget target;
        ReadSettings(home.Path(), target);
        const std::vector<std::string> expected = {"WorkDir " + home.Path(),
                                                   "FileList " + home.Path(),
                                                   "Top -3",
                                                   "Left 40",
                                                   "Width 610",
                                                   "Height 512",
                                                   wholeLines ? "WholeLines on" : "WholeLines off",
                                                   "OutputDir " + outputDir,
                                                   dropBadLines ? "DropBadLines on"
                                                                : "DropBadLines off",
                                                   PictureText(picture)};
        EXPECT_EQ(target.calls, expected);
    }
}

// The settings are saved at every pick, mostly as they were: a file that already holds what
// would be written is left as it is (no new file, no sync), any other is replaced.
TEST(SaveSettings, AFileThatHoldsTheSameSettingsIsLeftAsItIs)
{
    TempDir home;
    const std::string path = home.File("tolvane.cfg");
    const auto inode = [&path] {
        struct stat info
        {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0);
        return info.st_ino;
    };
    SaveSettings(home.Path(), "/a/", {1, 2, 3, 4});
    const std::string saved = ReadWholeFile(path);
    const ino_t first = inode();
    SaveSettings(home.Path(), "/a/", {1, 2, 3, 4});
    EXPECT_EQ(inode(), first);
    EXPECT_EQ(ReadWholeFile(path), saved);

    const struct
    {
        const char* name;
        std::string before; ///< what the file holds before the save
    } rows[] = {
        {"the same size, another folder", "/b/\r\n1\r\n2\r\n3\r\n4\r\n"},
        {"the same settings and more", saved + "1\r\n"},
        {"the same settings cut short", saved.substr(0, saved.size() - 2)},
        {"an empty file", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteWholeFile(path, row.before);
        SaveSettings(home.Path(), "/a/", {1, 2, 3, 4});
        EXPECT_EQ(ReadWholeFile(path), saved);
    }
    std::filesystem::remove(path);
    SaveSettings(home.Path(), "/a/", {1, 2, 3, 4});
    EXPECT_EQ(ReadWholeFile(path), saved);
}

TEST(SaveSettings, ASymlinkedFileStaysALinkAndWhatItLeadsToTakesTheSettings)
{
    const struct
    {
        const char* name;
        const char* link;     ///< what tolvane.cfg points to
        const char* chainEnd; ///< the second link's target, for a chain of two
        const char* written;  ///< the file that must hold the settings, under the test's folder
    } rows[] = {
        {"relative link", "real/settings.cfg", nullptr, "real/settings.cfg"},
        {"link to a file not made yet", "real/new.cfg", nullptr, "real/new.cfg"},
        {"chain of two links", "real/middle.cfg", "settings.cfg", "real/settings.cfg"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir top;
        std::filesystem::create_directories(top.File("home"));
        std::filesystem::create_directories(top.File("real"));
        WriteWholeFile(top.File("real/settings.cfg"), "old\r\n");
        if (row.chainEnd != nullptr) {
            std::filesystem::create_symlink(row.chainEnd, top.File("real/middle.cfg"));
        }
        std::filesystem::create_symlink(std::string("../") + row.link,
                                        top.File("home/tolvane.cfg"));

        SaveSettings(top.File("home/"), "/data/gac/", {1, 2, 800, 400});

        EXPECT_TRUE(std::filesystem::is_symlink(top.File("home/tolvane.cfg")));
        EXPECT_EQ(ReadWholeFile(top.File(row.written)), "/data/gac/\r\n1\r\n2\r\n800\r\n400\r\n");
        EXPECT_EQ(ReadWholeFile(top.File("home/tolvane.cfg")),
                  ReadWholeFile(top.File(row.written)));
        if (row.chainEnd != nullptr) {
            EXPECT_TRUE(std::filesystem::is_symlink(top.File("real/middle.cfg")));
        }
    }
}

TEST(SaveSettings, FailedSaveKeepsThePreviousFileWhole)
{
    TempDir home;
    const std::string previous = "/data/\r\n1\r\n2\r\n610\r\n480\r\n";
    WriteWholeFile(home.File("tolvane.cfg"), previous);

    const std::string outcome = testsupport::RunWithFileSizeLimit(10, [&] {
        try {
            SaveSettings(home.Path(), "/a/much/longer/directory/than/ten/bytes/", {1, 2, 3, 4});
            return std::string("saved");
        } catch (const gac::IoError& error) {
            return std::string(error.what());
        }
    });
    EXPECT_EQ(outcome, "Disk full");
    EXPECT_EQ(ReadWholeFile(home.File("tolvane.cfg")), previous);

    testsupport::InjectFault({gac::FileAction::Open, EACCES});
    testsupport::ExpectErrorWithCode<gac::IoError>(
        [&] {
            SaveSettings(home.Path(), "/b/", {1, 2, 3, 4});
        },
        5, "File access denied");
    EXPECT_EQ(ReadWholeFile(home.File("tolvane.cfg")), previous);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(SaveSettings, FileThatMayNotBeWrittenIsRefusedAndKept)
{
    TempDir home;
    ASSERT_EQ(::chmod(home.Path().c_str(), 0777), 0);
    const std::string path = home.File("tolvane.cfg");
    const std::string previous = "/data/\r\n1\r\n2\r\n610\r\n480\r\n";
    WriteWholeFile(path, previous);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // Run by a user whom the mode really refuses writing, unlike root.
    const std::string outcome = testsupport::RunAsUnprivilegedUser([&] {
        try {
            SaveSettings(home.Path(), "/b/", {1, 2, 3, 4});
            return std::string("saved");
        } catch (const gac::IoError& error) {
            return std::string(error.what());
        }
    });
    EXPECT_EQ(outcome, "File access denied");
    EXPECT_EQ(ReadWholeFile(path), previous);
}

TEST(SaveSettings, RefusesAPipeOfThatNameAsReadingDoesWithoutWaiting)
{
    TempDir home;
    const std::string path = home.File("tolvane.cfg");
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    // No reader holds the pipe open: an open for writing would fail rather than wait.
    testsupport::ExpectErrorWithCode<gac::IoError>(
        [&] {
            SaveSettings(home.Path(), "/b/", {1, 2, 3, 4});
        },
        5, "File access denied");
    struct stat info
    {};
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST(SaveSettings, FileIsOnTheDiskBeforeItReplacesTheOldOne)
{
    TempDir home;
    const std::string previous = "/data/\r\n1\r\n2\r\n610\r\n480\r\n";
    WriteWholeFile(home.File("tolvane.cfg"), previous);
    testsupport::InjectFault({gac::FileAction::Sync, EIO});
    testsupport::ExpectErrorWithCode<gac::IoError>(
        [&] {
            SaveSettings(home.Path(), "/b/", {1, 2, 3, 4});
        },
        5, "I/O error 5");
    testsupport::InjectFault({gac::FileAction::Sync, 0});
    EXPECT_EQ(ReadWholeFile(home.File("tolvane.cfg")), previous);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace
} // namespace app
