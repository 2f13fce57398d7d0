#include "cli/reporttext.h"

#include "cli/qualityreport.h"

#include <algorithm>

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
