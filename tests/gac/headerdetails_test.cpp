/*
 * Checks the texts made from a GAC header: 25 lines cut from fixed positions, some translated
 * through code tables, and a 26th with the record count. The tests go from the text function
 * through the table lookup to ShowFileDetails, which reads a temporary file and fills a list and a
 * count that belong to the caller. The failure cases pin down which of these two has changed when
 * an IoError arrives.
 */
#include "fixtures/gacwriter.h"
#include "gac/codetables.h"
#include "gac/headerdetails.h"
#include "gac/ioerror.h"
#include "gac/osfile.h"
#include "tests/support/expecterror.h"
#include "tests/support/faultinjection.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace gac {
namespace {

using testsupport::TempDir;

// Numbers keep the signs and leading zeros of the header, as in +010 and 004608, and the data
// format keeps its trailing blanks. The 108 minutes agree with the two times, as 10:20 to 12:08 is
// 1 h 48 min.
TEST(HeaderDetailLines, ListsARealisticHeaderInTwentyFiveLines)
{
    const std::string header = fixtures::RealisticHeader().Text().substr(0, 200);
    const std::vector<std::string> expected = {
        "NSS.GHRR.NN.D04075.S1020.E1208.B1234567.GC",
        "Year: 2004",
        "Day: 076",
        "Processed at: CLASS",
        "Processing centre: NOAA/NESDIS - Suitland, Maryland USA",
        "Data type: GAC",
        "Satellite: NOAA-18",
        "YYDD: 04075",
        "hhmm: 1020 to 1208 UT",
        "Orbit No: 12345",
        "Source: Fairbanks, Alaska",
        "Start lat: +35",
        "End lat: +70",
        "Start lon: +010",
        "End lon: -020",
        "Start hour: 10",
        "Start minute: 20",
        "Duration (min): 108",
        "Motion: Ascending",
        "1st latitude: +35",
        "Last latitude: +70",
        "1st longitude: +010",
        "Last longitude: -020",
        "Data format: NOAA Level 1b       ",
        "Record size: 004608",
    };
    EXPECT_EQ(HeaderDetailLines(header), expected);
}

// A field beyond the end of the header becomes empty text: a plain line then keeps just its label,
// and a translated one gets Unknown, the lookup's answer for an empty code.
TEST(HeaderDetailLines, ShortHeadersLeaveLabelsAloneAndCodesUnknown)
{
    const std::string full = fixtures::RealisticHeader().Text().substr(0, 200);
    const std::vector<std::string> empty = HeaderDetailLines("");
    ASSERT_EQ(empty.size(), 25U);
    EXPECT_EQ(empty[0], "");
    EXPECT_EQ(empty[1], "Year: ");
    EXPECT_EQ(empty[3], "Processed at: Unknown");
    EXPECT_EQ(empty[4], "Processing centre: Unknown");
    EXPECT_EQ(empty[5], "Data type: Unknown");
    EXPECT_EQ(empty[6], "Satellite: Unknown");
    EXPECT_EQ(empty[8], "hhmm:  to  UT");
    EXPECT_EQ(empty[10], "Source: Unknown");
    EXPECT_EQ(empty[18], "Motion: Unknown");
    EXPECT_EQ(empty[24], "Record size: ");

    const std::vector<std::string> nine = HeaderDetailLines(full.substr(0, 9));
    EXPECT_EQ(nine[1], "Year: ");
    EXPECT_EQ(nine[3], "Processed at: Unknown");

    // The 42-character data set name starts at position 31, so 72 characters end exactly with it:
    // 31 + 42 - 1 = 72. Duration stays empty although both times are present, since it has a field
    // of its own and is not worked out from them.
    const std::vector<std::string> seventyTwo = HeaderDetailLines(full.substr(0, 72));
    EXPECT_EQ(seventyTwo[0], "NSS.GHRR.NN.D04075.S1020.E1208.B1234567.GC");
    EXPECT_EQ(seventyTwo[10], "Source: Fairbanks, Alaska");
    EXPECT_EQ(seventyTwo[11], "Start lat: ");
    EXPECT_EQ(seventyTwo[17], "Duration (min): ");
    EXPECT_EQ(seventyTwo[18], "Motion: Unknown");
    EXPECT_EQ(seventyTwo[19], "1st latitude: ");

    // This cut falls between the duration and the motion code at position 147. The X in place 100
    // must not show up in the duration, which still reads 108.
    const std::vector<std::string> hundred = HeaderDetailLines(full.substr(0, 99) + "X");
    EXPECT_EQ(hundred[17], "Duration (min): 108");
    EXPECT_EQ(hundred[18], "Motion: Unknown");
    EXPECT_EQ(hundred[19], "1st latitude: ");
    EXPECT_EQ(hundred[24], "Record size: ");
}

TEST(HeaderDetailLines, TranslatesEveryCodeOfEveryTable)
{
    // Every code at its place in an otherwise blank header, and the line that names it.
    const struct
    {
        // Counted from 1, whereas the member for the line is an index from 0: satellite codes
        // start at character 40 and come out in entry 6.
        std::size_t position;
        const char* code;
        std::size_t line;
        const char* text;
    } rows[] = {
        {22, "A", 3, "Processed at: CLASS"},
        {22, "N", 3, "Processed at: NCDC/Asheville"},
        {22, "S", 3, "Processed at: NCDS/Suitland"},
        {31, "CMS", 4, "Processing centre: Centre de Meteorologie Spatiale/France"},
        {31, "DSS", 4, "Processing centre: Dundee Satellite receiving Station"},
        {31, "NSS", 4, "Processing centre: NOAA/NESDIS - Suitland, Maryland USA"},
        {31, "UKM", 4, "Processing centre: UK Met Office"},
        {35, ".gac", 5, "Data type: Direct readout .gac"},
        {35, "GHRR", 5, "Data type: GAC"},
        {35, "LHRR", 5, "Data type: LAC - Recorded .gac"},
        {35, "FRAC", 5, "Data type: Metop .gac"},
        {40, "NK", 6, "Satellite: NOAA-15"},
        {40, "NL", 6, "Satellite: NOAA-16"},
        {40, "NM", 6, "Satellite: NOAA-17"},
        {40, "NN", 6, "Satellite: NOAA-18"},
        {40, "NO", 6, "Satellite: NOAA-19"},
        {40, "NP", 6, "Satellite: NOAA-19"},
        {40, "M2", 6, "Satellite: Metop-A"},
        {40, "M1", 6, "Satellite: Metop-B"},
        {40, "M3", 6, "Satellite: Metop-C"},
        {71, "CF", 10, "Source: Cape Ferguson, Australia"},
        {71, "DU", 10, "Source: Dundee, Scotland"},
        {71, "EB", 10, "Source: Ewa Beach, Hawaii"},
        {71, "GC", 10, "Source: Fairbanks, Alaska"},
        {71, "HO", 10, "Source: Honolulu, Hawaii"},
        {71, "MI", 10, "Source: Miami, Florida"},
        {71, "MO", 10, "Source: Monterey, California"},
        {71, "SF", 10, "Source: Sioux Falls, South Dakota"},
        {71, "SO", 10, "Source: DSuitland, Maryland"},
        {71, "SV", 10, "Source: Svalbard"},
        {71, "WE", 10, "Source: Lannion, France"},
        {71, "WI", 10, "Source: Wallops Island, Virginia"},
        {147, "A", 18, "Motion: Ascending"},
        {147, "B", 18, "Motion: Both"},
        {147, "D", 18, "Motion: Descending"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        std::string header(200, ' ');
        // Overwrites as many blanks as the code has characters, so the header stays 200 long: NK
        // at position 40 takes indexes 39 and 40.
        header.replace(row.position - 1, std::string_view(row.code).size(), row.code);
        EXPECT_EQ(HeaderDetailLines(header)[row.line], row.text);
    }
}

TEST(CodeTables, HoldTheFixedTextsAndTheNamesOfCurrentSatellites)
{
    // The Unknown rows show that a code must match as a whole and in its own case: nss, the
    // shortened NS and GHR, and an empty code find nothing.
    const struct
    {
        std::span<const CodeRow> table;
        std::string_view code;
        std::string_view text;
    } rows[] = {
        {ReceivingStationCodes(), "SO", "DSuitland, Maryland"},
        {DataTypeCodes(), "GHRR", "GAC"},
        {DataTypeCodes(), ".gac", "Direct readout .gac"},
        {SatelliteCodes(), "NO", "NOAA-19"},
        {SatelliteCodes(), "NP", "NOAA-19"},
        {SatelliteCodes(), "M3", "Metop-C"},
        {ProcessingCentreCodes(), "nss", "Unknown"},
        {ProcessingCentreCodes(), "XYZ", "Unknown"},
        {ProcessingCentreCodes(), "NS", "Unknown"},
        {DataTypeCodes(), "GHR", "Unknown"},
        {MotionCodes(), "a", "Unknown"},
        {MotionCodes(), "", "Unknown"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.code));
        EXPECT_EQ(LookUpCode(row.table, row.code), row.text);
    }
}

TEST(ShowFileDetails, AddsTheRecordCountAsLine26)
{
    TempDir dir;
    const std::string path = dir.File("pass.gac");
    fixtures::WriteGacFile(path, fixtures::RealisticHeader().Text(), fixtures::Pass(1, 9), 512);
    // Both outputs start with old values to show that they are replaced: had the list been added
    // to, it would hold 27 entries.
    std::vector<std::string> details{"old"};
    std::int32_t recordCount = 7;
    ShowFileDetails(path, details, recordCount);
    ASSERT_EQ(details.size(), 26U);
    EXPECT_EQ(details[0], "NSS.GHRR.NN.D04075.S1020.E1208.B1234567.GC");
    EXPECT_EQ(details[25], "No of records: 10");
    EXPECT_EQ(recordCount, 10);
}

// An empty file is no error: the list still gets its 26 lines, and a count of 0 replaces the
// earlier 5.
TEST(ShowFileDetails, EmptyFileListsLabelsAndCountsNothing)
{
    TempDir dir;
    const std::string path = dir.File("empty.gac");
    testsupport::WriteWholeFile(path, "");
    std::vector<std::string> details;
    std::int32_t recordCount = 5;
    ShowFileDetails(path, details, recordCount);
    ASSERT_EQ(details.size(), 26U);
    EXPECT_EQ(details[25], "No of records: 0");
    EXPECT_EQ(recordCount, 0);
}

TEST(ShowFileDetails, UnreadableHeaderChangesNothing)
{
    TempDir dir;
    std::vector<std::string> details{"first file"};
    std::int32_t recordCount = 3000;
    // The header has to be read before either output is touched, so a file that cannot be opened
    // leaves the entry and the 3000 of the previous one.
    testsupport::ExpectErrorWithCode<IoError>(
        [&] { ShowFileDetails(dir.File("gone.gac"), details, recordCount); }, 2, "File not found");
    EXPECT_EQ(details, std::vector<std::string>{"first file"});
    EXPECT_EQ(recordCount, 3000);
}

TEST(ShowFileDetails, FailedCountLeavesTwentyFiveNewLinesAndTheOldCount)
{
    TempDir dir;
    const std::string path = dir.File("pass.gac");
    fixtures::WriteGacFile(path, fixtures::RealisticHeader().Text(), fixtures::Pass(1, 3));
    std::vector<std::string> details{"first file"};
    std::int32_t recordCount = 3000;
    // The header takes one read; the count's size query is the next.
    testsupport::InjectFault({FileAction::Read, EIO, 1});
    testsupport::ExpectErrorWithCode<IoError>([&] { ShowFileDetails(path, details, recordCount); },
                                              EIO, "I/O error 5");
    // Must come before the ASSERT, which leaves the test at once when it fails and would carry the
    // fault into later tests.
    testsupport::InjectFault({FileAction::Read, 0});
    ASSERT_EQ(details.size(), 25U);
    EXPECT_EQ(details[0], "NSS.GHRR.NN.D04075.S1020.E1208.B1234567.GC");
    EXPECT_EQ(recordCount, 3000);
}

} // namespace
} // namespace gac
