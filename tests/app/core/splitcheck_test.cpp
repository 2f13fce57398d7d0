#include "app/core/splitcheck.h"
#include "fixtures/gacwriter.h"
#include "gac/osfile.h"
#include "tests/support/expecterror.h"
#include "tests/support/faultinjection.h"
#include "tests/support/indirectory.h"
#include "tests/support/outputfiles.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace app {
namespace {

using fixtures::Joined;
using fixtures::Pass;
using testsupport::ExpectedCopy;
using testsupport::ExpectErrorWithCode;
using testsupport::FilesIn;
using testsupport::InDirectory;
using testsupport::ReadWholeFile;
using testsupport::TempDir;
using Log = std::vector<std::string>;
using Names = std::vector<std::string>;

const std::string kAnalysing = "info  .... Analysing ....";
const std::string kCleared = "info ";
const std::string kAsked = "ask The GAC file chosen contains two distinct images - Split?";
const std::string kDone = "info Split operation completed succesfully";

struct Aborted : std::runtime_error
{
    Aborted() : std::runtime_error("aborted") {}
};

/// Logs every call in order. Of a copy's progress only 0 and 100 are logged, and a repeat of
/// the entry before it is not, to keep the logs of long copies short.
class RecordingUi : public SplitUi, private gac::CopyObserver
{
public:
    void ShowInfo(const std::string& text) override { log.push_back("info " + text); }

    bool ConfirmSplit(const std::string& question) override
    {
        log.push_back("ask " + question);
        return answer;
    }

    void DisableCrop() override { log.emplace_back("disable crop"); }

    void ShowSplitRange(std::int32_t startLine, std::int32_t endLine) override
    {
        log.push_back("range " + std::to_string(startLine) + " " + std::to_string(endLine));
    }

    gac::CopyObserver& CopyProgress() override { return *this; }

    void ShowWritten(const std::string& outputPath, std::int32_t firstRecord,
                     std::int32_t endRecord, std::int32_t leftOut) override
    {
        log.push_back("written " + std::filesystem::path(outputPath).filename().string() + " " +
                      std::to_string(firstRecord) + " " + std::to_string(endRecord) +
                      (leftOut > 0 ? ", " + std::to_string(leftOut) + " left out" : ""));
    }

    bool answer = true;
    int abortAtEvents = -1; ///< throws Aborted from that HandlePendingEvents() on
    Log log;

private:
    void SetProgress(int percent) override
    {
        const std::string entry = "progress " + std::to_string(percent);
        if ((percent == 0 || percent == 100) && log.back() != entry) {
            log.push_back(entry);
        }
    }

