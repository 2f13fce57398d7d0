#include "pass/linequality.h"

#include <algorithm>
#include <span>

namespace pass {
namespace {

using enum LineFlag;

struct FlagInfo
{
    LineFlag flag;
    std::string_view name;
    Verdict verdict;
};

constexpr Verdict kSuspect = Verdict::Suspect;
constexpr Verdict kBad = Verdict::Bad;

// In the order of LineFlag, which the tests hold it to.
constexpr std::array<FlagInfo, kFlagCount> kFlags{{
    {DoNotUse, "do-not-use", kBad},
    {TimeSequenceError, "time-sequence-error", kBad},
    {GapBefore, "gap-before", kSuspect},
    {InsufficientCalibration, "insufficient-calibration", kSuspect},
    {NoEarthLocation, "no-earth-location", kBad},
    {ClockUpdate, "clock-update", kSuspect},
    {InstrumentStatusChanged, "instrument-status-changed", kSuspect},
    {SyncLockDropped, "sync-lock-dropped", kSuspect},
    {FrameSyncError, "frame-sync-error", kSuspect},
    {FrameSyncLockDropped, "frame-sync-lock-dropped", kSuspect},
    {Flywheeling, "flywheeling", kSuspect},
    {FrameSyncRelocked, "frame-sync-relocked", kSuspect},
    {FrameSyncInvalid, "frame-sync-invalid", kSuspect},
    {BitSlip, "bit-slip", kSuspect},
    {TipParity, "tip-parity", kSuspect},
    {Sunlight3b, "sunlight-3b", kSuspect},
    {Sunlight3bUnsure, "sunlight-3b-unsure", kSuspect},
    {Sunlight4, "sunlight-4", kSuspect},
    {Sunlight4Unsure, "sunlight-4-unsure", kSuspect},
    {Sunlight5, "sunlight-5", kSuspect},
    {Sunlight5Unsure, "sunlight-5-unsure", kSuspect},
    {Resync, "resync", kSuspect},
    {PseudoNoise, "pseudo-noise", kSuspect},
    {TimeInferred, "time-inferred", kSuspect},
    {TimeBad, "time-bad", kSuspect},
    {TimeDiscontinuity, "time-discontinuity", kSuspect},
    {TimeRepeated, "time-repeated", kSuspect},
    {UncalibratedBadTime, "uncalibrated-bad-time", kSuspect},
    {CalibratedFewLines, "calibrated-few-lines", kSuspect},
    {UncalibratedBadPrt, "uncalibrated-bad-prt", kSuspect},
    {CalibratedMarginalPrt, "calibrated-marginal-prt", kSuspect},
    {UncalibratedChannels, "uncalibrated-channels", kSuspect},
    {NotLocatedBadTime, "not-located-bad-time", kSuspect},
    {LocationTimeQuestionable, "location-time-questionable", kSuspect},
    {LocationMarginal, "location-marginal", kSuspect},
    {LocationFailsCheck, "location-fails-check", kSuspect},
    {Ch3bAllBadBlackbody, "ch3b-all-bad-blackbody", kSuspect},
    {Ch3bAllBadSpaceView, "ch3b-all-bad-space-view", kSuspect},
    {Ch3bAllBadPrt, "ch3b-all-bad-prt", kSuspect},
    {Ch3bMarginalBlackbody, "ch3b-marginal-blackbody", kSuspect},
    {Ch3bMarginalSpaceView, "ch3b-marginal-space-view", kSuspect},
    {Ch3bMarginalPrt, "ch3b-marginal-prt", kSuspect},
    {Ch4AllBadBlackbody, "ch4-all-bad-blackbody", kSuspect},
    {Ch4AllBadSpaceView, "ch4-all-bad-space-view", kSuspect},
    {Ch4AllBadPrt, "ch4-all-bad-prt", kSuspect},
    {Ch4MarginalBlackbody, "ch4-marginal-blackbody", kSuspect},
    {Ch4MarginalSpaceView, "ch4-marginal-space-view", kSuspect},
    {Ch4MarginalPrt, "ch4-marginal-prt", kSuspect},
    {Ch5AllBadBlackbody, "ch5-all-bad-blackbody", kSuspect},
    {Ch5AllBadSpaceView, "ch5-all-bad-space-view", kSuspect},
    {Ch5AllBadPrt, "ch5-all-bad-prt", kSuspect},
    {Ch5MarginalBlackbody, "ch5-marginal-blackbody", kSuspect},
    {Ch5MarginalSpaceView, "ch5-marginal-space-view", kSuspect},
    {Ch5MarginalPrt, "ch5-marginal-prt", kSuspect},
    {NewPass, "new-pass", kSuspect},
    {Gap, "gap", kSuspect},
    {Repeat, "repeat", kBad},
    {OutOfSequence, "out-of-sequence", kSuspect},
    {TimeJump, "time-jump", kSuspect},
    {TimeBackward, "time-backward", kBad},
}};

constexpr bool InEnumOrder()
{
    for (std::size_t i = 0; i < kFlags.size(); ++i) {
        if (static_cast<std::size_t>(kFlags[i].flag) != i) {
            return false;
        }
    }
    return true;
}
static_assert(InEnumOrder(), "kFlags must list the flags in the order of LineFlag");

/// The flags that make a line bad, gathered once: judging is done for every line of every file.
const LineFlags& BadFlags() noexcept
{
    static const LineFlags bad = [] {
        LineFlags flags;
        for (const FlagInfo& each : kFlags) {
            flags.set(static_cast<std::size_t>(each.flag), each.verdict == Verdict::Bad);
        }
        return flags;
    }();
    return bad;
}

const FlagInfo& Info(LineFlag flag) noexcept
{
    return kFlags[static_cast<std::size_t>(flag)];
}

struct FieldBit
{
    unsigned bit;
    LineFlag flag;
};

// The quality indicator word's bits that mean the same in every KLM format version.
constexpr FieldBit kIndicatorBits[] = {
    {31, DoNotUse},
    {30, TimeSequenceError},
    {29, GapBefore},
    {28, InsufficientCalibration},
    {27, NoEarthLocation},
    {26, ClockUpdate},
    {25, InstrumentStatusChanged},
    {24, SyncLockDropped},
    {23, FrameSyncError},
    {20, BitSlip},
    {8, TipParity},
    {1, Resync},
    {0, PseudoNoise},
};
// Bits 22 and 21 as the KLM tables of format version 2 give them, and as the NOAA-N tables
// give them from version 3 on (the word's other bits kept their meaning).
constexpr FieldBit kVersion2FrameSyncBits[] = {{22, FrameSyncLockDropped}, {21, Flywheeling}};
constexpr FieldBit kVersion3FrameSyncBits[] = {{22, FrameSyncRelocked}, {21, FrameSyncInvalid}};
constexpr std::uint16_t kFirstNoaaNVersion = 3;

// Bits 7-6, 5-4 and 3-2: reflected sunlight on channels 3B, 4 and 5; 1 an anomaly, 3 unsure.
constexpr struct
{
    unsigned shift;
    LineFlag anomaly;
    LineFlag unsure;
} kSunlightFields[] = {
    {6, Sunlight3b, Sunlight3bUnsure},
    {4, Sunlight4, Sunlight4Unsure},
    {2, Sunlight5, Sunlight5Unsure},
};
constexpr std::uint32_t kSunlightAnomaly = 1;
constexpr std::uint32_t kSunlightUnsure = 3;

// The scan-line quality word: time problem code (bits 23-20), calibration problem code
// (15-11) and earth-location problem code (7-4).
constexpr FieldBit kScanLineQualityBits[] = {
    {23, TimeInferred},
    {22, TimeBad},
    {21, TimeDiscontinuity},
    {20, TimeRepeated},
    {15, UncalibratedBadTime},
    {14, CalibratedFewLines},
    {13, UncalibratedBadPrt},
    {12, CalibratedMarginalPrt},
    {11, UncalibratedChannels},
    {7, NotLocatedBadTime},
    {6, LocationTimeQuestionable},
    {5, LocationMarginal},
    {4, LocationFailsCheck},
};

// Each channel's calibration quality word: bits 5 to 0, the first flag of the channel at
// bit 5 and the others following it in LineFlag's order.
constexpr unsigned kCalibrationBits = 6;
constexpr LineFlag kCalibrationFirstFlag[] = {Ch3bAllBadBlackbody, Ch4AllBadBlackbody,
                                              Ch5AllBadBlackbody};

void SetBits(std::uint32_t word, std::span<const FieldBit> bits, LineFlags& flags) noexcept
{
    if (word == 0) {
        return; // as most lines' words are: every line of a scan is judged
    }
    for (const FieldBit& each : bits) {
        if ((word >> each.bit & 1U) != 0) {
            flags.set(static_cast<std::size_t>(each.flag));
        }
    }
}

constexpr std::uint16_t kSouthboundBit = 1U << 15U;
constexpr std::uint16_t kClockDriftCorrectedBit = 1U << 14U;
constexpr std::uint16_t kChannel3Mask = 3U;

std::int64_t Ms(const gac::UtcTime& time)
{
    return gac::MillisecondsSinceEpoch(time);
}

} // namespace

std::string_view VerdictName(Verdict verdict) noexcept
{
    switch (verdict) {
    case Verdict::Good:
        return "good";
    case Verdict::Suspect:
        return "suspect";
    case Verdict::Bad:
        break;
    }
    return "bad";
}

std::string_view FlagName(LineFlag flag) noexcept
{
    return Info(flag).name;
}

Verdict FlagVerdict(LineFlag flag) noexcept
{
    return Info(flag).verdict;
}

std::optional<LineFlag> FlagByName(std::string_view name) noexcept
{
    const auto found = std::ranges::find(kFlags, name, &FlagInfo::name);
    if (found == kFlags.end()) {
        return std::nullopt;
    }
    return found->flag;
}

std::string_view Channel3Name(Channel3 channel) noexcept
{
    switch (channel) {
    case Channel3::B:
        return "3b";
    case Channel3::A:
        return "3a";
    case Channel3::Transition:
        return "transition";
    case Channel3::Unknown:
        break;
    }
    return "unknown";
}

LineFlags OwnFlags(const gac::LineSummary& line, std::uint16_t formatVersion) noexcept
{
    LineFlags flags;
    const std::uint32_t indicators = line.qualityIndicators;
    if ((indicators | line.scanLineQuality | line.calibrationQuality[0] |
         line.calibrationQuality[1] | line.calibrationQuality[2]) == 0) {
        return flags; // as most lines' words are: every line of a scan is judged
    }
    SetBits(indicators, kIndicatorBits, flags);
    SetBits(indicators,
            formatVersion >= kFirstNoaaNVersion ? std::span<const FieldBit>(kVersion3FrameSyncBits)
                                                : std::span<const FieldBit>(kVersion2FrameSyncBits),
            flags);
    for (const auto& field : kSunlightFields) {
        const std::uint32_t value = indicators >> field.shift & 3U;
        if (value == kSunlightAnomaly) {
            flags.set(static_cast<std::size_t>(field.anomaly));
        } else if (value == kSunlightUnsure) {
            flags.set(static_cast<std::size_t>(field.unsure));
        }
    }
    SetBits(line.scanLineQuality, kScanLineQualityBits, flags);
    for (std::size_t channel = 0; channel < line.calibrationQuality.size(); ++channel) {
        if (line.calibrationQuality[channel] == 0) {
            continue;
        }
        const auto first = static_cast<std::size_t>(kCalibrationFirstFlag[channel]);
        for (unsigned k = 0; k < kCalibrationBits; ++k) {
            if ((line.calibrationQuality[channel] >> (kCalibrationBits - 1 - k) & 1U) != 0) {
                flags.set(first + k);
            }
        }
    }
    return flags;
}

LineQuality JudgeLine(const gac::LineSummary& line, const LineFlags& continuity,
                      std::uint16_t formatVersion) noexcept
{
    LineQuality quality;
    quality.flags = OwnFlags(line, formatVersion) | continuity;
    if ((quality.flags & BadFlags()).any()) {
        quality.verdict = Verdict::Bad;
    } else if (quality.flags.any()) {
        quality.verdict = Verdict::Suspect;
    }
    quality.southbound = (line.bitField & kSouthboundBit) != 0;
    quality.clockDriftCorrected = (line.bitField & kClockDriftCorrectedBit) != 0;
    quality.channel3 = static_cast<Channel3>(line.bitField & kChannel3Mask);
    return quality;
}

LineQuality LineJudge::Judge(const gac::LineSummary& line)
{
    const std::size_t known = m_analyser.Result().breaks.size();
    m_analyser.Add(line);
    const std::vector<Break>& breaks = m_analyser.Result().breaks;
    const std::int64_t ms = Ms(line.time);
    const bool later = m_previousMs && ms > *m_previousMs;
    bool newPass = !m_previousMs;
    bool numberFell = false;
    LineFlags continuity;
    for (std::size_t i = known; i < breaks.size(); ++i) {
        switch (breaks[i].kind) {
        case BreakKind::NewPass:
            continuity.set(static_cast<std::size_t>(NewPass));
            newPass = true;
            break;
        case BreakKind::Gap:
            continuity.set(static_cast<std::size_t>(Gap));
            break;
        case BreakKind::Repeat:
            numberFell = true;
            break;
        case BreakKind::TimeJump:
            continuity.set(static_cast<std::size_t>(later ? TimeJump : TimeBackward));
            break;
        }
    }
    if (newPass) {
        m_passHighestNumber = line.scanLineNumber;
        m_passLatestMs = ms;
    } else if (line.scanLineNumber <= m_passHighestNumber && ms <= m_passLatestMs) {
        // Data this pass has already had, sent again.
        continuity.set(static_cast<std::size_t>(Repeat));
    } else if (numberFell) {
        // New data under a wrong number: the time goes on.
        continuity.set(static_cast<std::size_t>(OutOfSequence));
    }
    m_passHighestNumber = std::max<std::int32_t>(m_passHighestNumber, line.scanLineNumber);
    m_passLatestMs = std::max(m_passLatestMs, ms);
    m_previousMs = ms;
    return JudgeLine(line, continuity, m_formatVersion);
}

void QualityCounts::Add(const LineQuality& quality) noexcept
{
    ++verdicts[static_cast<std::size_t>(quality.verdict)];
    if (quality.flags.none()) {
        return; // most lines
    }
    for (std::size_t i = 0; i < kFlagCount; ++i) {
        if (quality.flags.test(i)) {
            ++flags[i];
        }
    }
}

} // namespace pass
