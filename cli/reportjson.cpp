#include "cli/reportjson.h"

#include "cli/qualityreport.h"

namespace cli {
namespace {

nlohmann::ordered_json TimeJson(const std::optional<gac::UtcTime>& time)
{
    return time ? nlohmann::ordered_json(gac::IsoTimeText(*time)) : nlohmann::ordered_json();
}

nlohmann::ordered_json PassesJson(const pass::PassAnalysis& analysis)
{
    auto passes = nlohmann::ordered_json::array();
    for (const pass::PassSpan& pass : analysis.passes) {
        passes.push_back({{"first_line", pass.firstLine},
                          {"last_line", pass.lastLine},
                          {"first_time", gac::IsoTimeText(pass.firstTime)},
                          {"last_time", gac::IsoTimeText(pass.lastTime)}});
    }
    return passes;
}

nlohmann::ordered_json BreaksJson(const pass::PassAnalysis& analysis)
{
    auto breaks = nlohmann::ordered_json::array();
    for (const pass::Break& lineBreak : analysis.breaks) {
        breaks.push_back({{"line", lineBreak.line},
                          {"kind", pass::BreakKindName(lineBreak.kind)},
                          {"missing", lineBreak.missing}});
    }
    return breaks;
}

} // namespace

nlohmann::ordered_json ReportJson(const FileReport& report, JsonKeys keys)
{
    nlohmann::ordered_json object{{"file", report.file}};
    if (report.error) {
        object["error"] = *report.error;
        return object;
    }
    object["records"] = report.records;
    if (keys == JsonKeys::WithDetails) {
        object["details"] = report.details;
    }
    object["format"] = report.format;
    object["satellite"] = report.satellite.empty() ? nlohmann::ordered_json()
                                                   : nlohmann::ordered_json(report.satellite);
    object["scan_lines"] = report.ScanLines();
    object["first_time"] = TimeJson(report.FirstTime());
    object["last_time"] = TimeJson(report.LastTime());
    object["passes"] = PassesJson(report.passes);
    object["breaks"] = BreaksJson(report.passes);
    object["quality"] = report.decoded ? QualityJson(report.quality) : nlohmann::ordered_json();
    object["split_offered"] = report.splitOffered;
    object["warnings"] = report.warnings;
    return object;
}

std::string OneLine(const nlohmann::ordered_json& object)
{
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace cli