    void HandlePendingEvents() override
    {
        if (--abortAtEvents == 0) {
            throw Aborted();
        }
    }
};

/// Writes `name` into `dir` with the given scan lines; returns the check's input.
SplitCheckInput WriteInput(const TempDir& dir, const std::string& name,
                           const std::vector<std::uint16_t>& lines)
{
    fixtures::WriteGacFile(dir.File(name), "HEADER", lines);
    return {dir.File(name), dir.Path(), static_cast<std::int32_t>(lines.size() + 1)};
}

TEST(CheckForSplit, YesWritesEachPassHeadedByRecordZero)
{
    TempDir dir;
    const InDirectory inDir(dir);
    const SplitCheckInput input = WriteInput(dir, "Pass.gac", Joined(Pass(1, 5000), Pass(1, 4000)));
    RecordingUi ui;
    std::int32_t splitPoint = 77;

    CheckForSplit(input, splitPoint, ui);

    EXPECT_EQ(ui.log, (Log{kAnalysing, kCleared, kAsked, "disable crop", "range 1 5000",
                           "progress 0", "progress 100", "progress 0", "written pass-a.gac 1 5001",
                           "range 5001 9000", "progress 0", "progress 100", "progress 0",
                           "written pass-b.gac 5001 9001", kDone}));
    EXPECT_EQ(splitPoint, 5000);
    EXPECT_EQ(FilesIn(dir), (Names{"Pass.gac", "pass-a.gac", "pass-b.gac"}));
    const std::string inputBytes = ReadWholeFile(dir.File("Pass.gac"));
    EXPECT_TRUE(ReadWholeFile(dir.File("pass-a.gac")) == ExpectedCopy(inputBytes, 1, 5001));
    EXPECT_TRUE(ReadWholeFile(dir.File("pass-b.gac")) == ExpectedCopy(inputBytes, 5001, 9001));
}

TEST(CheckForSplit, BreakAtTheLastRecordPutsThatRecordAloneInTheSecondFile)
{
    TempDir dir;
    const InDirectory inDir(dir);
    const SplitCheckInput input = WriteInput(dir, "orbit.gac", Joined(Pass(1, 8), {1}));
    RecordingUi ui;
    std::int32_t splitPoint = 0;

    CheckForSplit(input, splitPoint, ui);

    EXPECT_EQ(ui.log,
              (Log{kAnalysing, kCleared, kAsked, "disable crop", "range 1 8", "progress 0",
                   "progress 100", "progress 0", "written orbit-a.gac 1 9", "range 9 9",
                   "progress 0", "progress 100", "progress 0", "written orbit-b.gac 9 10", kDone}));
    const std::string inputBytes = ReadWholeFile(dir.File("orbit.gac"));
    EXPECT_EQ(ReadWholeFile(dir.File("orbit-b.gac")), ExpectedCopy(inputBytes, 9, 10));
}

TEST(CheckForSplit, WritesNothingAndLeavesSplitPointZeroUnlessTheSplitIsAccepted)
{
    const struct
    {
        const char* name;
        std::vector<std::uint16_t> lines;
        bool answer;
        Log log;
    } rows[] = {
        {"declined", Joined(Pass(1, 10), Pass(1, 10)), false, {kAnalysing, kCleared, kAsked}},
        {"no break", Pass(1, 10), true, {kAnalysing, kCleared}},
        {"first pass too short", Joined(Pass(1, 3), Pass(1, 10)), true, {kAnalysing, kCleared}},
        {"record 1 only", {1}, true, {kAnalysing, kCleared}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempDir dir;
        const InDirectory inDir(dir);
        const SplitCheckInput input = WriteInput(dir, "orbit.gac", row.lines);
        RecordingUi ui;
        ui.answer = row.answer;
        std::int32_t splitPoint = 77;

        CheckForSplit(input, splitPoint, ui);

        EXPECT_EQ(ui.log, row.log);
        EXPECT_EQ(splitPoint, 0);
        EXPECT_EQ(FilesIn(dir), (Names{"orbit.gac"}));
    }
}

TEST(CheckForSplit, FailedScanKeepsAnalysingShowingAndAsksNothing)
{
    TempDir dir;
    const InDirectory inDir(dir);
    testsupport::WriteWholeFile(dir.File("empty.gac"), "");
    fixtures::WriteGacFile(dir.File("header.gac"), "HEADER", {});
    const SplitCheckInput inputs[] = {{"empty.gac", dir.Path(), 0}, {"header.gac", dir.Path(), 1}};
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.inputPath);
        RecordingUi ui;
        std::int32_t splitPoint = 77;
        ExpectErrorWithCode<gac::IoError>([&] { CheckForSplit(input, splitPoint, ui); }, 100,
                                          "Read beyond end of file");
        EXPECT_EQ(ui.log, (Log{kAnalysing}));
        EXPECT_EQ(splitPoint, 0);
    }
}

TEST(CheckForSplit, FailedFirstHalfWritesNoSecondHalf)
{
    TempDir dir;
    const InDirectory inDir(dir);
    const SplitCheckInput input = WriteInput(dir, "orbit.gac", Joined(Pass(1, 10), Pass(1, 10)));
    RecordingUi ui;
    std::int32_t splitPoint = 0;

    // Record 0 and two records of the first half are written, then the disk is full.
    testsupport::InjectFault({gac::FileAction::Write, ENOSPC, 3});
    ExpectErrorWithCode<gac::IoError>([&] { CheckForSplit(input, splitPoint, ui); }, 101,
                                      "Disk full");
    testsupport::InjectFault({gac::FileAction::Write, 0});

    EXPECT_EQ(ui.log,
              (Log{kAnalysing, kCleared, kAsked, "disable crop", "range 1 10", "progress 0"}));
    EXPECT_EQ(splitPoint, 10);
    EXPECT_EQ(FilesIn(dir), (Names{"orbit.gac"}));
}

TEST(CheckForSplit, AbandonedSecondHalfKeepsTheFirstAndShowsNoCompletion)
{
    TempDir dir;
    const InDirectory inDir(dir);
    const SplitCheckInput input = WriteInput(dir, "orbit.gac", Joined(Pass(1, 10), Pass(1, 10)));
    RecordingUi ui;
    ui.abortAtEvents = 12; // the second record of the second half
    std::int32_t splitPoint = 0;

    EXPECT_THROW(CheckForSplit(input, splitPoint, ui), Aborted);

    EXPECT_EQ(ui.log, (Log{kAnalysing, kCleared, kAsked, "disable crop", "range 1 10", "progress 0",
                           "progress 100", "progress 0", "written orbit-a.gac 1 11", "range 11 20",
                           "progress 0"}));
    EXPECT_EQ(FilesIn(dir), (Names{"orbit-a.gac", "orbit.gac"}));
    EXPECT_EQ(ReadWholeFile(dir.File("orbit-a.gac")),
              ExpectedCopy(ReadWholeFile(dir.File("orbit.gac")), 1, 11));
}

} // namespace
} // namespace app
