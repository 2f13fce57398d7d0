#include "gac/ioerror.h"
#include "gac/replacementfile.h"
#include "tests/support/childprocess.h"
#include "tests/support/expecterror.h"
#include "tests/support/faultinjection.h"
#include "tests/support/outputfiles.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace gac {
namespace {

using testsupport::ExpectErrorWithCode;
using testsupport::FilesIn;
using testsupport::ReadWholeFile;
using testsupport::TempDir;

std::span<const std::byte> Bytes(const std::string& text)
{
    return std::as_bytes(std::span(text));
}

TEST(ReplacementFile, TakesTheTargetsPlaceOnlyWhenCommitted)
{
    TempDir dir;
    const std::string target = dir.File("out.gac");
    testsupport::WriteWholeFile(target, "old");
    {
        ReplacementFile file(target);
        file.Append(Bytes("new content"));
        EXPECT_EQ(ReadWholeFile(target), "old");
        file.Commit();
    }
    EXPECT_EQ(ReadWholeFile(target), "new content");
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"out.gac"});
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::owner_read,
              std::filesystem::perms::owner_read);
}

TEST(ReplacementFile, AbandonedFileLeavesTheOldOneAndNoTemporary)
{
    TempDir dir;
    const std::string target = dir.File("out.gac");
    testsupport::WriteWholeFile(target, "old");
    {
        ReplacementFile file(target);
        file.Append(Bytes("half"));
    }
    EXPECT_EQ(ReadWholeFile(target), "old");
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"out.gac"});
}

TEST(ReplacementFile, MissingDirectoryIsAnInvalidFilenameThatNamesTheTarget)
{
    TempDir dir;
    ExpectErrorWithCode<gac::OutputError>([&] { ReplacementFile file(dir.File("gone/out.gac")); },
                                          3, "Invalid filename");
    try {
        ReplacementFile file(dir.File("gone/out.gac"));
    } catch (const gac::OutputError& error) {
        EXPECT_EQ(error.Path(), dir.File("gone/out.gac"));
    }
}

TEST(ReplacementFile, RealShortWriteIsDiskFullAndKeepsTheOldFile)
{
    TempDir dir;
    const std::string target = dir.File("out.gac");
    testsupport::WriteWholeFile(target, "old");
    const std::string outcome = testsupport::RunWithFileSizeLimit(6000, [&] {
        try {
            ReplacementFile file(target);
            const std::string block(4608, 'r');
            file.Append(Bytes(block));
            file.Append(Bytes(block));
            file.Commit();
            return std::string("no error");
        } catch (const IoError& error) {
            return std::to_string(error.Code()) + " " + error.what();
        }
    });
    EXPECT_EQ(outcome, "101 Disk full");
    EXPECT_EQ(ReadWholeFile(target), "old");
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"out.gac"});
}

TEST(ReplacementFile, InjectedFaultsEndTheWriteWithTheirCause)
{
    TempDir dir;
    const std::string target = dir.File("out.gac");
    const struct
    {
        const char* name;
        FileAction action;
        int osError;
        int code;
        const char* message;
    } rows[] = {
        {"directory may not be written", FileAction::Open, EACCES, 5, "File access denied"},
        {"no space", FileAction::Write, ENOSPC, 101, "Disk full"},
        {"quota", FileAction::Write, EDQUOT, 101, "Disk full"},
        {"device error", FileAction::Write, EIO, 5, "I/O error 5"},
        {"target is held", FileAction::Rename, EBUSY, 32, "I/O error 32"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::WriteWholeFile(target, "old");
        testsupport::InjectFault({row.action, row.osError});
        // Each is an output's error, which a front end reports against the output.
        ExpectErrorWithCode<gac::OutputError>(
            [&] {
                ReplacementFile file(target);
                file.Append(Bytes("new"));
                file.Commit();
            },
            row.code, row.message);
        testsupport::InjectFault({row.action, 0});
        EXPECT_EQ(ReadWholeFile(target), "old");
        EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"out.gac"});
    }
}

/// The ways a replacement is made: without a name until it is complete, or, where the file
/// system refuses such files, under a hidden name of its own.
struct Making
{
    const char* name;
    testsupport::InjectedFault fault;
};

// The first open asks whether an existing target may be written; the second makes the file.
constexpr Making kMakings[] = {
    {"without a name", {FileAction::Open, 0}},
    {"named, no unnamed files on this file system", {FileAction::Open, EOPNOTSUPP, 1}},
    {"named, no unnamed files on this system", {FileAction::Open, EISDIR, 1}},
};

