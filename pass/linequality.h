#pragma once

#include "gac/scanline.h"
#include "pass/passes.h"

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

// What a scan line says about its own quality (its quality indicator word, scan-line quality
// codes, per-channel calibration quality and bit field, as NOAA's KLM guide lays them out for
// each format version), joined with how it follows the line before it, into one verdict.

namespace pass {

/// How far a line can be trusted: the worst of its flags.
enum class Verdict : std::uint8_t
{
    Good,    ///< no flag
    Suspect, ///< a flag readers warn about: usable with care
    Bad      ///< unusable: do not use, time sequence error, no earth location, repeated line,
             ///< time running backward
};

/// "good", "suspect" or "bad".
std::string_view VerdictName(Verdict verdict) noexcept;

/// Every fault a line can carry. The first groups come from the line's own fields, the last
/// from the line before it; kFlagCount follows the last.
enum class LineFlag : std::uint8_t
{
    // Quality indicator word (octets 25-28).
    DoNotUse,                 ///< bit 31
    TimeSequenceError,        ///< bit 30
    GapBefore,                ///< bit 29: a data gap precedes the line
    InsufficientCalibration,  ///< bit 28
    NoEarthLocation,          ///< bit 27
    ClockUpdate,              ///< bit 26: first good time after a clock update
    InstrumentStatusChanged,  ///< bit 25
    SyncLockDropped,          ///< bit 24
    FrameSyncError,           ///< bit 23
    FrameSyncLockDropped,     ///< bit 22, format version 2: frame sync had dropped lock before
    Flywheeling,              ///< bit 21, format version 2
    FrameSyncRelocked,        ///< bit 22, format version 3 on: frame sync returned to lock
    FrameSyncInvalid,         ///< bit 21, format version 3 on: frame sync word not valid
    BitSlip,                  ///< bit 20
    TipParity,                ///< bit 8
    Sunlight3b,               ///< bits 7-6 = 1: reflected sunlight on channel 3B
    Sunlight3bUnsure,         ///< bits 7-6 = 3
    Sunlight4,                ///< bits 5-4 = 1
    Sunlight4Unsure,          ///< bits 5-4 = 3
    Sunlight5,                ///< bits 3-2 = 1
    Sunlight5Unsure,          ///< bits 3-2 = 3
    Resync,                   ///< bit 1
    PseudoNoise,              ///< bit 0
                              // Scan-line quality codes (octets 29-32).
    TimeInferred,             ///< bit 23: time bad, probably inferred from the last good one
    TimeBad,                  ///< bit 22: time bad and not inferable
    TimeDiscontinuity,        ///< bit 21: starts a run of times inconsistent with those before
    TimeRepeated,             ///< bit 20: starts a run repeating times already accepted
    UncalibratedBadTime,      ///< bit 15
    CalibratedFewLines,       ///< bit 14: near the start or end of the data or a gap
    UncalibratedBadPrt,       ///< bit 13
    CalibratedMarginalPrt,    ///< bit 12
    UncalibratedChannels,     ///< bit 11: see the per-channel flags
    NotLocatedBadTime,        ///< bit 7
    LocationTimeQuestionable, ///< bit 6
    LocationMarginal,         ///< bit 5: only marginal agreement with the reasonableness check
    LocationFailsCheck,       ///< bit 4: fails the reasonableness check
                        // Calibration quality of channels 3B, 4 and 5 (octets 33-38), six flags
                        // each, in the order of kCalibrationBits.
    Ch3bAllBadBlackbody,
    Ch3bAllBadSpaceView,
    Ch3bAllBadPrt,
    Ch3bMarginalBlackbody,
    Ch3bMarginalSpaceView,
    Ch3bMarginalPrt,
    Ch4AllBadBlackbody,
    Ch4AllBadSpaceView,
    Ch4AllBadPrt,
    Ch4MarginalBlackbody,
    Ch4MarginalSpaceView,
    Ch4MarginalPrt,
    Ch5AllBadBlackbody,
    Ch5AllBadSpaceView,
    Ch5AllBadPrt,
    Ch5MarginalBlackbody,
    Ch5MarginalSpaceView,
    Ch5MarginalPrt,
    // How the line follows the one before it (see PassAnalyser).
    NewPass,       ///< the numbering starts again
    Gap,           ///< the numbering skips lines
    Repeat,        ///< a line already seen: number and time no later than this pass has had
    OutOfSequence, ///< a number below the one before, but the time goes on: the number is wrong
    TimeJump,      ///< the time leaps forward
    TimeBackward,  ///< the time runs backward
};

inline constexpr std::size_t kFlagCount = static_cast<std::size_t>(LineFlag::TimeBackward) + 1;

/// The set flags of a line.
using LineFlags = std::bitset<kFlagCount>;

/// The flag's name as the program prints it: "do-not-use", "gap-before", "ch4-marginal-prt",
/// "repeat", ...
std::string_view FlagName(LineFlag flag) noexcept;

/// What the flag makes of a line: Bad or Suspect.
Verdict FlagVerdict(LineFlag flag) noexcept;

/// The flag named `name`, if any.
std::optional<LineFlag> FlagByName(std::string_view name) noexcept;

/// Which channel the line's channel 3 slot holds (bit field bits 1-0).
enum class Channel3 : std::uint8_t
{
    B,          ///< 3B, thermal
    A,          ///< 3A, reflected
    Transition, ///< switching: no channel 3 data
    Unknown     ///< the undefined value 3
};

/// "3b", "3a", "transition" or "unknown".
std::string_view Channel3Name(Channel3 channel) noexcept;

/// A line's judgement: its verdict and flags, and what its bit field tells.
struct LineQuality
{
    Verdict verdict = Verdict::Good;
    LineFlags flags;
    bool southbound = false;
    bool clockDriftCorrected = false;
    Channel3 channel3 = Channel3::B;
};

/// The flags of a line's own quality fields, read as the header record's `formatVersion`
/// lays them out: bits 22 and 21 of the quality indicator word changed meaning with
/// version 3 (NOAA-N, April 2005). Bits the guide leaves as zero fill are ignored.
LineFlags OwnFlags(const gac::LineSummary& line, std::uint16_t formatVersion) noexcept;

/// Judges a line from its own fields and the continuity faults found for it (NewPass to
/// TimeBackward; other flags in `continuity` are taken as they are).
LineQuality JudgeLine(const gac::LineSummary& line, const LineFlags& continuity,
                      std::uint16_t formatVersion) noexcept;

/// Judges the lines of one file in order: each line's own fields joined with how it follows
/// the lines before it. New passes, gaps and time jumps are PassAnalyser's breaks; a line
/// whose number and time are both no later than the highest this pass has had is a repeat
/// (so every line of a run sent twice is, not only its first), and a line whose number falls
/// below the one before while its time goes on is out of sequence. Holds the analysis of the
/// passes, so a reader that judges its lines needs no analyser of its own.
class LineJudge
{
public:
    explicit LineJudge(std::uint16_t formatVersion) : m_formatVersion(formatVersion) {}

    /// Adds `line`, the one after the last added, and judges it.
    LineQuality Judge(const gac::LineSummary& line);

    /// The passes and breaks of the lines judged so far.
    const PassAnalysis& Passes() const { return m_analyser.Result(); }

private:
    std::uint16_t m_formatVersion;
    PassAnalyser m_analyser;
    /// The time of the line judged last, in milliseconds; none before the first.
    std::optional<std::int64_t> m_previousMs;
    /// The highest scan-line number and latest time of the current pass so far.
    std::int32_t m_passHighestNumber = 0;
    std::int64_t m_passLatestMs = 0;
};

/// How many lines got each verdict and carry each flag.
struct QualityCounts
{
    std::array<std::int64_t, 3> verdicts{}; ///< indexed by Verdict
    std::array<std::int64_t, kFlagCount> flags{};

    void Add(const LineQuality& quality) noexcept;
    std::int64_t Of(Verdict verdict) const noexcept
    {
        return verdicts[static_cast<std::size_t>(verdict)];
    }
};

} // namespace pass
