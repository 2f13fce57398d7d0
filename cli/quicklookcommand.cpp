#include "cli/commands.h"
#include "cli/openedinput.h"
#include "gac/fileformat.h"
#include "pass/contrast.h"
#include "pass/swathrows.h"

#include <optional>

namespace cli {

ExitCode DrawQuicklook(const gac::RecordFile& input, const std::string& file,
                       const gac::FileFormat& format, int channel, const pass::GreyMap& grey,
                       std::int32_t lineCount, const std::string& output, const Console& console)
{
    QuicklookSurvey survey;
    survey.maps = {grey};
    return DrawSwathQuicklook(input, file, format, {.channel = channel}, survey, lineCount, output,
                              console);
}

ExitCode RunQuicklook(const std::string& file, const std::string& output,
                      const QuicklookStyle& style, const Console& console)
{
    ExitCode failure = ExitCode::Done;
    const std::optional<OpenedInput> input = OpenInput(file, console, failure);
    if (!input) {
        return failure;
    }
    if (!input->format.CanDraw()) {
        console.Report(file, "no picture: " + input->format.noPicture);
        return ExitCode::BadInput;
    }
    if (input->recordCount < 2) {
        console.Report(file, "no picture: the file holds no scan lines");
        return ExitCode::NothingToDo;
    }
    return QuicklookInStyle(input->file, file, input->format, style, input->recordCount - 1, output,
                            console);
}

} // namespace cli
