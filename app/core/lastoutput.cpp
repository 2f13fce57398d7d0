#include "app/core/lastoutput.h"

#include "app/core/errortext.h"
#include "gac/fileformat.h"
#include "gac/utctime.h"
#include "pass/linescan.h"

#include <filesystem>

namespace app {
namespace {

/// ", 2004-03-15 10:22:00 to 10:28:19 UTC", or nothing where either time is not known.
std::string SpanText(const WrittenOutput& output)
{
    if (!output.firstTime || !output.lastTime) {
        return {};
    }
    const std::string from = gac::TimeText(*output.firstTime);
    std::string to = gac::TimeText(*output.lastTime);
    // "YYYY-MM-DD " is the first 11 characters: the end's date only where it differs.
    if (from.compare(0, 11, to, 0, 11) == 0) {
        to.erase(0, 11);
    }
    return ", " + from + " to " + to + " UTC";
}

/// The time of scan line `line` of the file, or nothing where it cannot be read.
std::optional<gac::UtcTime> LineTime(const std::string& path, const gac::FileFormat& format,
                                     std::int32_t line)
{
    std::optional<gac::UtcTime> time;
    try {
        pass::ScanLines(path, format, {.firstLine = line, .endLine = line + 1},
                        [&time](const gac::LineSummary& summary, auto) { time = summary.time; });
    } catch (const std::exception&) {
        // The line is only told about: a write that succeeded says so without its times.
    }
    return time;
}

std::string OutputText(const WrittenOutput& output)
{
    const std::int32_t last = output.endLine - 1;
    return std::filesystem::path(output.path).filename().string() + ": lines " +
           std::to_string(output.firstLine) + "-" + std::to_string(last) + ", " +
           std::to_string(output.endLine - output.firstLine - output.leftOut) + " lines" +
           (output.leftOut > 0 ? ", " + std::to_string(output.leftOut) + " judged bad left out"
                               : std::string()) +
           SpanText(output);
}

} // namespace

void ReadLineTimes(const std::string& inputPath, WrittenOutput& output)
{
    gac::FileFormat format;
    try {
        format = gac::DetectFileFormat(inputPath);
    } catch (const std::exception&) {
        return;
    }
    if (!format.CanDraw()) {
        return; // lines of this format are not decoded
    }
    output.firstTime = LineTime(inputPath, format, output.firstLine);
    output.lastTime = LineTime(inputPath, format, output.endLine - 1);
}

std::string LastOutputText(const std::vector<WrittenOutput>& written, const std::string& failure)
{
    if (written.empty()) {
        return "Nothing written: " + ErrorBoxText(failure);
    }
    std::string text = "Written ";
    for (const WrittenOutput& output : written) {
        if (&output != &written.front()) {
            text += "; ";
        }
        text += OutputText(output);
    }
    if (!failure.empty()) {
        text += "; then stopped: " + ErrorBoxText(failure);
    }
    return text;
}

} // namespace app
