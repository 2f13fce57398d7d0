#include "cli/provenance.h"

#include "cli/reportjson.h"
#include "gac/replacementfile.h"

#include <nlohmann/json.hpp>

namespace cli {

void WriteProvenance(const std::string& path, const std::vector<DedupeFile>& files,
                     const pass::OverlapPlan& plan, const std::vector<bool>& kept)
{
    std::string rows;
    for (const std::size_t i : plan.order) {
        if (!kept[i]) {
            continue;
        }
        const std::string& output =
            files[i].output.empty() ? files[i].report.file : files[i].output;
        for (const pass::LineRun& run : plan.files[i].runs) {
            const std::int32_t length = run.endLine - run.firstLine;
            const nlohmann::ordered_json row{
                {"output", output},
                {"output_lines", {run.outputLine, run.outputLine + length}},
                {"input", files[run.input].report.file},
                {"input_lines", {run.firstLine, run.endLine}},
            };
            rows += OneLine(row) + '\n';
        }
    }
    gac::ReplacementFile file(path);
    file.Append(std::as_bytes(std::span(rows)));
    file.Commit();
}

} // namespace cli
