#include "fixtures/gacwriter.h"
#include "fixtures/podgac.h"
#include "fixtures/realisticgac.h"
#include "gac/fileformat.h"
#include "gac/record.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <functional>

namespace gac {
namespace {

using fixtures::GacFileRecipe;
using testsupport::TempDir;

GacFileRecipe Recipe(std::function<void(GacFileRecipe&)> change = {})
{
    GacFileRecipe recipe;
    recipe.lines = fixtures::PassLines({2004, 75, 37'200'000}, 20);
    if (change) {
        change(recipe);
    }
    return recipe;
}

// A header record of the pre-KLM kind: binary fields (spacecraft id 1, a time in 2000: so
// NOAA-11), then the data set name at byte 40.
std::string PodHeaderRecord()
{
    std::string record(40, '\x01');
    record += "NSS.GHRR.NJ.D99123.S0102.E0247.B2233344.GC";
    return record;
}

constexpr const char* kPreKlmText = "pre-KLM (NOAA-14 or older) name, but not a POD file's records";

TEST(DetectFileFormat, TellsFormatSatelliteAndWhyNoPictureCanBeDrawn)
{
    TempDir dir;
    const fixtures::ArchiveHeader podArchive = fixtures::RealisticHeader({.satellite = "NJ"});
    const std::string plainArchive = fixtures::RealisticHeader({.satellite = "NL"}).Text();
    const struct
    {
        const char* name;
        std::function<void(const std::string& path)> write;
        GacFormat format;
        bool archiveHeader;
        const char* satellite;
        const char* noPicture;
    } rows[] = {
        {"KLM GAC with an archive header",
         [](const std::string& path) { fixtures::WriteRealisticGacFile(path, Recipe()); },
         GacFormat::KlmGac, true, "NOAA-16", ""},
        {"KLM GAC without an archive header",
         [](const std::string& path) {
             fixtures::WriteRealisticGacFile(path, Recipe([](GacFileRecipe& recipe) {
                                                 recipe.archiveHeader = false;
                                                 recipe.satellite = "M2";
                                             }));
         },
         GacFormat::KlmGac, false, "Metop-A", ""},
        {"16-bit data",
         [](const std::string& path) {
             fixtures::WriteRealisticGacFile(
                 path, Recipe([](GacFileRecipe& recipe) { recipe.wordSize = "16"; }));
         },
         GacFormat::KlmGac, true, "NOAA-16", "8-bit or 16-bit data"},
        {"8-bit data",
         [](const std::string& path) {
             fixtures::WriteRealisticGacFile(
                 path, Recipe([](GacFileRecipe& recipe) { recipe.wordSize = "08"; }));
         },
         GacFormat::KlmGac, true, "NOAA-16", "8-bit or 16-bit data"},
        {"header record of LAC data",
         [](const std::string& path) {
             fixtures::WriteRealisticGacFile(
                 path, Recipe([](GacFileRecipe& recipe) { recipe.dataType = 1; }));
         },
         GacFormat::Unknown, true, "NOAA-16", "not a GAC file: the header record is not Level 1b"},
        {"archive header over records of another kind",
         [&plainArchive](const std::string& path) {
             fixtures::WriteGacFile(path, plainArchive, fixtures::Pass(1, 5));
         },
         GacFormat::Unknown, true, "NOAA-16", "not a GAC file: the header record is not Level 1b"},
        {"pre-KLM header record behind an archive header",
         [&podArchive](const std::string& path) {
             fixtures::WriteGacFile(path, podArchive.Text() + PodHeaderRecord(),
                                    fixtures::Pass(1, 5));
         },
         GacFormat::Unknown, true, "NOAA-14", kPreKlmText},
        {"pre-KLM header record at byte 0",
         [](const std::string& path) {
             fixtures::WriteGacFile(path, PodHeaderRecord(), fixtures::Pass(1, 5));
         },
         GacFormat::PodGac, false, "NOAA-11", "records disagree with the header"},
        {"only the archive header names a pre-KLM satellite",
         [&podArchive](const std::string& path) {
             fixtures::WriteGacFile(path, podArchive.Text(), fixtures::Pass(1, 5));
         },
         GacFormat::Unknown, true, "NOAA-14", kPreKlmText},
        {"neither an archive header nor a header record",
         [](const std::string& path) {
             fixtures::WriteGacFile(path, "HEADER", fixtures::Pass(1, 5));
         },
         GacFormat::Unknown, false, "", "no archive header"},
        {"empty file", [](const std::string& path) { testsupport::WriteWholeFile(path, ""); },
         GacFormat::Unknown, false, "", "no archive header"},
        {"header record days away from its lines",
         [](const std::string& path) {
             fixtures::WriteRealisticGacFile(path, Recipe([](GacFileRecipe& recipe) {
                                                 recipe.headerTimeShiftMs = 3LL * kMsPerDay;
                                             }));
         },
         GacFormat::KlmGac, true, "NOAA-16", "records disagree with the header"},
        {"scan line 1 with a day that does not exist",
         [](const std::string& path) {
             fixtures::WriteRealisticGacFile(path, Recipe([](GacFileRecipe& recipe) {
                                                 recipe.lines.front().time.dayOfYear = 400;
                                             }));
         },
         GacFormat::KlmGac, true, "NOAA-16", "records disagree with the header"},
        {"header record alone, no lines to disagree",
         [](const std::string& path) {
             fixtures::WriteRealisticGacFile(
                 path, Recipe([](GacFileRecipe& recipe) { recipe.lines.clear(); }));
         },
         GacFormat::KlmGac, true, "NOAA-16", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = dir.File("in.gac");
        row.write(path);
        const FileFormat format = DetectFileFormat(path);
        EXPECT_EQ(format.format, row.format);
        EXPECT_EQ(format.archiveHeader, row.archiveHeader);
        EXPECT_EQ(format.satellite, row.satellite);
        EXPECT_EQ(format.noPicture, row.noPicture);
        EXPECT_EQ(format.CanDraw(), std::string(row.noPicture).empty());
        EXPECT_EQ(format.LineOffsetInRecord(), row.archiveHeader ? 512U : 0U);
    }
}

fixtures::PodFileRecipe PodRecipe(std::function<void(fixtures::PodFileRecipe&)> change = {})
{
    fixtures::PodFileRecipe recipe;
    recipe.lines = fixtures::PassLines({1996, 144, 37'200'000}, 7);
    if (change) {
        change(recipe);
    }
    return recipe;
}

TEST(DetectFileFormat, FindsAPodFilesRecordsInEachLayout)
{
    using fixtures::PodArchive;
    using fixtures::PodFileRecipe;
    const struct
    {
        const char* name;
        PodFileRecipe recipe;
        bool archiveHeader;
        bool ebcdic;
        bool blocked;
        std::int64_t lineBase;
        const char* satellite;
        const char* noPicture;
    } rows[] = {
        {"ASCII archive header, blocked", PodRecipe(), true, false, true, 122 + 3220, "NOAA-14",
         ""},
        {"ASCII archive header, not blocked",
         PodRecipe([](PodFileRecipe& r) { r.blocked = false; }), true, false, false, 122, "NOAA-14",
         ""},
        {"EBCDIC archive header",
         PodRecipe([](PodFileRecipe& r) { r.archive = PodArchive::Ebcdic; }), true, true, true,
         122 + 3220, "NOAA-14", ""},
        {"empty archive header", PodRecipe([](PodFileRecipe& r) { r.archive = PodArchive::Empty; }),
         true, false, true, 122 + 3220, "NOAA-14", ""},
        {"no archive header, EBCDIC name in the header record", PodRecipe([](PodFileRecipe& r) {
             r.archive = PodArchive::None;
             r.ebcdicHeaderName = true;
         }),
         false, false, true, 3220, "NOAA-14", ""},
        {"no archive header, not blocked", PodRecipe([](PodFileRecipe& r) {
             r.archive = PodArchive::None;
             r.blocked = false;
         }),
         false, false, false, 0, "NOAA-14", ""},
        {"spacecraft id 1 before 1982", PodRecipe([](PodFileRecipe& r) {
             r.satellite = "TN";
             r.spacecraftId = 1;
             r.lines = fixtures::PassLines({1979, 300, 0}, 3);
         }),
         true, false, true, 122 + 3220, "TIROS-N", ""},
        {"16-bit data", PodRecipe([](PodFileRecipe& r) { r.wordSize = "16"; }), true, false, true,
         122 + 3220, "NOAA-14", "8-bit or 16-bit data"},
        {"header record days away from its lines",
         PodRecipe([](PodFileRecipe& r) { r.headerTimeShiftMs = 3LL * kMsPerDay; }), true, false,
         true, 122 + 3220, "NOAA-14", "records disagree with the header"},
        {"header record alone, its block filled",
         PodRecipe([](PodFileRecipe& r) { r.lines.clear(); }), true, false, true, 122 + 3220,
         "NOAA-14", ""},
    };
    TempDir dir;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = dir.File("in.gac");
        fixtures::WritePodGacFile(path, row.recipe);
        const FileFormat format = DetectFileFormat(path);
        EXPECT_EQ(format.format, GacFormat::PodGac);
        EXPECT_FALSE(format.archiveHeader); // KLM's 512-byte header
        EXPECT_EQ(format.pod.archiveHeader.present, row.archiveHeader);
        EXPECT_EQ(format.pod.archiveHeader.ebcdic, row.ebcdic);
        EXPECT_EQ(format.pod.blocked, row.blocked);
        EXPECT_EQ(format.LineBase(), row.lineBase);
        EXPECT_EQ(format.LineSize(), 3220);
        EXPECT_EQ(format.satellite, row.satellite);
        EXPECT_EQ(format.noPicture, row.noPicture);
        EXPECT_EQ(format.podHeader.dataSetName, fixtures::PodDataSetName(row.recipe));
        EXPECT_EQ(format.podHeader.scanCount, row.recipe.lines.size());
        if (!row.recipe.lines.empty()) {
            const auto shifted = [&row](const UtcTime& time) {
                return TimeFromMilliseconds(MillisecondsSinceEpoch(time) +
                                            row.recipe.headerTimeShiftMs);
            };
            EXPECT_EQ(format.podHeader.start, shifted(row.recipe.lines.front().time));
            EXPECT_EQ(format.podHeader.end, shifted(row.recipe.lines.back().time));
        }
        EXPECT_EQ(CountLines(RecordFile(path), format), row.recipe.lines.size());
    }
}

TEST(CountLines, CountsWholePodLinesLeavingOutTheBlocksFillAndAPieceOfALine)
{
    const struct
    {
        const char* name;
        bool blocked;
        std::int32_t lines;
        std::size_t trailing;
        std::int32_t counted;
    } rows[] = {
        {"blocked, odd: the last record fills the block", true, 5, 0, 5},
        {"blocked, even", true, 6, 0, 6},
        {"not blocked, odd", false, 5, 0, 5},
        {"blocked, a piece of a line after the last", true, 6, 1000, 6},
        {"not blocked, a piece of a line after the last", false, 5, 3219, 5},
        {"blocked, no lines", true, 0, 0, 0},
    };
    TempDir dir;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = dir.File("in.gac");
        fixtures::PodFileRecipe recipe = PodRecipe([&row](fixtures::PodFileRecipe& r) {
            r.blocked = row.blocked;
            r.lines.resize(static_cast<std::size_t>(row.lines));
        });
        std::vector<std::byte> bytes = fixtures::PodFileBytes(recipe);
        bytes.resize(bytes.size() + row.trailing, std::byte{7});
        testsupport::WriteWholeFile(
            path, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        // A file without lines cannot show its blocking; count it as written.
        FileFormat format = DetectFileFormat(path);
        format.pod.blocked = row.blocked;
        EXPECT_EQ(CountLines(RecordFile(path), format), row.counted);
    }
}

TEST(CountLines, IsOneLessThanTheRecordCountInAKlmFile)
{
    TempDir dir;
    const std::string path = dir.File("in.gac");
    fixtures::WriteRealisticGacFile(path, Recipe());
    EXPECT_EQ(CountLines(RecordFile(path), DetectFileFormat(path)), 20);
    testsupport::WriteWholeFile(path, "");
    EXPECT_EQ(CountLines(RecordFile(path), DetectFileFormat(path)), 0);
}

TEST(DetectFileFormat, ReadsTheHeaderRecordsFields)
{
    TempDir dir;
    const std::string path = dir.File("in.gac");
    fixtures::WriteRealisticGacFile(path, Recipe());
    const KlmHeader header = DetectFileFormat(path).header;
    EXPECT_EQ(header.creationSite, "NSS");
    EXPECT_EQ(header.formatVersion, 5);
    EXPECT_EQ(header.recordLength, 4608);
    EXPECT_EQ(header.headerRecords, 1);
    EXPECT_EQ(header.dataSetName, "NSS.GHRR.NL.D04075.S1020.E1020.B1793067.GC");
    EXPECT_EQ(header.spacecraftId, 2);
    EXPECT_EQ(header.dataType, 2);
    EXPECT_EQ(header.start, (UtcTime{2004, 75, 37'200'000}));
    EXPECT_EQ(header.end, (UtcTime{2004, 75, 37'209'500}));
    EXPECT_EQ(header.dataRecords, 20);
}

TEST(FormatName, NamesEachFormat)
{
    EXPECT_EQ(FormatName(GacFormat::KlmGac), "klm-gac");
    EXPECT_EQ(FormatName(GacFormat::PodGac), "pod-gac");
    EXPECT_EQ(FormatName(GacFormat::Unknown), "unknown");
}

TEST(DetectFormat, TakesAnyBytes)
{
    for (std::size_t size : {0U, 1U, 511U, 512U, 600U, 4608U, 9216U}) {
        SCOPED_TRACE(size);
        const std::vector<std::byte> zeros(size);
        EXPECT_EQ(DetectFormat(zeros).noPicture, "no archive header");
    }
}

} // namespace
} // namespace gac
