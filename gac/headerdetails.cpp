#include "gac/headerdetails.h"

#include "gac/codetables.h"
#include "gac/fileformat.h"
#include "gac/record.h"
#include "gac/textheader.h"

#include <array>
#include <span>

namespace gac {
namespace {

struct PlainLine
{
    std::string_view label;
    TextField field;
};

struct CodedLine
{
    std::string_view label;
    TextField field;
    std::span<const CodeRow> (*table)();
};

std::string Join(std::string_view label, std::string_view text)
{
    std::string line(label);
    line += text;
    return line;
}

std::string Plain(std::string_view header, const PlainLine& line)
{
    return Join(line.label, HeaderField(header, line.field));
}

std::string Coded(std::string_view header, const CodedLine& line)
{
    return Join(line.label, LookUpCode(line.table(), HeaderField(header, line.field)));
}

} // namespace

std::vector<std::string> HeaderDetailLines(std::string_view header)
{
    using namespace archivefield;
    std::string times = Join("hhmm: ", HeaderField(header, kStartHourMinute));
    times += " to ";
    times += HeaderField(header, kEndHourMinute);
    times += " UT";
    return {
        std::string(HeaderField(header, kDataSetName)),
        Plain(header, {"Year: ", kYear}),
        Plain(header, {"Day: ", kDay}),
        Coded(header, {"Processed at: ", kProcessingSite, ProcessingSiteCodes}),
        Coded(header, {"Processing centre: ", kProcessingCentre, ProcessingCentreCodes}),
        Coded(header, {"Data type: ", kDataType, DataTypeCodes}),
        Coded(header, {"Satellite: ", kSatellite, SatelliteCodes}),
        Plain(header, {"YYDD: ", kYearDay}),
        times,
        Plain(header, {"Orbit No: ", kOrbit}),
        Coded(header, {"Source: ", kReceivingStation, ReceivingStationCodes}),
        Plain(header, {"Start lat: ", kStartLatitude}),
        Plain(header, {"End lat: ", kEndLatitude}),
        Plain(header, {"Start lon: ", kStartLongitude}),
        Plain(header, {"End lon: ", kEndLongitude}),
        Plain(header, {"Start hour: ", kStartHour}),
        Plain(header, {"Start minute: ", kStartMinute}),
        Plain(header, {"Duration (min): ", kDuration}),
        Coded(header, {"Motion: ", kMotion, MotionCodes}),
        Plain(header, {"1st latitude: ", kFirstLatitude}),
        Plain(header, {"Last latitude: ", kLastLatitude}),
        Plain(header, {"1st longitude: ", kFirstLongitude}),
        Plain(header, {"Last longitude: ", kLastLongitude}),
        Plain(header, {"Data format: ", kDataFormat}),
        Plain(header, {"Record size: ", kRecordLength}),
    };
}

std::vector<std::string> PodHeaderDetailLines(const FileFormat& format)
{
    using namespace archivefield;
    // The archive header's fields stand where a KLM archive header has the same ones, the data
    // set name and the places and times after it; without it only the name is known.
    std::string text = format.pod.archiveHeader.text;
    const bool named = format.pod.archiveHeader.present &&
                       HasDataSetNameForm(std::string_view(text).substr(kDataSetName.offset));
    if (!named) {
        text.assign(kDataSetName.offset, ' ');
        text += format.podHeader.dataSetName;
    }
    std::vector<std::string> lines = HeaderDetailLines(text);
    constexpr std::array<std::size_t, 10> kUnanswered{1, 2, 3, 18, 19, 20, 21, 22, 23, 24};
    for (const std::size_t blank : kUnanswered) {
        lines[blank].erase(lines[blank].find(": ") + 2);
    }
    lines[6] = "Satellite: " + format.satellite;
    return lines;
}

std::string RecordCountLine(std::int32_t recordCount)
{
    return "No of records: " + std::to_string(recordCount);
}

void ShowFileDetails(const std::string& path, std::vector<std::string>& details,
                     std::int32_t& recordCount)
{
    // Opened twice, as the list has always been made: a header read from a file that is then
    // gone still shows.
    details = HeaderDetailLines(ReadTextHeader(path));
    const RecordFile file(path);
    const FileFormat format = DetectFileFormat(file);
    if (format.format == GacFormat::PodGac) {
        details = PodHeaderDetailLines(format);
    }
    recordCount = CountFileRecords(file, format);
    details.push_back(RecordCountLine(recordCount));
}

void ShowFileDetails(const RecordFile& file, std::vector<std::string>& details,
                     std::int32_t& recordCount)
{
    const FileFormat format = DetectFileFormat(file);
    details = format.format == GacFormat::PodGac ? PodHeaderDetailLines(format)
                                                 : HeaderDetailLines(ReadTextHeader(file));
    recordCount = CountFileRecords(file, format);
    details.push_back(RecordCountLine(recordCount));
}

} // namespace gac
