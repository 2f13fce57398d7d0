#pragma once

#include "gac/fileformat.h"
#include "pass/contrast.h"
#include "pass/linequality.h"
#include "pass/linescan.h"
#include "pass/linetable.h"
#include "pass/passes.h"
#include "pass/recordfeed.h"

#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace pass {

/// The picture never holds more rows than this; longer passes combine lines into rows.
inline constexpr std::int32_t kMaxPictureRows = 2048;
/// A row never combines more lines than this, so that the sum of their counts fits 32 bits.
inline constexpr std::int32_t kMaxLinesPerRow = 1 << 22;

/// A run of lines that share a verdict: lines `first` to `end` - 1.
struct VerdictRun
{
    std::int32_t first = 0;
    std::int32_t end = 0;
    Verdict verdict = Verdict::Good;
};

/// What the window shows of a picked file's pass: its format, the number, time and nadir of
/// every scan line, the passes and breaks, the lines judged suspect or bad, and a grey
/// picture of one channel, the file's lines
/// combined into at most kMaxPictureRows rows of 409 pixels. It holds no scan line's counts,
/// so its size grows with the file by what a LineTable keeps of a line only.
struct PassPicture
{
    gac::FileFormat format;
    /// Line n: 1 for the first scan line, the program's record n.
    LineTable lines;
    PassAnalysis analysis;
    /// The lines judged suspect or bad, in runs of one verdict, in line order; good lines
    /// are in none.
    std::vector<VerdictRun> flagged;
    /// How many lines got each verdict, indexed by Verdict.
    std::array<std::int32_t, 3> verdictCounts{};
    /// Rows of the picture, top first; row r combines the lines FirstLineOfRow(r) to
    /// FirstLineOfRow(r + 1) - 1. 0 when the file cannot be drawn or holds no scan line.
    std::int32_t rows = 0;
    /// rows x 409 greys, row after row, each the stretched mean of the row's non-missing counts
    /// (black where a pixel has none).
    std::vector<std::uint8_t> grey;
    /// The grey of each count of the channel drawn, stretched on the file's counts: lines
    /// drawn one a row, for a closer look, take their greys from it to match.
    GreyMap stretch{};

    std::int32_t LineCount() const { return lines.Count(); }
    /// The first line of picture row `row` (0 to rows); rows + 1 past the last line.
    std::int32_t FirstLineOfRow(std::int32_t row) const;
    /// The number, time and nadir of line n; nothing when the file has no such line.
    std::optional<gac::LineSummary> Line(std::int32_t n) const { return lines.Get(n); }
    /// The verdict on line n, as the file's own fields and its lines' order give it; Good for
    /// a line the file does not have.
    Verdict VerdictOf(std::int32_t n) const;
    /// The first of the worst-judged lines among `first` to `end` - 1, what a row that
    /// combines them is marked for; nothing where all are good.
    std::optional<std::int32_t> WorstLine(std::int32_t first, std::int32_t end) const;
    std::int32_t CountOf(Verdict verdict) const
    {
        return verdictCounts[static_cast<std::size_t>(verdict)];
    }
};

/// How a picture is made; the defaults are the window's.
struct PictureOptions
{
    /// At most this many rows (1 or more; more only where a row would combine over
    /// kMaxLinesPerRow lines).
    std::int32_t maxRows = kMaxPictureRows;
    /// Where other threads hand over records they read of the same file: those are not read
    /// again. Closed once the picture is made.
    RecordFeed* feed = nullptr;
};

/// Reads the file at `path` (a scan of the whole file, one batch of records at a time) and
/// makes its picture. The contrast is stretched on the counts of the file itself, as a
/// quicklook stretches them, and applied to the rows' means. A file
/// whose format cannot be drawn gives a picture with no lines and the reason in
/// `format.noPicture`, and so does a file with a line of nothing but zeros (kNoScanLines: a
/// sparse file's hole, say), where reading stops. Memory grows with the lines read, not with
/// the file's size. Returns nothing when `stop` was requested before the end. Throws
/// IoError.
std::optional<PassPicture> MakePassPicture(const std::string& path, std::stop_token stop = {},
                                           const PictureOptions& options = {});

/// The line that sums the file up, "KLM GAC · NOAA-16 · 1200 lines · 10:20:00–10:29:59 UTC ·
/// 1 pass", followed where the split offered falls on a gap in the numbering by the note
/// that says so (" · split offered at line 1001: numbering jumps by 11") and by the lines
/// judged suspect and bad, where there are any (" · 3 suspect · 1 bad"); for a file that
/// cannot be drawn only its format and satellite ("pre-KLM GAC · NOAA-14"; "unknown format"
/// when neither is known).
std::string SummaryText(const PassPicture& picture);

/// "2004-03-15 10:20:00 UTC", the time of a line.
std::string UtcText(const gac::LineSummary& line);

/// What pointing at a line shows: "Line 1234 · 2004-03-15 10:20:00 UTC · 51.2°N 10.4°E",
/// followed by " · suspect" or " · bad" for a line so judged.
std::string PointedLineText(const gac::LineSummary& line, Verdict verdict = Verdict::Good);

} // namespace pass
