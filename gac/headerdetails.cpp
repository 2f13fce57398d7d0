#include "gac/headerdetails.h"

#include "gac/codetables.h"
#include "gac/record.h"
#include "gac/textheader.h"

#include <span>

namespace gac {
namespace {

struct PlainLine
{
    std::string_view label;
    std::size_t position;
    std::size_t length;
};

struct CodedLine
{
    std::string_view label;
    std::size_t position;
    std::size_t length;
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
    return Join(line.label, HeaderField(header, line.position, line.length));
}

std::string Coded(std::string_view header, const CodedLine& line)
{
    return Join(line.label,
                LookUpCode(line.table(), HeaderField(header, line.position, line.length)));
}

} // namespace

std::vector<std::string> HeaderDetailLines(std::string_view header)
{
    const auto field = [header](std::size_t position, std::size_t length) {
        return HeaderField(header, position, length);
    };
    std::string times = Join("hhmm: ", field(51, 4));
    times += " to ";
    times += field(57, 4);
    times += " UT";

    return {
        std::string(field(31, 42)),
        Plain(header, {"Year: ", 15, 4}),
        Plain(header, {"Day: ", 19, 3}),
        Coded(header, {"Processed at: ", 22, 1, ProcessingSiteCodes}),
        Coded(header, {"Processing centre: ", 31, 3, ProcessingCentreCodes}),
        Coded(header, {"Data type: ", 35, 4, DataTypeCodes}),
        Coded(header, {"Satellite: ", 40, 2, SatelliteCodes}),
        Plain(header, {"YYDD: ", 44, 5}),
        times,
        Plain(header, {"Orbit No: ", 63, 5}),
        Coded(header, {"Source: ", 71, 2, ReceivingStationCodes}),
        Plain(header, {"Start lat: ", 76, 3}),
        Plain(header, {"End lat: ", 79, 3}),
        Plain(header, {"Start lon: ", 82, 4}),
        Plain(header, {"End lon: ", 86, 4}),
        Plain(header, {"Start hour: ", 90, 2}),
        Plain(header, {"Start minute: ", 92, 2}),
        Plain(header, {"Duration (min): ", 94, 3}),
        Coded(header, {"Motion: ", 147, 1, MotionCodes}),
        Plain(header, {"1st latitude: ", 148, 3}),
        Plain(header, {"Last latitude: ", 151, 3}),
        Plain(header, {"1st longitude: ", 154, 4}),
        Plain(header, {"Last longitude: ", 158, 4}),
        Plain(header, {"Data format: ", 162, 20}),
        Plain(header, {"Record size: ", 182, 6}),
    };
}

std::string RecordCountLine(std::int32_t recordCount)
{
    return "No of records: " + std::to_string(recordCount);
}

void ShowFileDetails(const std::string& path, std::vector<std::string>& details,
                     std::int32_t& recordCount)
{
    details = HeaderDetailLines(ReadTextHeader(path));
    recordCount = CountRecords(path);
    details.push_back(RecordCountLine(recordCount));
}

} // namespace gac
