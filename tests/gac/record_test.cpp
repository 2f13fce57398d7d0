#include "fixtures/gacwriter.h"
#include "gac/record.h"
#include "gac/recordbatch.h"
#include "gac/recordcopier.h"
#include "tests/gac/progressrecorder.h"
#include "tests/support/childprocess.h"
#include "tests/support/expecterror.h"
#include "tests/support/faultinjection.h"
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

TEST(RecordFile, ReadsCountsAndCopiesRecordsPastFourGibibytesFromTheirOwnPlace)
{
    TempDir dir;
    const std::string path = dir.File("huge.gac");
    fixtures::WriteGacFile(path, "HEADER", fixtures::Pass(1, 3));
    // Record 932067 runs across the 4 GiB mark; those after it lie wholly beyond. Records in
    // between are holes that read as zeros, and so is whatever a wrapped offset would reach.
    constexpr std::int32_t kAcross = 932'067;
    ASSERT_LT(std::int64_t{kAcross} * kRecordSize, std::int64_t{1} << 32);
    ASSERT_GT(std::int64_t{kAcross + 1} * kRecordSize, std::int64_t{1} << 32);
    constexpr std::int32_t kLast = kAcross + 3;
    for (std::int32_t n = kAcross; n <= kLast; ++n) {
        fixtures::WriteRecordAt(path, n, static_cast<std::uint16_t>(n - kAcross + 500));
    }
    RecordFile file(path);
    EXPECT_EQ(file.RecordCount(), kLast + 1);
    EXPECT_EQ(CountRecords(path), kLast + 1);

    Record record{};
    file.Read(kLast, record);
    EXPECT_TRUE(std::string(reinterpret_cast<const char*>(record.data()), record.size()) ==
                fixtures::RecordBytes(kLast, 503));

    // As the continuity check reads them: in a batch.
    RecordBatch batch(8);
    ASSERT_EQ(batch.Read(file, kAcross - 1, 8), 5);
    const std::vector<std::uint16_t> lines = {ScanLineNumber(batch[0]), ScanLineNumber(batch[1]),
                                              ScanLineNumber(batch[2]), ScanLineNumber(batch[3]),
                                              ScanLineNumber(batch[4])};
    EXPECT_EQ(lines, (std::vector<std::uint16_t>{0, 500, 501, 502, 503}));

    // As the copier copies them.
    const std::string output = dir.File("out.gac");
    gactest::ProgressRecorder progress;
    CopyRecords(path, kAcross, kLast + 1, output, progress);
    file.Read(0, record);
    std::string expected(reinterpret_cast<const char*>(record.data()), record.size());
    for (std::int32_t n = kAcross; n <= kLast; ++n) {
        expected += fixtures::RecordBytes(n, static_cast<std::uint16_t>(n - kAcross + 500));
    }
    EXPECT_TRUE(testsupport::ReadWholeFile(output) == expected);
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

TEST(RecordFile, OpensScansAndCopiesAFileThatMayOnlyBeRead)
{
    TempDir dir;
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
    const std::string path = dir.File("readonly.gac");
    fixtures::WriteGacFile(path, "HEADER", {1, 2});
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    // Run by a user whom the mode really refuses writing, unlike root.
    const std::string outcome = testsupport::RunAsUnprivilegedUser([&] {
        gactest::ProgressRecorder progress;
        CopyRecords(path, 1, 3, dir.File("out.gac"), progress);
        RecordBatch batch(2);
        return std::to_string(CountRecords(path)) + " records, " +
               std::to_string(batch.Read(RecordFile(path), 1, 2)) + " scanned, " +
               std::to_string(testsupport::ReadWholeFile(dir.File("out.gac")).size()) +
               " bytes copied";
    });
    EXPECT_EQ(outcome, "3 records, 2 scanned, 13824 bytes copied");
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
        testsupport::InjectFault({row.action, row.osError});
        ExpectErrorWithCode<IoError>(
            [&] {
                RecordFile file(path);
                Record record{};
                file.Read(1, record);
            },
            row.code, row.message);
        testsupport::InjectFault({row.action, 0});
    }
}

} // namespace
} // namespace gac
