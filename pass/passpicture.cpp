#include "pass/passpicture.h"

#include "gac/record.h"
#include "gac/recordbatch.h"
#include "pass/contrast.h"
#include "pass/picturereading.h"
#include "pass/splitnote.h"

#include <algorithm>
#include <iterator>

namespace pass {
namespace {

std::string FormatText(const gac::FileFormat& format)
{
    switch (format.format) {
    case gac::GacFormat::KlmGac:
        return "KLM GAC";
    case gac::GacFormat::PodGac:
        return "pre-KLM GAC";
    case gac::GacFormat::Unknown:
        break;
    }
    return "unknown format";
}

std::string ClockText(const gac::UtcTime& time)
{
    return gac::TimeText(time).substr(11);
}

std::string Counted(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::int32_t PassPicture::FirstLineOfRow(std::int32_t row) const
{
    return pass::FirstLineOfRow(row, rows, LineCount());
}

Verdict PassPicture::VerdictOf(std::int32_t n) const
{
    const auto after = std::ranges::upper_bound(flagged, n, {}, &VerdictRun::first);
    if (after == flagged.begin() || n >= std::prev(after)->end) {
        return Verdict::Good;
    }
    return std::prev(after)->verdict;
}

std::optional<std::int32_t> PassPicture::WorstLine(std::int32_t first, std::int32_t end) const
{
    std::optional<std::int32_t> worst;
    Verdict worstVerdict = Verdict::Good;
    // The runs that reach past `first`, up to the first that starts at or after `end`.
    for (auto run = std::ranges::upper_bound(flagged, first, {}, &VerdictRun::end);
         run != flagged.end() && run->first < end; ++run) {
        if (run->verdict > worstVerdict) {
            worstVerdict = run->verdict;
            worst = std::max(run->first, first);
        }
    }
    return worst;
}

std::optional<PassPicture> MakePassPicture(const std::string& path, std::stop_token stop,
                                           const PictureOptions& options)
{
    // Buffers first, so that the feed's reader finds them from its first batch on; and the
    // feed closed however this ends, so that the reader stops offering.
    const FeedCloser closer(options.feed);
    if (options.feed != nullptr) {
        options.feed->Provide(gac::kRecordsPerBatch * gac::kRecordBytes);
    }

    PassPicture picture;
    picture.format = gac::DetectFileFormat(path);
    if (!picture.format.CanDraw()) {
        return picture;
    }
    const std::int32_t lineCount = gac::CountLines(gac::RecordFile(path), picture.format);
    const auto leastRows = static_cast<std::int32_t>(
        (std::int64_t{lineCount} + kMaxLinesPerRow - 1) / kMaxLinesPerRow);
    picture.rows = std::max(std::clamp(lineCount, 0, std::max(options.maxRows, 1)), leastRows);
    std::vector<std::uint16_t> means(static_cast<std::size_t>(picture.rows) * gac::kPixelsPerLine);

    CountHistogram histogram;
    switch (ReadPictureLines(path, picture.format, options.feed, stop,
                             {lineCount, picture.rows, picture.lines, means, histogram})) {
    case PictureReading::Stopped:
        return std::nullopt;
    case PictureReading::NoScanLines: {
        // What was read of the lines is dropped with the picture: only the note stays.
        PassPicture none;
        none.format = picture.format;
        none.format.noPicture = gac::nopicture::kNoScanLines;
        return none;
    }
    case PictureReading::Finished:
        break;
    }
    // Judged once every line is in, as lines the feed did not hand over come last and how a
    // line follows the one before can only be told in order.
    LineJudge judge(picture.format.QualityVersion());
    for (std::int32_t n = 1; n <= picture.LineCount(); ++n) {
        const Verdict verdict =
            std::max(judge.Judge(*picture.Line(n)).verdict, picture.lines.OwnVerdict(n));
        ++picture.verdictCounts[static_cast<std::size_t>(verdict)];
        if (verdict == Verdict::Good) {
            continue;
        }
        if (!picture.flagged.empty() && picture.flagged.back().end == n &&
            picture.flagged.back().verdict == verdict) {
            picture.flagged.back().end = n + 1;
        } else {
            picture.flagged.push_back({n, n + 1, verdict});
        }
    }
    picture.analysis = judge.Passes();
    // Stretched on the file's own counts, as every picture of a pass is, so that a row looks
    // the same here and in a quicklook, however many lines it combines.
    picture.stretch = StretchContrast(histogram);
    picture.grey.resize(means.size());
    std::transform(means.begin(), means.end(), picture.grey.begin(),
                   [&map = picture.stretch](std::uint16_t mean) { return map[mean]; });
    return picture;
}

std::string SummaryText(const PassPicture& picture)
{
    std::string text = FormatText(picture.format);
    if (!picture.format.satellite.empty()) {
        text += " · " + picture.format.satellite;
    }
    if (!picture.format.CanDraw()) {
        return text;
    }
    const std::optional<gac::LineSummary> first = picture.Line(1);
    text += " · " + Counted(static_cast<std::size_t>(picture.LineCount()), "line", "lines");
    if (first) {
        text += " · " + ClockText(first->time) + "–" +
                ClockText(picture.Line(picture.LineCount())->time) + " UTC";
    }
    text += " · " + Counted(picture.analysis.passes.size(), "pass", "passes");
    if (first) {
        const std::string note =
            SplitAtGapNote(picture.analysis, first->scanLineNumber, picture.LineCount() + 1);
        if (!note.empty()) {
            text += " · " + note;
        }
    }
    for (const Verdict verdict : {Verdict::Suspect, Verdict::Bad}) {
        if (picture.CountOf(verdict) != 0) {
            text += " · " + std::to_string(picture.CountOf(verdict)) + " ";
            text += VerdictName(verdict);
        }
    }
    return text;
}

std::string UtcText(const gac::LineSummary& line)
{
    return gac::TimeText(line.time) + " UTC";
}

std::string PointedLineText(const gac::LineSummary& line, Verdict verdict)
{
    std::string text = "Line " + std::to_string(line.line) + " · " + UtcText(line) + " · " +
                       gac::PlaceText(line.nadir);
    if (verdict != Verdict::Good) {
        text += " · ";
        text += VerdictName(verdict);
    }
    return text;
}

} // namespace pass
