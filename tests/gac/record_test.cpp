#include "fixtures/gacwriter.h"
#include "gac/record.h"
#include "tests/support/expecterror.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gac {
namespace {

using testsupport::ExpectErrorWithCode;
using testsupport::TempDir;

TEST(RecordCount, IsTheSizeInWholeRecords)
{
    TempDir dir;
    const struct
    {
        const char* name;
        std::size_t size;
        std::int32_t records;
    } rows[] = {
        {"empty", 0, 0},
        {"one byte short of a record", 4607, 0},
        {"exactly one record", 4608, 1},
        {"three records and a piece", 3 * 4608 + 100, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = dir.File(row.name);
        testsupport::WriteWholeFile(path, std::string(row.size, 'x'));
        EXPECT_EQ(CountRecords(path), row.records);
    }
}

TEST(RecordCount, CountsFilesOfFourGibibytesAndMore)
{
    TempDir dir;
    const std::string path = dir.File("huge.gac");
    const std::int64_t size = 5LL * 1024 * 1024 * 1024 + 123;
    const int handle = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(handle, 0);
    ASSERT_EQ(::ftruncate(handle, size), 0); // sparse: no real disk space is used
    ::close(handle);
    EXPECT_EQ(CountRecords(path), size / 4608);

    // A record beyond the 4 GiB mark is read from its own place, not from a wrapped one.
    RecordFile file(path);
    Record record{};
    record.fill(std::byte{0xAA});
    file.Read(static_cast<std::int32_t>(size / 4608 - 1), record);
    EXPECT_EQ(record[0], std::byte{0});
}

TEST(RecordFile, ReadsRecordsAndRefusesThoseBeyondTheEnd)
{
    TempDir dir;
    const std::string path = dir.File("pass.gac");
    fixtures::WriteGacFile(path, "HEADER", {7, 8, 9}, 100);
    RecordFile file(path);
    ASSERT_EQ(file.RecordCount(), 4);

    Record record{};
    file.Read(2, record);
    EXPECT_EQ(ScanLineNumber(record), 8);
    EXPECT_EQ(record[0], fixtures::FillByte(2, 0));
    EXPECT_EQ(record[4607], fixtures::FillByte(2, 4607));

    for (const std::int32_t beyond : {4, 5, -1}) {
        SCOPED_TRACE(beyond);
        ExpectErrorWithCode<IoError>([&] { file.Read(beyond, record); }, 100,
                                     "Read beyond end of file");
    }
}

TEST(RecordFile, OpensAFileThatMayOnlyBeRead)
{
    TempDir dir;
    const std::string path = dir.File("readonly.gac");
    fixtures::WriteGacFile(path, "HEADER", {1, 2});
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_EQ(CountRecords(path), 3);
}

TEST(ScanLineNumber, IsBigEndianAtBytes512And513)
{
    const struct
    {
        std::uint8_t high;
        std::uint8_t low;
        std::uint16_t number;
    } rows[] = {{1, 2, 258}, {255, 255, 65535}, {0, 0, 0}, {0, 1, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.number);
        Record record{};
        record[512] = std::byte{row.high};
        record[513] = std::byte{row.low};
        EXPECT_EQ(ScanLineNumber(record), row.number);
    }
}

TEST(RecordFile, OpeningFailsWithTheCauseOfTheFailure)
{
    TempDir dir;
    ExpectErrorWithCode<IoError>([&] { RecordFile file(dir.File("missing.gac")); }, 2,
                                 "File not found");
    ExpectErrorWithCode<IoError>([&] { RecordFile file(dir.File("nowhere/missing.gac")); }, 3,
                                 "Invalid filename");
    ExpectErrorWithCode<IoError>([&] { RecordFile file(dir.Path()); }, 5, "File access denied");
}

TEST(RecordFile, FaultsTheMachineCannotMakeRealReachTheUserUnderTheirOwnNames)
{
    TempDir dir;
    const std::string path = dir.File("pass.gac");
    fixtures::WriteGacFile(path, "HEADER", {1, 2});
    const struct
    {
        const char* name;
        FileAction action;
        int osError;
        int code;
        const char* message;
    } rows[] = {
        {"no rights", FileAction::Open, EACCES, 5, "File access denied"},
        {"out of handles", FileAction::Open, EMFILE, 4, "Too many open files"},
        {"held elsewhere", FileAction::Open, EBUSY, 32, "I/O error 32"},
        {"device error on read", FileAction::Read, EIO, 5, "I/O error 5"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        testing::InjectFault({row.action, row.osError});
        ExpectErrorWithCode<IoError>(
            [&] {
                RecordFile file(path);
                Record record{};
                file.Read(1, record);
            },
            row.code, row.message);
        testing::InjectFault({row.action, 0});
    }
}

} // namespace
} // namespace gac
