// Every scan line's judgement, from lines of any bytes. The input is the format version (byte 0,
// the header record's low byte), then the first 40 bytes of each line (number, time, bit field,
// quality word, scan-line quality codes, calibration quality), the rest of each line zero.
// The verdict is the worst of the line's flags, each flag has a name that leads back to it, the
// format version changes only what bits 22 and 21 of the quality word are called, the bit field
// gives no flag, and the judge's passes and breaks are the analyser's.

#include "fuzz/fuzzcheck.h"
#include "gac/scanline.h"
#include "pass/linequality.h"
#include "pass/passes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace {

constexpr std::size_t kHeadBytes = 40;
// Enough lines for passes, gaps and repeats, few enough to stay quick.
constexpr std::size_t kMaxLines = 400;

using pass::LineFlag;
using pass::LineFlags;

constexpr LineFlag kByVersion[] = {LineFlag::FrameSyncLockDropped, LineFlag::Flywheeling,
                                   LineFlag::FrameSyncRelocked, LineFlag::FrameSyncInvalid};
constexpr LineFlag kContinuity[] = {LineFlag::NewPass,  LineFlag::Gap,
                                    LineFlag::Repeat,   LineFlag::OutOfSequence,
                                    LineFlag::TimeJump, LineFlag::TimeBackward};

LineFlags Of(std::span<const LineFlag> flags)
{
    LineFlags set;
    for (const LineFlag flag : flags) {
        set.set(static_cast<std::size_t>(flag));
    }
    return set;
}

void CheckJudgement(const gac::LineSummary& line, const pass::LineQuality& quality,
                    std::uint16_t version)
{
    pass::Verdict worst = pass::Verdict::Good;
    for (std::size_t i = 0; i < pass::kFlagCount; ++i) {
        if (quality.flags.test(i)) {
            const auto flag = static_cast<LineFlag>(i);
            worst = std::max(worst, pass::FlagVerdict(flag));
            fuzz::Check(pass::FlagByName(pass::FlagName(flag)) == flag, "a name leads back");
        }
    }
    fuzz::Check(quality.verdict == worst, "the verdict is the worst flag's");

    const LineFlags own = pass::OwnFlags(line, version);
    const LineFlags continuity = Of(kContinuity);
    fuzz::Check((own & continuity).none(), "a line's own fields give no continuity fault");
    fuzz::Check((quality.flags & ~continuity) == own, "the line's own flags, as they are");
    const LineFlags other = pass::OwnFlags(line, version >= 3 ? 2 : 3);
    fuzz::Check(((own ^ other) & ~Of(kByVersion)).none(),
                "the version renames bits 22 and 21 alone");

    gac::LineSummary withoutBitField = line;
    withoutBitField.bitField = 0;
    fuzz::Check(pass::OwnFlags(withoutBitField, version) == own, "the bit field gives no flag");
    fuzz::Check(static_cast<unsigned>(quality.channel3) == (line.bitField & 3U),
                "channel 3 from bits 1-0");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    const std::uint16_t version = data[0];
    const std::span<const std::uint8_t> heads(data + 1, size - 1);
    const std::size_t count = std::min(heads.size() / kHeadBytes, kMaxLines);

    std::vector<std::byte> bytes(gac::kDecodedBytes);
    std::vector<gac::LineSummary> lines;
    pass::LineJudge judge(version);
    for (std::size_t i = 0; i < count; ++i) {
        const auto head = heads.subspan(i * kHeadBytes, kHeadBytes);
        std::ranges::transform(head, bytes.begin(),
                               [](std::uint8_t byte) { return static_cast<std::byte>(byte); });
        const gac::LineSummary line = gac::SummariseLine(bytes, static_cast<std::int32_t>(i + 1));
        CheckJudgement(line, judge.Judge(line), version);
        lines.push_back(line);
    }
    fuzz::Check(judge.Passes().breaks == pass::AnalysePasses(lines).breaks,
                "the judge's breaks are the analyser's");
    return 0;
}
