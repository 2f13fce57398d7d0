/*
 * Checks how OsFile copies a range of one file into another and which paths it refuses to open.
 * The copies run through AppendRange, which opens the source, fills a replacement and then puts
 * that in place under the target name. AppendFrom has two ways to move bytes, a copy by the system
 * and its own reading and writing; injected faults force the second way or make the append fail.
 */
#include "gac/osfile.h"
#include "tests/support/childprocess.h"
#include "tests/support/expecterror.h"
#include "tests/support/faultinjection.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace gac {
namespace {

using testsupport::ExpectErrorWithCode;
using testsupport::ReadWholeFile;
using testsupport::TempDir;

/// 300 kB of bytes that differ from their neighbours, more than one piece of a copy by
/// reading and writing.
std::string SourceBytes()
{
    std::string bytes(300'000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Neighbours differ by 7 or 8, modulo 256, and the second term shifts the pattern, which
        // would otherwise repeat after 256 bytes: byte 0 is 0, byte 256 is 1. Data copied from a
        // wrong offset thus shows up.
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFFU);
    }
    return bytes;
}

/// Appends a range of `source` to a new file at `target` and returns the count appended.
std::size_t AppendRange(const std::string& source, const std::string& target, std::int64_t offset,
                        std::size_t size)
{
    const OsFile from = OsFile::OpenForReading(source);
    OsFile to = OsFile::CreateReplacement(target);
    const std::size_t appended = to.AppendFrom(from, offset, size);
    // Reached only if the append did not throw, so a failed copy is not put in place here.
    to.PutInPlace(target, Durability::Cached);
    return appended;
}

TEST(OsFileAppendFrom, AppendsTheRangeThatIsThereWhetherTheSystemCopiesOrNot)
{
    TempDir dir;
    const std::string source = dir.File("source");
    const std::string bytes = SourceBytes();
    testsupport::WriteWholeFile(source, bytes);
    const struct
    {
        const char* name;
        std::int64_t offset;
        std::size_t size;
        std::size_t appended;
    } rows[] = {
        {"the whole file", 0, 300'000, 300'000},
        {"a range inside", 4608, 9216, 9216},
        {"a range running past the end", 290'000, 20'000, 10'000},
        {"from the end on", 300'000, 4608, 0},
        {"from beyond the end", 400'000, 4608, 0},
        {"nothing asked", 100, 0, 0},
    };
    // EXDEV, ENOSYS and the like say only that the system cannot copy between these files.
    for (const int cannotCopy : {0, EXDEV, ENOSYS, EOPNOTSUPP, EINVAL}) {
        // 0 injects nothing and lets the system copy; with the other values the same bytes must
        // arrive through reading and writing.
        for (const auto& row : rows) {
            SCOPED_TRACE(std::string(row.name) + ", system copy refused with " +
                         std::to_string(cannotCopy));
            testsupport::InjectFault({FileAction::Copy, cannotCopy});
            const std::string target = dir.File("target");
            EXPECT_EQ(AppendRange(source, target, row.offset, row.size), row.appended);
            testsupport::InjectFault({FileAction::Copy, 0});
            const auto offset = static_cast<std::size_t>(row.offset);
            // The check on the offset is needed because substr throws when asked to start beyond
            // the end, as with 400,000 in a text of 300,000.
            EXPECT_TRUE(ReadWholeFile(target) ==
                        (offset < bytes.size() ? bytes.substr(offset, row.appended) : ""));
        }
    }
}

TEST(OsFileAppendFrom, AppendsAFileFromAnotherFileSystemThatShowsNoSize)
{
    TempDir dir;
    // Files under /proc show a size of 0 and are filled in as they are read.
    const std::string source = "/proc/self/cmdline";
    std::ifstream in(source, std::ios::binary);
    const std::string expected{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    // Without this an empty source would let the test pass with nothing copied.
    ASSERT_FALSE(expected.empty());
    const std::string target = dir.File("target");
    EXPECT_EQ(AppendRange(source, target, 0, 65536), expected.size());
    EXPECT_EQ(ReadWholeFile(target), expected);
}

TEST(OsFileAppendFrom, FailuresOnTheWayEndItWithTheirCause)
{
    TempDir dir;
    const std::string source = dir.File("source");
    testsupport::WriteWholeFile(source, SourceBytes());
    const struct
    {
        const char* name;
        testsupport::InjectedFault fault;
        int code;
        const char* message;
    } rows[] = {
        {"device error while the system copies", {FileAction::Copy, EIO}, 5, "I/O error 5"},
        {"no space while the system copies", {FileAction::Copy, ENOSPC}, 101, "Disk full"},
        {"quota while the system copies", {FileAction::Copy, EDQUOT}, 101, "Disk full"},
        {"the copy's reading fails", {FileAction::Read, EIO}, 5, "I/O error 5"},
        {"the copy's writing fails", {FileAction::Write, ENOSPC}, 101, "Disk full"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A copy fault such as EIO is a real failure, unlike the refusals above: it must end the
        // append instead of leading to a second try by reading and writing.
        testsupport::InjectFault(row.fault);
        ExpectErrorWithCode<IoError>([&] { AppendRange(source, dir.File("target"), 0, 9216); },
                                     row.code, row.message);
        testsupport::InjectFault({row.fault.action, 0});
    }
}

TEST(OsFileAppendFrom, RealShortWriteIsDiskFull)
{
    TempDir dir;
    const std::string source = dir.File("source");
    testsupport::WriteWholeFile(source, SourceBytes());
    // Here a real limit does the work: 20,000 bytes are asked for, but the file may grow only to
    // 10,000.
    const std::string outcome = testsupport::RunWithFileSizeLimit(10'000, [&] {
        try {
            AppendRange(source, dir.File("target"), 0, 20'000);
            // Made a string because both returns of the lambda must have the same type.
            return std::string("no error");
        } catch (const IoError& error) {
            return std::to_string(error.Code()) + " " + error.what();
        }
    });
    EXPECT_EQ(outcome, "101 Disk full");
}

TEST(OsFileOpenForReading, RefusesWhatIsNoRegularFileWithoutWaiting)
{
    TempDir dir;
    const std::string pipe = dir.File("pipe.gac");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // A pipe without a writer would keep an open that waits for one from ever returning.
    for (const std::string& path : {pipe, std::string("/dev/null"), dir.Path()}) {
        SCOPED_TRACE(path);
        // On Linux a plain open for reading succeeds on a directory and on /dev/null, so the
        // refusal must come from looking at the kind of file.
        ExpectErrorWithCode<IoError>([&] { OsFile::OpenForReading(path); }, 5,
                                     "File access denied");
    }
}

} // namespace
} // namespace gac
