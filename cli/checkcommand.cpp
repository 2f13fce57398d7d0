#include "cli/commands.h"
#include "cli/progressbar.h"
#include "cli/reportjson.h"
#include "gac/ioerror.h"
#include "pass/filecheck.h"

#include <algorithm>

namespace cli {
namespace {

nlohmann::ordered_json FindingsJson(const std::vector<pass::Finding>& findings)
{
    auto list = nlohmann::ordered_json::array();
    for (const pass::Finding& finding : findings) {
        list.push_back({{"code", finding.code.code},
                        {"severity", pass::SeverityName(finding.code.severity)},
                        {"text", finding.text}});
    }
    return list;
}

bool HasError(const std::vector<pass::Finding>& findings)
{
    return std::ranges::any_of(findings, [](const pass::Finding& finding) {
        return finding.code.severity == pass::Severity::Error;
    });
}

} // namespace

ExitCode RunCheck(const std::vector<std::string>& files, bool json, const Console& console)
{
    Outcome outcome;
    ProgressBar progress(console.err, console.showProgress && files.size() > 1, "check");
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string& file = files[i];
        nlohmann::ordered_json object{{"file", file}};
        try {
            const std::vector<pass::Finding> findings = pass::CheckFile(file);
            if (HasError(findings)) {
                outcome.Add(ExitCode::ErrorFound);
            }
            object["findings"] = FindingsJson(findings);
            if (!json) {
                for (const pass::Finding& finding : findings) {
                    console.Line(file + ": " +
                                 std::string(pass::SeverityName(finding.code.severity)) + ": " +
                                 std::string(finding.code.code) + ": " + finding.text);
                }
            }
        } catch (const gac::IoError& error) {
            console.Report(file, error.what());
            outcome.Add(ExitCode::BadInput);
            object["error"] = error.what();
        }
        if (json) {
            console.out << OneLine(object) << '\n';
        }
        progress.SetSteps(i + 1, files.size());
    }
    return outcome.Code();
}

} // namespace cli
