// The continuity scan, the split it offers and the record copier on a GAC file described by the
// fuzzer's input, written into the scratch folder by the fixture writer.
//
// The input is a plan, so that short inputs make files of many records and runs of consecutive
// scan-line numbers are the rule:
//   byte 0      bit 0: the answer to the split question; bit 1: the record count is the file's
//               own plus the delta, not the file's own
//   bytes 1-2   the delta, signed
//   bytes 3-4   the length of a piece of a record after the last whole one, modulo a record
//   bytes 5-8   the first record and the end (one past the last) of a trimmed copy, signed
//   bytes 9-10  the scan-line number of record 1
//   then        one byte a record from record 2 on: its number is the one before plus 1 plus
//               the byte taken as signed (0 continues the pass, 0xFF repeats, 0x80 jumps back)

#include "app/core/splitcheck.h"
#include "fixtures/gacwriter.h"
#include "fuzz/fuzzcheck.h"
#include "fuzz/scratchfolder.h"
#include "gac/ioerror.h"
#include "gac/record.h"
#include "gac/recordcopier.h"
#include "pass/continuity.h"
#include "tests/support/tempdir.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kPlanSize = 11;
// Enough records for several batches of the scan and the copier, few enough to stay quick.
constexpr std::size_t kMaxRecords = 150;
constexpr const char* kInputName = "pass.gac";
constexpr const char* kOlderText = "an older output";

struct Plan
{
    bool answerYes = false;
    std::optional<std::int32_t> countDelta;
    std::size_t trailingBytes = 0;
    std::int32_t firstRecord = 0;
    std::int32_t endRecord = 0;
    std::vector<std::uint16_t> scanLines; ///< of records 1 on
};

std::int16_t Signed(std::uint8_t high, std::uint8_t low)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(high << 8U | low));
}

std::optional<Plan> ReadPlan(std::span<const std::uint8_t> input)
{
    if (input.size() < kPlanSize) {
        return std::nullopt;
    }
    Plan plan;
    plan.answerYes = (input[0] & 1U) != 0;
    if ((input[0] & 2U) != 0) {
        plan.countDelta = Signed(input[1], input[2]);
    }
    plan.trailingBytes = static_cast<std::uint16_t>(Signed(input[3], input[4])) % gac::kRecordBytes;
    plan.firstRecord = Signed(input[5], input[6]);
    plan.endRecord = Signed(input[7], input[8]);
    auto line = static_cast<std::uint16_t>(Signed(input[9], input[10]));
    plan.scanLines.push_back(line);
    const auto steps = input.subspan(kPlanSize);
    for (std::size_t i = 0; i < steps.size() && plan.scanLines.size() < kMaxRecords; ++i) {
        line = static_cast<std::uint16_t>(line + 1 + static_cast<std::int8_t>(steps[i]));
        plan.scanLines.push_back(line);
    }
    return plan;
}

// The first pass as the scan must find it, or nothing where it must fail: records 1 to
// recordCount - 1 (at least record 1) are looked at until the numbering breaks.
std::optional<pass::FirstPass> ExpectedPass(const std::vector<std::uint16_t>& lines,
                                            std::int32_t recordCount)
{
    const std::int64_t toScan = std::max(recordCount - 1, 1);
    for (std::int64_t n = 1; n <= toScan; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        if (i >= lines.size()) {
            return std::nullopt;
        }
        if (n > 1 && lines[i] != lines[i - 1] + 1) {
            return pass::FirstPass{lines[0], static_cast<std::int32_t>(n - 1)};
        }
    }
    return pass::FirstPass{lines[0], static_cast<std::int32_t>(toScan)};
}

// Whether `output` holds record 0 and records first to end - 1 of `input`, all present.
bool IsCopyOf(const std::string& output, const std::string& input, std::int32_t first,
              std::int32_t end)
{
    if (end <= first) {
        return output == input.substr(0, gac::kRecordBytes);
    }
    const auto records = static_cast<std::size_t>(end - first);
    const std::size_t from = static_cast<std::size_t>(first) * gac::kRecordBytes;
    return output.size() == (1 + records) * gac::kRecordBytes &&
           output.compare(0, gac::kRecordBytes, input, 0, gac::kRecordBytes) == 0 &&
           output.compare(gac::kRecordBytes, records * gac::kRecordBytes, input, from,
                          records * gac::kRecordBytes) == 0;
}

// Whether records first to end - 1 are all whole in a file of `records` whole records.
bool AllPresent(std::int32_t first, std::int32_t end, std::int32_t records)
{
    return end <= first || (first >= 0 && end <= records);
}

class Progress : public gac::CopyObserver
{
public:
    void SetProgress(int percent) override
    {
        fuzz::Check(percent >= 0 && percent <= 100, "progress is a share");
    }
    void HandlePendingEvents() override {}
};

class ScriptedUi : public app::SplitUi
{
public:
    explicit ScriptedUi(bool answer) : m_answer(answer) {}

    void ShowInfo(const std::string& text) override { m_info = text; }
    bool ConfirmSplit(const std::string& question) override
    {
        fuzz::Check(question == app::kSplitQuestion, "split question");
        m_asked = true;
        return m_answer;
    }
    void DisableCrop() override { m_cropDisabled = true; }
    void ShowSplitRange(std::int32_t startLine, std::int32_t endLine) override
    {
        m_ranges.push_back({startLine, endLine});
    }
    gac::CopyObserver& CopyProgress() override { return m_progress; }

