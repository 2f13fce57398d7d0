#include "fixtures/gacwriter.h"
#include "gac/osfile.h"
#include "gac/outputname.h"
#include "gac/recordbatch.h"
#include "gac/recordcopier.h"
#include "tests/gac/progressrecorder.h"
#include "tests/support/childprocess.h"
#include "tests/support/expecterror.h"
#include "tests/support/faultinjection.h"
#include "tests/support/outputfiles.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace gac {
namespace {

using gactest::ProgressRecorder;
using testsupport::ExpectedCopy;
using testsupport::ExpectErrorWithCode;
using testsupport::FilesIn;
using testsupport::ReadWholeFile;
using testsupport::TempDir;
using testsupport::WriteWholeFile;
using Log = std::vector<std::string>;
using Names = std::vector<std::string>;

/// What a copy of `span` records reports: 0, then each record's share and a chance for
/// events, then 0 once the output is in place (or, for a failed copy, only the first
/// `reached` records' reports).
Log ExpectedProgress(std::int64_t span, std::int64_t reached, bool completed)
{
    Log log{"progress 0"};
    for (std::int64_t k = 1; k <= reached; ++k) {
        log.push_back("progress " + std::to_string(100 * k / span));
        log.emplace_back("events");
    }
    if (completed) {
        log.emplace_back("progress 0");
    }
    return log;
}

/// Spans and runs of records that cover every place a record can take in the first few
/// batches: before, at and after each batch's end.
constexpr std::int32_t kEveryPlace = 3 * kRecordsPerBatch + 5;

/// A file of record 0 and records 1 to 10, with a trailing piece that is no record.
std::string WriteInput(const TempDir& dir)
{
    std::string path = dir.File("in.gac");
    fixtures::WriteGacFile(path, "HEADER", fixtures::Pass(1, 10), 100);
    return path;
}

TEST(CopyRecords, WritesRecordZeroThenTheChosenRecordsByteForByte)
{
    TempDir dir;
    const std::string input = WriteInput(dir);
    const std::string inputBytes = ReadWholeFile(input);
    const struct
    {
        const char* name;
        std::int32_t first;
        std::int32_t end;
        std::size_t records;
    } rows[] = {
        {"a run in the middle", 3, 7, 5},
        {"up to the last record", 4, 11, 8},
        {"record 0 as the first to copy", 0, 2, 3},
        {"empty span", 5, 5, 1},
        {"end before first", 6, 2, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string output = dir.File("out.gac");
        ProgressRecorder progress;
        CopyRecords(input, row.first, row.end, output, progress);
        const std::string written = ReadWholeFile(output);
        EXPECT_EQ(written.size(), row.records * 4608);
        EXPECT_EQ(written, ExpectedCopy(inputBytes, row.first, row.end));
        EXPECT_EQ(FilesIn(dir), (Names{"in.gac", "out.gac"}));
    }
}

TEST(CopyRecords, ReportsTruncatedProgressAndEventsAfterEveryRecordThenZero)
{
    TempDir dir;
    const std::string input = WriteInput(dir);
    const struct
    {
        const char* name;
        std::int32_t first;
        std::int32_t end;
        Log log;
    } rows[] = {
        {"three records",
         2,
         5,
         {"progress 0", "progress 33", "events", "progress 66", "events", "progress 100", "events",
          "progress 0"}},
        {"empty span", 5, 5, {"progress 0", "progress 0"}},
        {"end before first", 5, 1, {"progress 0", "progress 0"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ProgressRecorder progress;
        CopyRecords(input, row.first, row.end, dir.File("out.gac"), progress);
        EXPECT_EQ(progress.log, row.log);
    }
}

TEST(CopyRecords, CopiesSpansSmallerThanEqualToAndLargerThanABatchByteForByte)
{
    TempDir dir;
    const std::string input = dir.File("in.gac");
    fixtures::WriteGacFile(input, "HEADER", fixtures::Pass(1, kEveryPlace + 10), 100);
    const std::string inputBytes = ReadWholeFile(input);
    const std::string output = dir.File("out.gac");
    for (std::int32_t span = 0; span <= kEveryPlace; ++span) {
        SCOPED_TRACE(span);
        ProgressRecorder progress;
        CopyRecords(input, 7, 7 + span, output, progress);
        EXPECT_TRUE(ReadWholeFile(output) == ExpectedCopy(inputBytes, 7, 7 + span));
        EXPECT_EQ(progress.log, ExpectedProgress(span, span, true));
    }
    EXPECT_EQ(FilesIn(dir), (Names{"in.gac", "out.gac"}));
}

TEST(CopyRecords, RecordBeyondTheEndFailsWhenReachedWhereverItFallsInABatch)
{
    const struct
    {
        const char* name;
        std::size_t trailingBytes;
    } inputs[] = {
        {"the input ends at a record's end", 0},
        {"the input ends in a piece of a record", 100},
    };
    for (const auto& kind : inputs) {
        TempDir dir;
        const std::string input = dir.File("in.gac");
        const std::int32_t records = kEveryPlace + 1;
        fixtures::WriteGacFile(input, "HEADER", fixtures::Pass(1, records - 1), kind.trailingBytes);
        const std::string output = dir.File("out.gac");
        WriteWholeFile(output, "older output");
        // The copy reaches record `records`, the first that is not whole, after `reached` records.
        for (std::int32_t reached = 0; reached < records; ++reached) {
            SCOPED_TRACE(std::string(kind.name) +
                         ", records before it: " + std::to_string(reached));
            ProgressRecorder progress;
            ExpectErrorWithCode<IoError>(
                [&] { CopyRecords(input, records - reached, records + 2, output, progress); }, 100,
                "Read beyond end of file");
            EXPECT_EQ(progress.log, ExpectedProgress(reached + 2, reached, false));
            EXPECT_EQ(ReadWholeFile(output), "older output");
            EXPECT_EQ(FilesIn(dir), (Names{"in.gac", "out.gac"}));
        }
    }
}

TEST(CopyRecords, WhereTheSystemCannotCopyBetweenTheFilesItReadsAndWrites)
{
    TempDir dir;
    const std::string input = dir.File("in.gac");
    fixtures::WriteGacFile(input, "HEADER", fixtures::Pass(1, kEveryPlace), 100);
    const std::string inputBytes = ReadWholeFile(input);
    const std::string output = dir.File("out.gac");
    const struct
    {
        const char* name;
        int osError;
    } causes[] = {
        {"another file system", EXDEV},
        {"no such call", ENOSYS},
        {"not for these files", EOPNOTSUPP},
        {"not for these files either", EINVAL},
    };
    for (const auto& cause : causes) {
        // Refused for record 0, for the first batch of records, or for a later batch.
        for (const int callsBefore : {0, 1, 4, 7}) {
            SCOPED_TRACE(std::string(cause.name) +
                         ", calls before: " + std::to_string(callsBefore));
            ProgressRecorder progress;
            testsupport::InjectFault({FileAction::Copy, cause.osError, callsBefore});
            CopyRecords(input, 2, kEveryPlace, output, progress);
            testsupport::InjectFault({FileAction::Copy, 0});
            EXPECT_TRUE(ReadWholeFile(output) == ExpectedCopy(inputBytes, 2, kEveryPlace));
            EXPECT_EQ(progress.log, ExpectedProgress(kEveryPlace - 2, kEveryPlace - 2, true));
        }
    }
}

TEST(CopyRecords, RecordBeyondTheEndFailsAndKeepsTheOlderOutputAndTheProgress)
{
    TempDir dir;
    const std::string input = WriteInput(dir);
    const std::string output = dir.File("out.gac");
    WriteWholeFile(output, "older output");
    ProgressRecorder progress;
    // Span 4: records 9 and 10 are there, record 11 is only the trailing piece.
    ExpectErrorWithCode<IoError>([&] { CopyRecords(input, 9, 13, output, progress); }, 100,
                                 "Read beyond end of file");
    EXPECT_EQ(progress.log, (Log{"progress 0", "progress 25", "events", "progress 50", "events"}));
    EXPECT_EQ(ReadWholeFile(output), "older output");
    EXPECT_EQ(FilesIn(dir), (Names{"in.gac", "out.gac"}));
}

TEST(CopyRecords, FailureWithoutAnOlderOutputLeavesNoFile)
{
    TempDir dir;
    const std::string input = WriteInput(dir);
    const struct
    {
        const char* name;
        std::string input;
        std::string output;
        int code;
        const char* message;
    } rows[] = {
        {"record beyond the end", input, dir.File("out.gac"), 100, "Read beyond end of file"},
        {"input missing", dir.File("gone.gac"), dir.File("out.gac"), 2, "File not found"},
        {"input directory missing", dir.File("gone/in.gac"), dir.File("out.gac"), 3,
         "Invalid filename"},
        {"output directory missing", input, dir.File("gone/out.gac"), 3, "Invalid filename"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ProgressRecorder progress;
        ExpectErrorWithCode<IoError>([&] { CopyRecords(row.input, 1, 20, row.output, progress); },
                                     row.code, row.message);
        EXPECT_EQ(FilesIn(dir), (Names{"in.gac"}));
    }
}

TEST(CopyRecords, RealShortWriteIsDiskFullAndKeepsTheOlderOutput)
{
    TempDir dir;
    const std::string input = WriteInput(dir);
    const std::string output = dir.File("out.gac");
    WriteWholeFile(output, "older output");
    const std::string outcome = testsupport::RunWithFileSizeLimit(3 * 4608 + 100, [&] {
        ProgressRecorder progress;
        try {
            CopyRecords(input, 1, 6, output, progress);
            return std::string("no error");
        } catch (const IoError& error) {
            return std::to_string(error.Code()) + " " + error.what() + " after " +
                   progress.log.back();
        }
    });
    EXPECT_EQ(outcome, "101 Disk full after events");
    EXPECT_EQ(ReadWholeFile(output), "older output");
    EXPECT_EQ(FilesIn(dir), (Names{"in.gac", "out.gac"}));
}

TEST(CopyRecords, FaultsOnTheWayEndTheCopyWithTheirCauseAndKeepTheOlderOutput)
{
    TempDir dir;
    const std::string input = WriteInput(dir);
    const std::string output = dir.File("out.gac");
    const struct
    {
        const char* name;
        testsupport::InjectedFault fault;
        int code;
        const char* message;
    } rows[] = {
        // The first open is the input's; the second makes the output.
        {"no right to write the output", {FileAction::Open, EACCES, 1}, 5, "File access denied"},
        {"input refused", {FileAction::Open, EACCES, 0}, 5, "File access denied"},
        {"device error reading a record", {FileAction::Read, EIO, 2}, 5, "I/O error 5"},
        {"no space left", {FileAction::Write, ENOSPC, 2}, 101, "Disk full"},
        {"output name held elsewhere", {FileAction::Rename, EBUSY, 0}, 32, "I/O error 32"},
        {"device error copying between the files", {FileAction::Copy, EIO, 2}, 5, "I/O error 5"},
        {"no space left copying between the files",
         {FileAction::Copy, ENOSPC, 2},
         101,
         "Disk full"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        WriteWholeFile(output, "older output");
        ProgressRecorder progress;
        testsupport::InjectFault(row.fault);
        ExpectErrorWithCode<IoError>([&] { CopyRecords(input, 1, 4, output, progress); }, row.code,
                                     row.message);
        testsupport::InjectFault({row.fault.action, 0});
        EXPECT_EQ(ReadWholeFile(output), "older output");
        EXPECT_EQ(FilesIn(dir), (Names{"in.gac", "out.gac"}));
    }
}

TEST(CopyRecords, FailedPlacingKeepsTheProgressReached)
{
    TempDir dir;
    const std::string input = WriteInput(dir);
    ProgressRecorder progress;
    testsupport::InjectFault({FileAction::Rename, EBUSY});
    EXPECT_THROW(CopyRecords(input, 1, 3, dir.File("out.gac"), progress), IoError);
    testsupport::InjectFault({FileAction::Rename, 0});
    EXPECT_EQ(progress.log, (Log{"progress 0", "progress 50", "events", "progress 100", "events"}));
}

TEST(CopyRecords, ObserverAbandoningTheCopyLeavesNoTemporary)
{
    TempDir dir;
    const std::string input = WriteInput(dir);
    const std::string output = dir.File("out.gac");
    WriteWholeFile(output, "older output");
    ProgressRecorder progress;
    progress.AbandonAtEvents(2);
    EXPECT_THROW(CopyRecords(input, 1, 6, output, progress), gactest::CopyAbandoned);
    EXPECT_EQ(ReadWholeFile(output), "older output");
    EXPECT_EQ(FilesIn(dir), (Names{"in.gac", "out.gac"}));
}

TEST(CopyRecords, WritesOutputsWhoseNamesAreAsLongAsTheDirectoryTakes)
{
    TempDir dir;
    // Each input's name is as long as its output's name may be: 255 bytes in all.
    const struct
    {
        const char* name;
        std::size_t inputNameLength;
        OutputNaming naming;
        const char* suffix;
        std::int32_t first;
        std::int32_t end;
    } rows[] = {
        {"trimmed copy", 233, {dir.Path(), "", 0, 241, 12000}, "-crop.gac", 2, 5},
        {"first half of a split", 246, {dir.Path(), "", 4, 0, 0}, "-a.gac", 1, 5},
        {"second half of a split", 246, {dir.Path(), "", 4, 0, 0}, "-b.gac", 5, 11},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        OutputNaming naming = row.naming;
        naming.inputName = std::string(row.inputNameLength, 'P') + ".GC";
        const std::string input = dir.File(naming.inputName);
        fixtures::WriteGacFile(input, "HEADER", fixtures::Pass(1, 10));
        const std::string output = MakeOutputName(naming, row.suffix);
        ASSERT_EQ(output.size() - dir.Path().size(), 255U);
        ProgressRecorder progress;
        CopyRecords(input, row.first, row.end, output, progress);
        EXPECT_TRUE(ReadWholeFile(output) ==
                    ExpectedCopy(ReadWholeFile(input), row.first, row.end));
        EXPECT_EQ(FilesIn(dir).size(), 2U);
        std::filesystem::remove(input);
        std::filesystem::remove(output);
    }
}

/// Kills its own process, as kill -9 or a power cut would end it, at the nth chance for
/// events, once records are in the output.
class KillingObserver : public CopyObserver
{
public:
    explicit KillingObserver(int eventsBeforeKill) : m_eventsBeforeKill(eventsBeforeKill) {}

    void SetProgress(int /*percent*/) override {}

    void HandlePendingEvents() override
    {
        if (--m_eventsBeforeKill == 0) {
            ::kill(::getpid(), SIGKILL);
        }
    }

private:
    int m_eventsBeforeKill;
};

TEST(CopyRecords, KilledCopyLeavesTheFolderAsItWas)
{
    TempDir dir;
    const std::string input = dir.File("in.gac");
    fixtures::WriteGacFile(input, "HEADER", fixtures::Pass(1, 10));
    // A large input, sparse past its first records, whose copy takes many batches.
    constexpr std::int32_t kRecords = 200'000;
    ASSERT_EQ(::truncate(input.c_str(), std::int64_t{kRecords} * kRecordSize), 0);
    for (const bool olderOutput : {false, true}) {
        SCOPED_TRACE(olderOutput ? "an older output" : "no older output");
        const std::string output = dir.File("in-1-200000-crop.gac");
        if (olderOutput) {
            WriteWholeFile(output, "older output");
        }
        const Names before = FilesIn(dir);
        const std::string outcome =
            testsupport::RunInChild([] { return std::string(); },
                                    [&] {
                                        KillingObserver observer(1000);
                                        CopyRecords(input, 1, kRecords, output, observer);
                                        return std::string("copied");
                                    });
        EXPECT_EQ(outcome, "child failed: ");
        EXPECT_EQ(FilesIn(dir), before);
        if (olderOutput) {
            EXPECT_EQ(ReadWholeFile(output), "older output");
        }
    }
}

} // namespace
} // namespace gac
