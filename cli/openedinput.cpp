#include "cli/openedinput.h"

#include "cli/failurereport.h"
#include "cli/filereport.h"

#include <utility>

namespace cli {

std::optional<OpenedInput> OpenInput(const std::string& path, const Console& console,
                                     ExitCode& failure)
{
    try {
        gac::RecordFile file(path);
        const std::int32_t recordCount = CountGacRecords(file);
        gac::FileFormat format = gac::DetectFileFormat(file);
        return OpenedInput{std::move(file), std::move(format), recordCount};
    } catch (...) {
        failure = ReportFailure(path, console);
        return std::nullopt;
    }
}

std::optional<OpenedInput> OpenDecodedInput(const std::string& path, const Console& console,
                                            ExitCode& failure)
{
    std::optional<OpenedInput> input = OpenInput(path, console, failure);
    if (!input) {
        return std::nullopt;
    }
    if (const std::string why = WhyNotDecoded(input->format); !why.empty()) {
        console.Report(path, "scan lines not decoded: " + why);
        failure = ExitCode::BadInput;
        return std::nullopt;
    }
    return input;
}

} // namespace cli