TEST(ReplacementFile, AnyNameTheDirectoryTakesCanBeATargetHoweverTheFileIsMade)
{
    TempDir dir;
    for (const Making& making : kMakings) {
        for (const std::size_t length : {1, 8, 254, 255}) {
            SCOPED_TRACE(std::string(making.name) + ", name length " + std::to_string(length));
            const std::string name(length, 'n');
            const std::string target = dir.File(name);
            testsupport::WriteWholeFile(target, "old");
            testsupport::InjectFault(making.fault);
            {
                ReplacementFile file(target);
                testsupport::InjectFault({FileAction::Open, 0});
                file.Append(Bytes("new"));
                // Until it is complete the new file is at most a short hidden name.
                for (const std::string& present : FilesIn(dir)) {
                    EXPECT_TRUE(present == name || present.size() == 15) << present;
                }
                file.Commit();
            }
            EXPECT_EQ(ReadWholeFile(target), "new");
            EXPECT_EQ(FilesIn(dir), std::vector<std::string>{name});
            std::filesystem::remove(target);
        }
    }
}

TEST(ReplacementFile, FailureToNameOrToPlaceTheFileLeavesNoName)
{
    TempDir dir;
    const std::string target = dir.File("out.gac");
    // Made without a name, the file is first given a hidden one, then renamed to the target.
    for (const int callsBefore : {0, 1}) {
        SCOPED_TRACE(callsBefore == 0 ? "naming fails" : "renaming fails");
        testsupport::WriteWholeFile(target, "old");
        testsupport::InjectFault({FileAction::Rename, EBUSY, callsBefore});
        ExpectErrorWithCode<IoError>(
            [&] {
                ReplacementFile file(target);
                file.Append(Bytes("new"));
                file.Commit();
            },
            32, "I/O error 32");
        testsupport::InjectFault({FileAction::Rename, 0});
        EXPECT_EQ(ReadWholeFile(target), "old");
        EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"out.gac"});
    }
}

TEST(ReplacementFile, MadeWithoutANameItHasNoneUntilCommitted)
{
    TempDir dir;
    const std::string target = dir.File("out.gac");
    ReplacementFile file(target);
    file.Append(Bytes("new"));
    EXPECT_TRUE(FilesIn(dir).empty());
    file.Commit();
    EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"out.gac"});
}

TEST(ReplacementFile, TargetThatMayNotBeWrittenIsRefusedAndKept)
{
    TempDir dir;
    // Open to the unprivileged user who writes, so that only the target's own mode counts.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const std::string target = dir.File("out.gac");
    const struct
    {
        const char* name;
        mode_t mode;
        const char* outcome;
        const char* content;
    } rows[] = {
        {"read-only", 0444, "5 File access denied", "old"},
        {"writable", 0666, "replaced", "new"},
    };
    for (const Making& making : kMakings) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(making.name) + ", " + row.name);
            testsupport::WriteWholeFile(target, "old");
            ASSERT_EQ(::chmod(target.c_str(), row.mode), 0);
            const std::string outcome = testsupport::RunAsUnprivilegedUser([&] {
                try {
                    testsupport::InjectFault(making.fault);
                    ReplacementFile file(target);
                    file.Append(Bytes("new"));
                    file.Commit();
                    return std::string("replaced");
                } catch (const IoError& error) {
                    return std::to_string(error.Code()) + " " + error.what();
                }
            });
            EXPECT_EQ(outcome, row.outcome);
            EXPECT_EQ(ReadWholeFile(target), row.content);
            EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"out.gac"});
        }
    }
}

TEST(ReplacementFile, SyncedCommitPutsTheFileOnTheDiskBeforeItTakesThePlace)
{
    TempDir dir;
    const std::string target = dir.File("out.gac");
    const struct
    {
        const char* name;
        Durability durability;
        int osError;
        const char* outcome;
    } rows[] = {
        {"synced", Durability::Synced, 0, "new"},
        {"sync fails on the device", Durability::Synced, EIO, "I/O error 5"},
        {"sync finds no space", Durability::Synced, ENOSPC, "Disk full"},
        {"cached: no sync asked", Durability::Cached, EIO, "new"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testsupport::WriteWholeFile(target, "old");
        testsupport::InjectFault({FileAction::Sync, row.osError});
        std::string outcome;
        try {
            ReplacementFile file(target);
            file.Append(Bytes("new"));
            file.Commit(row.durability);
            outcome = ReadWholeFile(target);
        } catch (const IoError& error) {
            outcome = error.what();
            EXPECT_EQ(ReadWholeFile(target), "old");
        }
        testsupport::InjectFault({FileAction::Sync, 0});
        EXPECT_EQ(outcome, row.outcome);
        EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"out.gac"});
    }
}

} // namespace
} // namespace gac
