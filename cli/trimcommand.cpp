#include "cli/commands.h"
#include "cli/filereport.h"
#include "cli/outputplace.h"
#include "cli/progressbar.h"
#include "gac/ioerror.h"
#include "gac/record.h"
#include "gac/recordcopier.h"

namespace cli {

ExitCode RunTrim(const TrimRequest& request, const Console& console)
{
    std::int32_t recordCount = 0;
    try {
        recordCount = CountGacRecords(request.file);
    } catch (const gac::IoError& error) {
        console.Report(request.file, error.what());
        return ExitCode::BadInput;
    }
    if (request.startLine < 1 || request.startLine >= request.endLine ||
        request.endLine > recordCount) {
        console.Report(request.file, "--lines " + std::to_string(request.startLine) + ":" +
                                         std::to_string(request.endLine) +
                                         " must satisfy 1 <= START < END <= " +
                                         std::to_string(recordCount) + " (the record count)");
        return ExitCode::Usage;
    }
    try {
        gac::OutputNaming naming = NamingFor(request.file, request.outputDir);
        naming.startLine = request.startLine;
        naming.endLine = request.endLine;
        const std::string output = gac::MakeOutputName(naming, "-crop.gac");
        ProgressBar progress(console.err, console.showProgress, "trim");
        gac::CopyRecords(request.file, request.startLine, request.endLine, output, progress);
        console.out << output << '\n';
    } catch (const gac::IoError& error) {
        console.Report(request.file, error.what());
        return ExitCode::OutputFailed;
    }
    return ExitCode::Done;
}

} // namespace cli
