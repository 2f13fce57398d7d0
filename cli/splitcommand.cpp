#include "cli/commands.h"
#include "cli/filereport.h"
#include "cli/outputplace.h"
#include "cli/progressbar.h"
#include "gac/continuity.h"
#include "gac/ioerror.h"
#include "gac/record.h"
#include "gac/recordcopier.h"
#include "gac/splitcheck.h"
#include "gac/wholelines.h"

#include <string>

namespace cli {
namespace {

/// Why no split is offered for a first pass of `pass.length` records in a file of
/// `recordCount`.
std::string NoSplitReason(const gac::FirstPass& pass, std::int32_t recordCount)
{
    if (pass.length >= recordCount - 1) {
        return "no split: the scan-line numbering does not break, the file holds one pass of " +
               std::to_string(pass.length) + " lines";
    }
    return "no split: the first pass (" + std::to_string(pass.length) +
           " lines) is not longer than its first scan-line number (" +
           std::to_string(pass.firstLine) + ") plus 2";
}

} // namespace

ExitCode RunSplit(const std::string& file, const std::string& outputDir, gac::OutputLayout layout,
                  const Console& console)
{
    std::int32_t recordCount = 0;
    gac::FirstPass pass;
    try {
        recordCount = CountGacRecords(file);
        if (recordCount < 2) {
            console.Report(file, "no split: the file holds no scan lines");
            return ExitCode::NothingToDo;
        }
        pass = gac::ScanFirstPass(file, recordCount);
    } catch (const gac::IoError& error) {
        console.Report(file, error.what());
        return ExitCode::BadInput;
    }
    if (!gac::IsSplitOffered(pass, recordCount)) {
        console.Report(file, NoSplitReason(pass, recordCount));
        return ExitCode::NothingToDo;
    }
    try {
        gac::OutputNaming naming = NamingFor(file, outputDir);
        naming.splitPoint = pass.length;
        for (const gac::SplitPart& part : gac::SplitParts(pass.length, recordCount)) {
            const std::string output = gac::MakeOutputName(naming, part.suffix);
            ProgressBar progress(console.err, console.showProgress, "split");
            gac::CopyRecords(file, part.firstRecord, part.endRecord, output, progress, layout);
            console.out << output << '\n';
        }
    } catch (const gac::WholeLinesUnsupported& error) {
        console.Report(file, error.what());
        return ExitCode::BadInput;
    } catch (const gac::IoError& error) {
        console.Report(file, error.what());
        return ExitCode::OutputFailed;
    }
    return ExitCode::Done;
}

} // namespace cli
