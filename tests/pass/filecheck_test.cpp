#include "fixtures/gacwriter.h"
#include "fixtures/podgac.h"
#include "fixtures/realisticgac.h"
#include "gac/fileformat.h"
#include "gac/ioerror.h"
#include "gac/podline.h"
#include "gac/record.h"
#include "pass/filecheck.h"
#include "tests/support/expecterror.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace pass {
namespace {

using fixtures::GacFileRecipe;
using testsupport::TempDir;

constexpr gac::UtcTime kFirstLine{2004, 75, (10 * 60 + 20) * 60'000};
/// What the lines of Sound() call for: 600 lines, 10:20:00 to 10:24:59.5.
constexpr const char* kSoundName = "NSS.GHRR.NL.D04075.S1020.E1024.B1793067.GC";

/// Five minutes of a NOAA-16 pass whose headers agree with its lines in every respect.
GacFileRecipe Sound()
{
    GacFileRecipe recipe;
    recipe.lines = fixtures::PassLines(kFirstLine, 600);
    return recipe;
}

GacFileRecipe Edited(const std::function<void(GacFileRecipe&)>& edit)
{
    GacFileRecipe recipe = Sound();
    edit(recipe);
    return recipe;
}

std::vector<Finding> CheckWritten(const TempDir& dir, const std::string& name,
                                  const GacFileRecipe& recipe)
{
    const std::string path = dir.File(name);
    fixtures::WriteRealisticGacFile(path, recipe);
    return CheckFile(path);
}

std::multiset<std::string> Codes(const std::vector<Finding>& findings)
{
    std::multiset<std::string> codes;
    for (const Finding& finding : findings) {
        codes.emplace(finding.code.code);
    }
    return codes;
}

TEST(FileCheck, FindsWhatReadersStumbleOverInTheHeadersAndLines)
{
    TempDir dir;
    const struct
    {
        const char* name;
        GacFileRecipe recipe;
        std::multiset<std::string> codes;
        std::string file = "pass.gac";
    } cases[] = {
        {"a sound file", Sound(), {}},
        {"a sound file without an archive header",
         Edited([](auto& r) { r.archiveHeader = false; }),
         {}},
        {"two passes joined",
         Edited([](auto& r) {
             r.lines = fixtures::Joined(fixtures::PassLines(kFirstLine, 400),
                                        fixtures::PassLines({2004, 75, 37'500'000}, 200));
         }),
         {"numbering-backwards"}},
        {"a header count of two lines too few",
         Edited([](auto& r) { r.dataRecords = 598; }),
         {"record-count-mismatch"}},
        {"a trailing piece", Edited([](auto& r) { r.trailingBytes = 100; }), {"trailing-piece"}},
        {"an archive record count that is wrong",
         Edited([](auto& r) { r.archiveRecords = "000999"; }),
         {"archive-record-count-mismatch"}},
        {"an archive record count that is no number",
         Edited([](auto& r) { r.archiveRecords = "00x601"; }),
         {"archive-record-count-mismatch"}},
        {"header times 2 s late",
         Edited([](auto& r) { r.headerTimeShiftMs = 2'000; }),
         {"header-start-mismatch", "header-end-mismatch", "lines-outside-header-times"}},
        {"header times half a second late are within the slack",
         Edited([](auto& r) { r.headerTimeShiftMs = 500; }),
         {"lines-outside-header-times"}},
        {"header times 10 minutes late",
         Edited([](auto& r) { r.headerTimeShiftMs = 600'000; }),
         {"header-start-mismatch", "header-end-mismatch", "lines-outside-header-times",
          "header-start-far-from-lines"}},
        {"8-bit data", Edited([](auto& r) { r.wordSize = "08"; }), {"not-10-bit"}},
        {"format version 9",
         Edited([](auto& r) { r.formatVersion = 9; }),
         {"unknown-format-version"}},
        {"format version 0",
         Edited([](auto& r) { r.formatVersion = 0; }),
         {"unknown-format-version"}},
        {"format version 1", Edited([](auto& r) { r.formatVersion = 1; }), {}},
        {"an unknown spacecraft id",
         Edited([](auto& r) { r.spacecraftId = 99; }),
         {"unknown-spacecraft-id"}},
        {"a spacecraft id other than the names'",
         Edited([](auto& r) { r.spacecraftId = 6; }),
         {"data-set-name-satellite", "data-set-name-satellite"}},
        {"an archive header not marked Level 1b, no name in the path",
         Edited([](auto& r) { r.dataFormat = ""; }),
         // Readers that start the header record at byte 0 find 512 bytes after the last line.
         {"archive-header-unmarked", "data-set-name-unreadable", "trailing-piece"}},
        {"an archive header not marked Level 1b, a name in the path",
         Edited([](auto& r) { r.dataFormat = ""; }),
         {"archive-header-unmarked", "data-set-name-from-file-name", "trailing-piece"},
         kSoundName},
        {"a name of LAC data",
         Edited(
             [](auto& r) { r.headerDataSetName = "NSS.LHRR.NL.D04075.S1020.E1024.B1793067.GC"; }),
         {"data-set-name-refused"}},
        {"a satellite code readers do not take",
         Edited([](auto& r) { r.satellite = "NO"; }),
         {"data-set-name-refused"}},
        {"an archive name not of NOAA's form",
         Edited([](auto& r) { r.archiveDataSetName = "NOT A NAME"; }),
         {"archive-data-set-name-form"}},
        {"a header name of another day",
         Edited(
             [](auto& r) { r.headerDataSetName = "NSS.GHRR.NL.D04076.S1020.E1024.B1793067.GC"; }),
         {"data-set-name-times"}},
        {"names a minute off are near enough",
         Edited([](auto& r) {
             r.headerDataSetName = "NSS.GHRR.NL.D04075.S1021.E1023.B1793067.GC";
             r.archiveDataSetName = "NSS.GHRR.NL.D04075.S1019.E1025.B1793067.GC";
         }),
         {}},
        {"an archive name two minutes off",
         Edited(
             [](auto& r) { r.archiveDataSetName = "NSS.GHRR.NL.D04075.S1020.E1026.B1793067.GC"; }),
         {"data-set-name-times"}},
        {"a line numbered 40000",
         Edited([](auto& r) { r.lines[299].number = 40000; }),
         {"scan-line-number-too-high"}},
        {"a line numbered far off the run",
         Edited([](auto& r) { r.lines[299].number = 5000; }),
         {"scan-line-number-astray"}},
        {"a line an hour late",
         Edited([](auto& r) { r.lines[299].time.msOfDay += 3'600'000; }),
         {"times-replaced", "lines-outside-header-times"}},
        {"no scan lines", Edited([](auto& r) { r.lines.clear(); }), {"no-scan-lines"}},
        {"lines marked do not use, not calibrated, not located",
         Edited([](auto& r) {
             r.lines[10].qualityIndicators = 1U << 31U;
             r.lines[11].qualityIndicators = 1U << 28U;
             r.lines[12].qualityIndicators = 1U << 27U;
         }),
         {"lines-masked"}},
        {"quality bits and codes that readers do not blank by",
         Edited([](auto& r) {
             r.lines[10].qualityIndicators = ~(1U << 31U | 1U << 28U | 1U << 27U);
             r.lines[11].scanLineQuality = 0xFFFFFFFF;
             r.lines[12].calibrationQuality = {0xFFFF, 0xFFFF, 0xFFFF};
         }),
         {}},
        {"every line not located",
         Edited([](auto& r) {
             for (auto& line : r.lines) {
                 line.qualityIndicators = 1U << 27U;
             }
         }),
         {"all-lines-masked"}},
        {"every line kept not located, the one dropped located",
         Edited([](auto& r) {
             for (auto& line : r.lines) {
                 line.qualityIndicators = 1U << 27U;
             }
             r.lines[299].number = 40000;
             r.lines[299].qualityIndicators = 0;
         }),
         {"scan-line-number-too-high", "all-lines-masked"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Codes(CheckWritten(dir, row.file, row.recipe)), row.codes);
    }
}

TEST(FileCheck, SaysWhatItFoundInPlainSentences)
{
    TempDir dir;
    const struct
    {
        const char* name;
        GacFileRecipe recipe;
        CheckCode code;
        std::string text;
    } cases[] = {
        {"count", Edited([](auto& r) { r.dataRecords = 598; }), checkcode::kRecordCount,
         "the header record counts 598 data records, but readers find 600 lines: they warn of "
         "an unexpected number of scan lines"},
        {"joined", Edited([](auto& r) {
             r.lines = fixtures::Joined(fixtures::PassLines(kFirstLine, 400),
                                        fixtures::PassLines({2004, 75, 37'500'000}, 200));
         }),
         checkcode::kNumberingBackwards,
         "the numbering runs backwards at line 401 (1 after 400) among the lines readers "
         "keep: readers that check the numbering give up repairing line times, the others time "
         "lines by their numbers (here 200 lines re-timed)"},
        {"too high", Edited([](auto& r) { r.lines[299].number = 40000; }),
         checkcode::kNumberTooHigh,
         "1 line numbered 15000 or above, which readers drop: the first is line 300, numbered "
         "40000, at 2004-03-15T10:22:29.500Z"},
        {"name", Edited([](auto& r) { r.satellite = "NO"; }), checkcode::kNameRefused,
         "the data set name \"NSS.GHRR.NO.D04075.S1020.E1024.B1793067.GC\" names the satellite "
         "\"NO\", none that readers take for NOAA-15 on: readers refuse the file"},
        {"masked", Edited([](auto& r) {
             r.lines[4].qualityIndicators = 1U << 28U;
             r.lines[9].qualityIndicators = 1U << 31U;
         }),
         checkcode::kMasked,
         "2 lines carry the fatal, insufficient-calibration or no-earth-location bit: readers "
         "blank their values and places; the first is line 5, numbered 5, at "
         "2004-03-15T10:20:02.000Z"},
        {"all masked", Edited([](auto& r) {
             for (auto& line : r.lines) {
                 line.qualityIndicators = 1U << 31U;
             }
         }),
         checkcode::kAllMasked,
         "every line readers keep carries the fatal, insufficient-calibration or "
         "no-earth-location bit: readers blank them all and make nothing of the file"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const std::vector<Finding> findings = CheckWritten(dir, "pass.gac", row.recipe);
        ASSERT_EQ(findings.size(), 1U);
        EXPECT_EQ(findings[0].code, row.code);
        EXPECT_EQ(findings[0].text, row.text);
    }
}

TEST(FileCheck, AHeaderStartThatIsNoRealTimeLeavesReadersNothingToAnchorTheirRepairOn)
{
    TempDir dir;
    const std::string path = dir.File("pass.gac");
    fixtures::WriteRealisticGacFile(path, Sound());
    {
        // Day 400 of the year, in the header record behind the archive header.
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(
            static_cast<std::streamoff>(gac::kArchiveHeaderSize + gac::klmfield::kStartDayOfYear));
        file.put(char{1}).put(static_cast<char>(0x90));
    }
    EXPECT_EQ(Codes(CheckFile(path)), std::multiset<std::string>{"header-start-invalid"});
}

TEST(FileCheck, TellsFilesOfOtherKindsApartAndFailsOnFilesItCannotRead)
{
    TempDir dir;
    fixtures::PodFileRecipe pod;
    pod.lines = fixtures::PassLines({1996, 144, 0}, 10);
    pod.blocked = false;
    fixtures::WritePodGacFile(dir.File("pod.gac"), pod);
    EXPECT_EQ(Codes(CheckFile(dir.File("pod.gac"))), std::multiset<std::string>{});
    // Named for a POD satellite but not laid out as a POD file: no format readers know.
    fixtures::WriteGacFile(dir.File("named.gac"),
                           fixtures::RealisticHeader({.satellite = "NJ"}).Text(),
                           fixtures::Pass(1, 10));
    EXPECT_EQ(Codes(CheckFile(dir.File("named.gac"))), std::multiset<std::string>{"not-gac"});
    testsupport::WriteWholeFile(dir.File("text.gac"), std::string(5000, 'x'));
    EXPECT_EQ(Codes(CheckFile(dir.File("text.gac"))), std::multiset<std::string>{"not-gac"});

    testsupport::WriteWholeFile(dir.File("short.gac"), std::string(4607, 'x'));
    testsupport::ExpectErrorWithCode<gac::IoError>([&] { CheckFile(dir.File("short.gac")); },
                                                   gac::kReadBeyondEndOfFile,
                                                   "Read beyond end of file");
    testsupport::ExpectErrorMessage<gac::IoError>([&] { CheckFile(dir.File("gone.gac")); },
                                                  "File not found");
}

TEST(FileCheck, SaysWhatItFoundInAPodFileInPlainSentences)
{
    TempDir dir;
    const auto pod = [](const std::function<void(fixtures::PodFileRecipe&)>& edit) {
        fixtures::PodFileRecipe recipe;
        recipe.blocked = false;
        recipe.lines = fixtures::PassLines({1996, 144, 72'000'000}, 9);
        edit(recipe);
        return recipe;
    };
    const struct
    {
        const char* name;
        fixtures::PodFileRecipe recipe;
        std::vector<std::string> texts;
    } cases[] = {
        {"blocked, an odd number of lines",
         pod([](auto& r) { r.blocked = true; }),
         {"the records are blocked two to 6440 bytes: readers take the scan lines to follow the "
          "header record, so they read the unused records after the header record and at the "
          "end as lines, warn that they find 11 lines where the header record counts 9, and "
          "drop them for the number 0"}},
        {"one line blanked",
         pod([](auto& r) { r.lines[3].qualityIndicators = gac::podquality::kFatal; }),
         {"1 line carries the fatal, insufficient-calibration or no-earth-location bit: "
          "readers blank its values and places; the first is line 4, numbered 4, at "
          "1996-05-23T20:00:01.500Z"}},
        {"a negative number and a count",
         pod([](auto& r) {
             r.lines[5].number = 65535;
             r.scanCount = 10;
         }),
         {"the header record counts 10 lines, but the file holds 9 lines: readers warn of an "
          "unexpected number of scan lines",
          "1 line numbered below 0, which readers drop: the first is line 6, numbered -1, at "
          "1996-05-23T20:00:02.500Z"}},
        {"EBCDIC archive header",
         pod([](auto& r) { r.archive = fixtures::PodArchive::Ebcdic; }),
         {"the archive header is in EBCDIC: readers do not take it for one, read its 122 bytes "
          "as the start of the header record and every record 122 bytes early"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const std::string path = dir.File("pod.gac");
        fixtures::WritePodGacFile(path, row.recipe);
        std::vector<std::string> texts;
        for (const Finding& finding : CheckFile(path)) {
            texts.push_back(finding.text);
        }
        EXPECT_EQ(texts, row.texts);
    }
}

TEST(FileCheck, JudgesPodFilesInTheirOwnRecordSize)
{
    TempDir dir;
    fixtures::PodFileRecipe pod;
    pod.archive = fixtures::PodArchive::None;
    pod.blocked = false;
    pod.lines = fixtures::PassLines({1996, 144, 0}, 1);
    // A header record and one line: 6440 bytes, less than one KLM record.
    fixtures::WritePodGacFile(dir.File("one.gac"), pod);
    EXPECT_EQ(Codes(CheckFile(dir.File("one.gac"))), std::multiset<std::string>{});
    pod.lines.clear();
    fixtures::WritePodGacFile(dir.File("none.gac"), pod);
    EXPECT_EQ(Codes(CheckFile(dir.File("none.gac"))), std::multiset<std::string>{"no-scan-lines"});
    std::vector<std::byte> header = fixtures::PodFileBytes(pod);
    header.resize(gac::kPodRecordSize - 1);
    testsupport::WriteWholeFile(
        dir.File("part.gac"),
        std::string(reinterpret_cast<const char*>(header.data()), header.size()));
    testsupport::ExpectErrorWithCode<gac::IoError>([&] { CheckFile(dir.File("part.gac")); },
                                                   gac::kReadBeyondEndOfFile,
                                                   "Read beyond end of file");
}

TEST(FileCheck, TakesABlockedPodFilesLastLineWithoutNumberOrTimeForALine)
{
    TempDir dir;
    for (const bool counted : {true, false}) {
        SCOPED_TRACE(counted ? "the header record counts it" : "the header record counts 7");
        fixtures::PodFileRecipe pod;
        pod.lines = fixtures::PassLines({1996, 144, 0}, 10);
        if (!counted) {
            pod.scanCount = 7;
        }
        std::vector<std::byte> bytes = fixtures::PodFileBytes(pod);
        // Line 10 is the last record: a blocked file of an even number of lines needs no fill.
        std::fill_n(bytes.end() - static_cast<std::ptrdiff_t>(gac::kPodRecordSize), 8,
                    std::byte{0});
        const std::string path = dir.File("blank-last.gac");
        testsupport::WriteWholeFile(
            path, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        const gac::RecordFile file(path);
        EXPECT_EQ(gac::CountLines(file, gac::DetectFileFormat(file)), 10);
    }
    // The record that fills the last block of an odd number of lines is all zeros.
    fixtures::PodFileRecipe odd;
    odd.lines = fixtures::PassLines({1996, 144, 0}, 9);
    odd.scanCount = 4;
    fixtures::WritePodGacFile(dir.File("odd.gac"), odd);
    const gac::RecordFile file(dir.File("odd.gac"));
    EXPECT_EQ(gac::CountLines(file, gac::DetectFileFormat(file)), 9);
}

} // namespace
} // namespace pass
