#include "cli/failurereport.h"

#include "gac/ioerror.h"
#include "gac/wholelines.h"

#include <exception>

namespace cli {

ExitCode ReportFailure(const std::string& input, const Console& console)
{
    try {
        throw;
    } catch (const gac::OutputError& error) {
        console.Report(error.Path(), error.what());
        return ExitCode::OutputFailed;
    } catch (const gac::IoError& error) {
        console.Report(input, error.what());
        return ExitCode::BadInput;
    } catch (const gac::WholeLinesUnsupported& error) {
        console.Report(input, error.what());
        return ExitCode::BadInput;
    }
}

} // namespace cli
