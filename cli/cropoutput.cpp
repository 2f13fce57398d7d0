#include "cli/cropoutput.h"

#include "cli/outputplace.h"
#include "cli/progressbar.h"
#include "gac/recordcopier.h"

namespace cli {

std::string CropPath(const std::string& file, const LineRange& lines, const OutputOptions& output)
{
    gac::OutputNaming naming = NamingFor(file, output.dir);
    naming.startLine = lines.start;
    naming.endLine = lines.end;
    return gac::MakeOutputName(naming, "-crop.gac");
}

std::string WriteCrop(const gac::RecordFile& input, const std::string& file, const LineRange& lines,
                      const OutputOptions& output, const Console& console)
{
    const std::string path = CropPath(file, lines, output);
    MakeOutputFolder(output.dir);
    ProgressBar progress(console.err, console.showProgress, "trim");
    gac::CopyRecords(input, lines.start, lines.end, path, progress, output.layout);
    return path;
}

} // namespace cli
