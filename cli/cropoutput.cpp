#include "cli/cropoutput.h"

#include "cli/outputplace.h"
#include "cli/progressbar.h"
#include "gac/recordcopier.h"

namespace cli {

std::string WriteCrop(const std::string& file, const LineRange& lines, const std::string& outputDir,
                      gac::OutputLayout layout, const Console& console)
{
    gac::OutputNaming naming = NamingFor(file, outputDir);
    naming.startLine = lines.start;
    naming.endLine = lines.end;
    const std::string output = gac::MakeOutputName(naming, "-crop.gac");
    ProgressBar progress(console.err, console.showProgress, "trim");
    gac::CopyRecords(file, lines.start, lines.end, output, progress, layout);
    return output;
}

} // namespace cli
