#include "cli/reportjson.h"

namespace cli {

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
    object["scan_lines"] = report.ScanLines();
    object["split_offered"] = report.splitOffered;
    object["warnings"] = report.warnings;
    return object;
}

std::string OneLine(const nlohmann::ordered_json& object)
{
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

} // namespace cli
