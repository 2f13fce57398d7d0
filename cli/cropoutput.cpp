#include "cli/cropoutput.h"

#include "cli/progressbar.h"
#include "gac/outputplace.h"
#include "gac/recordcopier.h"

namespace cli {

std::string CropPath(const std::string& file, const LineRange& lines, const OutputOptions& output)
{
    gac::OutputNaming naming = gac::NamingFor(file, output.dir);
    naming.startLine = lines.start;
    naming.endLine = lines.end;
    return gac::MakeOutputName(naming, "-crop.gac");
}

std::string NothingKeptText(const gac::LineRun& range)
{
    return "every line from " + std::to_string(range.first) + " to " +
           std::to_string(range.end - 1) + " is judged bad: nothing written";
}

std::string WriteCrop(const gac::RecordFile& input, const std::string& file, const LineRange& lines,
                      const OutputOptions& output, const Console& console,
                      const gac::ChosenLines* chosen)
{
    const std::string path = CropPath(file, lines, output);
    gac::MakeOutputFolder(output.dir);
    ProgressBar progress(console.err, console.showProgress, "trim");
    if (chosen) {
        gac::CopyChosenLines(input, *chosen, path, progress);
    } else {
        gac::CopyRecords(input, lines.start, lines.end, path, progress, output.layout);
    }
    return path;
}

} // namespace cli
