#include "cli/reporttext.h"

#include "cli/qualityreport.h"
#include "gac/clockdrift.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace cli {
namespace {

std::string TimeOrUnknown(const std::optional<gac::UtcTime>& time)
{
    return time ? gac::IsoTimeText(*time) : "unknown";
}

std::string BreakText(const pass::Break& lineBreak)
{
    std::string text = "line " + std::to_string(lineBreak.line) + ": " +
                       std::string(BreakKindName(lineBreak.kind));
    if (lineBreak.kind == pass::BreakKind::Gap) {
        text += ", " + std::to_string(lineBreak.missing) + " lines missing";
    }
    return text;
}

/// "2 new-pass, 1 gap" or "none".
std::string BreakCounts(const pass::PassAnalysis& analysis)
{
    std::string text;
    for (const pass::BreakKind kind : pass::kBreakKinds) {
        const auto count = std::ranges::count(analysis.breaks, kind, &pass::Break::kind);
        if (count > 0) {
            text += (text.empty() ? "" : ", ") + std::to_string(count) + " " +
                    std::string(pass::BreakKindName(kind));
        }
    }
    return text.empty() ? "none" : text;
}

/// Seconds to two decimals with their sign.
std::string Seconds(double seconds)
{
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%+.2f s", seconds);
    return text.data();
}

/// The clock error at the first and last line of a POD file, whose line times were never
/// corrected for it, where the published offset tables cover them; empty otherwise.
std::string ClockDriftText(const FileReport& report)
{
    const std::optional<gac::UtcTime> first = report.FirstTime();
    const std::optional<gac::UtcTime> last = report.LastTime();
    if (report.fileFormat.format != gac::GacFormat::PodGac || !first || !last) {
        return {};
    }
    const std::optional<double> atFirst = gac::ClockOffset(report.satellite, *first);
    const std::optional<double> atLast = gac::ClockOffset(report.satellite, *last);
    if (!atFirst && !atLast) {
        return {};
    }
    std::string text = "Clock drift: ";
    text += atFirst ? Seconds(*atFirst) : "unknown";
    text += " at the first line, ";
    text += atLast ? Seconds(*atLast) : "unknown";
    text += " at the last (pygac's clock error tables); times as the file holds them";
    return text;
}

} // namespace

std::vector<std::string> DecodedLinesText(const FileReport& report)
{
    std::vector<std::string> lines{
        "Format: " + report.format,
        "Satellite: " + (report.satellite.empty() ? "unknown" : report.satellite),
        "First scan line: " + TimeOrUnknown(report.FirstTime()),
        "Last scan line: " + TimeOrUnknown(report.LastTime()),
        "Passes: " + std::to_string(report.passes.passes.size()),
    };
    if (std::string drift = ClockDriftText(report); !drift.empty()) {
        lines.insert(lines.end() - 1, std::move(drift));
    }
    for (const pass::PassSpan& pass : report.passes.passes) {
        lines.push_back("  lines " + std::to_string(pass.firstLine) + " to " +
                        std::to_string(pass.lastLine) + ", " + gac::IsoTimeText(pass.firstTime) +
                        " to " + gac::IsoTimeText(pass.lastTime));
    }
    lines.push_back("Breaks: " + std::to_string(report.passes.breaks.size()));
    for (const pass::Break& lineBreak : report.passes.breaks) {
        lines.push_back("  " + BreakText(lineBreak));
    }
    if (report.decoded) {
        lines.push_back("Quality: " + VerdictCountsText(report.quality));
        for (std::size_t i = 0; i < pass::kFlagCount; ++i) {
            if (report.quality.flags[i] > 0) {
                lines.push_back("  " + std::string(pass::FlagName(static_cast<pass::LineFlag>(i))) +
                                ": " + std::to_string(report.quality.flags[i]));
            }
        }
    }
    lines.push_back(std::string("Split offered: ") + (report.splitOffered ? "yes" : "no"));
    for (const std::string& warning : report.warnings) {
        lines.push_back("Warning: " + warning);
    }
    return lines;
}

std::string SummaryLine(const FileReport& report)
{
    std::string line = report.file + ": " +
                       (report.satellite.empty() ? "satellite unknown" : report.satellite) + ", " +
                       std::to_string(report.ScanLines()) + " lines";
    if (report.decoded) {
        line += ", " + TimeOrUnknown(report.FirstTime()) + " to " +
                TimeOrUnknown(report.LastTime()) + ", " +
                std::to_string(report.passes.passes.size()) +
                (report.passes.passes.size() == 1 ? " pass" : " passes") +
                ", breaks: " + BreakCounts(report.passes) +
                ", quality: " + VerdictCountsText(report.quality);
        if (const std::string flags = FlagCountsText(report.quality); !flags.empty()) {
            line += " (" + flags + ")";
        }
    }
    line += report.splitOffered ? ", split offered" : ", no split";
    for (const std::string& warning : report.warnings) {
        line += ", warning: " + warning;
    }
    return line;
}

} // namespace cli
