#include "gac/replacementfile.h"
#include "tests/support/childprocess.h"
#include "tests/support/expecterror.h"
#include "tests/support/outputfiles.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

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

TEST(ReplacementFile, MissingDirectoryIsAnInvalidFilename)
{
    TempDir dir;
    ExpectErrorWithCode<IoError>([&] { ReplacementFile file(dir.File("gone/out.gac")); }, 3,
                                 "Invalid filename");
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
        testing::InjectFault({row.action, row.osError});
        ExpectErrorWithCode<IoError>(
            [&] {
                ReplacementFile file(target);
                file.Append(Bytes("new"));
                file.Commit();
            },
            row.code, row.message);
        testing::InjectFault({row.action, 0});
        EXPECT_EQ(ReadWholeFile(target), "old");
        EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"out.gac"});
    }
}

} // namespace
} // namespace gac