    bool m_answer;
    bool m_asked = false;
    bool m_cropDisabled = false;
    std::string m_info;
    std::vector<std::pair<std::int32_t, std::int32_t>> m_ranges;

private:
    Progress m_progress;
};

void FuzzScan(const Plan& plan, std::int32_t recordCount)
{
    const std::optional<pass::FirstPass> expected = ExpectedPass(plan.scanLines, recordCount);
    try {
        const pass::FirstPass pass =
            pass::ScanFirstPass(fuzz::ScratchFolder() + kInputName, recordCount);
        fuzz::Check(expected && pass.firstLine == expected->firstLine &&
                        pass.length == expected->length,
                    "first pass");
    } catch (const gac::IoError& error) {
        fuzz::Check(!expected && error.Code() == gac::kReadBeyondEndOfFile, "scan failure");
    }
}

void FuzzSplit(const Plan& plan, std::int32_t recordCount, const std::string& input)
{
    const std::string& folder = fuzz::ScratchFolder();
    const std::optional<pass::FirstPass> pass = ExpectedPass(plan.scanLines, recordCount);
    const bool offered = pass && pass::IsSplitOffered(*pass, recordCount);
    const auto records = static_cast<std::int32_t>(plan.scanLines.size() + 1);

    ScriptedUi ui(plan.answerYes);
    std::int32_t splitPoint = -1;
    bool failed = false;
    try {
        const fuzz::InScratchFolder inFolder;
        app::CheckForSplit({kInputName, folder, recordCount}, splitPoint, ui);
    } catch (const gac::IoError& error) {
        fuzz::Check(error.Code() == gac::kReadBeyondEndOfFile, "split failure");
        failed = true;
    }
    fuzz::Check(ui.m_asked == offered, "split asked when offered");
    const bool accepted = offered && plan.answerYes;
    fuzz::Check(ui.m_cropDisabled == accepted, "crop disabled by a split");
    fuzz::Check(splitPoint == (accepted ? pass->length : 0), "split point");
    if (!accepted) {
        fuzz::Check(failed == !pass, "only the scan fails without a split");
        fuzz::Check(fuzz::ScratchNames() == std::vector<std::string>{kInputName},
                    "no output without a split");
        return;
    }

    const std::int32_t length = pass->length;
    const bool firstWritten = AllPresent(1, length + 1, records);
    const bool secondWritten = firstWritten && AllPresent(length + 1, recordCount, records);
    fuzz::Check(failed == !secondWritten, "split fails only for missing records");
    fuzz::Check(ui.m_info == (failed ? "" : app::kSplitDoneText), "split status");
    std::vector<std::string> names{kInputName};
    if (firstWritten) {
        names.emplace_back("pass-a.gac");
        fuzz::Check(
            IsCopyOf(testsupport::ReadWholeFile(folder + "pass-a.gac"), input, 1, length + 1),
            "first half");
    }
    if (secondWritten) {
        names.emplace_back("pass-b.gac");
        fuzz::Check(IsCopyOf(testsupport::ReadWholeFile(folder + "pass-b.gac"), input, length + 1,
                             recordCount),
                    "second half");
    }
    std::sort(names.begin(), names.end());
    fuzz::Check(fuzz::ScratchNames() == names, "the split leaves its halves only");
}

void FuzzCopy(const Plan& plan, const std::string& input)
{
    const std::string output = fuzz::ScratchFolder() + "crop.gac";
    testsupport::WriteWholeFile(output, kOlderText);
    Progress progress;
    const auto records = static_cast<std::int32_t>(plan.scanLines.size() + 1);
    const bool whole = AllPresent(plan.firstRecord, plan.endRecord, records);
    try {
        gac::CopyRecords(fuzz::ScratchFolder() + kInputName, plan.firstRecord, plan.endRecord,
                         output, progress);
        fuzz::Check(whole, "copy of missing records");
        fuzz::Check(
            IsCopyOf(testsupport::ReadWholeFile(output), input, plan.firstRecord, plan.endRecord),
            "copied records");
    } catch (const gac::IoError& error) {
        fuzz::Check(!whole && error.Code() == gac::kReadBeyondEndOfFile, "copy failure");
        fuzz::Check(testsupport::ReadWholeFile(output) == kOlderText, "older output kept");
    }
    fuzz::Check(fuzz::ScratchNames() == std::vector<std::string>{"crop.gac", kInputName},
                "the copy leaves its output only");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<Plan> plan = ReadPlan({data, size});
    if (!plan) {
        return 0;
    }
    fuzz::ClearScratchFolder();
    const std::string path = fuzz::ScratchFolder() + kInputName;
    fixtures::WriteGacFile(path, fixtures::RealisticHeader().Text(), plan->scanLines,
                           plan->trailingBytes);
    const std::string input = testsupport::ReadWholeFile(path);

    const std::int32_t fileCount = gac::CountRecords(path);
    fuzz::Check(fileCount == static_cast<std::int32_t>(plan->scanLines.size() + 1), "record count");
    const std::int32_t recordCount = fileCount + plan->countDelta.value_or(0);

    FuzzScan(*plan, recordCount);
    FuzzCopy(*plan, input);
    std::filesystem::remove(fuzz::ScratchFolder() + "crop.gac");
    FuzzSplit(*plan, recordCount, input);
    return 0;
}
