// Writes GAC files, KLM and POD, that Level 1b readers stumble over, each in its own way, into
// the folder given, and `expected.txt`: per file, what a reader does with it and the codes that
// `tolvane-cli check` gives it, for check_with_pygac.py to hold against both.

#include "fixtures/podgac.h"
#include "fixtures/realisticgac.h"
#include "gac/podline.h"

#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr gac::UtcTime kFirstLine{2004, 75, (10 * 60 + 20) * 60'000};
constexpr gac::UtcTime kFirstPodLine{1996, 144, (20 * 60 + 0) * 60'000};
constexpr std::int32_t kPodLines = 600;
// Bits of a KLM line's quality indicator word.
constexpr std::uint32_t kDoNotUse = 1U << 31U;
constexpr std::uint32_t kTimeSequenceError = 1U << 30U;
constexpr std::uint32_t kInsufficientCalibration = 1U << 28U;
constexpr std::uint32_t kNoEarthLocation = 1U << 27U;
constexpr std::uint32_t kSunlight3b = 1U << 7U;

struct Case
{
    std::string file;
    /// reads, count-warning, drops N, retimes N, gives-up, masks N, refuses
    std::string reader;
    std::string codes; ///< comma-separated, in the order check gives them
    std::function<void(fixtures::GacFileRecipe&)> edit;
};

struct PodCase
{
    std::string file;
    std::string reader; ///< as above
    std::string codes;
    std::function<void(fixtures::PodFileRecipe&)> edit;
    /// Changes the bytes written; the file's lines given as they lie in it.
    std::function<void(std::vector<std::byte>&, std::size_t firstLineAt)> patch{};
};

/// POD files of 600 lines of NOAA-14, unblocked unless a case says so, each edited its way.
bool WritePodCases(const std::string& dir, std::ofstream& expected)
{
    const auto blocked = [](fixtures::PodFileRecipe& r) { r.blocked = true; };
    const std::vector<PodCase> cases{
        {"pod-sound.GC", "reads", "", [](auto&) {}},
        {"pod-blocked.GC", "count-warning", "blocked-records", blocked},
        {"pod-blocked-odd.GC", "count-warning", "blocked-records",
         [](auto& r) {
             r.blocked = true;
             r.lines.pop_back();
         }},
        {"pod-miscounted.GC", "count-warning", "record-count-mismatch",
         [](auto& r) { r.scanCount = 598; }},
        {"pod-joined.GC", "retimes 1,gives-up", "numbering-backwards",
         [](auto& r) {
             r.lines = fixtures::Joined(fixtures::PassLines(kFirstPodLine, 400),
                                        fixtures::PassLines({1996, 144, 72'300'000}, 200));
         }},
        {"pod-ebcdic-name.GC", "refuses", "data-set-name-unreadable",
         [](auto& r) { r.ebcdicHeaderName = true; }},
        // "@" stands for the file's data set name.
        {"pod-ebcdic-name-@", "reads", "data-set-name-from-file-name",
         [](auto& r) { r.ebcdicHeaderName = true; }},
        {"pod-ebcdic-archive.GC", "refuses", "archive-header-unread",
         [](auto& r) { r.archive = fixtures::PodArchive::Ebcdic; }},
        {"pod-empty-archive.GC", "reads", "",
         [](auto& r) { r.archive = fixtures::PodArchive::Empty; }},
        {"pod-negative.GC", "drops 1", "scan-line-number-negative",
         [](auto& r) { r.lines[299].number = 40000; }},
        {"pod-astray.GC", "drops 1", "scan-line-number-astray",
         [](auto& r) { r.lines[299].number = 5000; }},
        {"pod-zero.GC", "drops 300", "lines-before-lowest-number,scan-line-number-zero",
         [](auto& r) { r.lines[299].number = 0; }},
        {"pod-zero-blocked.GC", "count-warning,drops 1", "blocked-records,scan-line-number-zero",
         [](auto& r) {
             r.blocked = true;
             r.lines[299].number = 0;
         }},
        {"pod-masked.GC", "masks 10", "lines-masked",
         [](auto& r) {
             for (std::size_t i = 10; i < 20; ++i) {
                 r.lines[i].qualityIndicators =
                     i % 2 == 0 ? gac::podquality::kFatal : gac::podquality::kNoEarthLocation;
             }
             r.lines[20].qualityIndicators = gac::podquality::kTimeError;
         }},
        {"pod-all-masked.GC", "masks 600", "all-lines-masked",
         [](auto& r) {
             for (auto& line : r.lines) {
                 line.qualityIndicators = gac::podquality::kInsufficientCalibration;
             }
         }},
        {"pod-late-line.GC", "retimes 1", "lines-outside-header-times,times-replaced",
         [](auto& r) { r.lines[299].time.msOfDay += 3'600'000; }},
        {"pod-late-header.GC", "gives-up",
         "header-start-mismatch,header-end-mismatch,lines-outside-header-times,"
         "header-start-far-from-lines",
         [](auto& r) { r.headerTimeShiftMs = 600'000; }},
        // The last line holds neither number nor time; the header record's count says it is
        // one, not the record that fills the last block.
        {"pod-blank-last.GC", "count-warning,drops 1",
         "blocked-records,header-end-mismatch,lines-outside-header-times,data-set-name-times,"
         "data-set-name-times,scan-line-number-astray",
         blocked,
         [](std::vector<std::byte>& bytes, std::size_t firstLineAt) {
             const std::size_t last = firstLineAt + (kPodLines - 1) * gac::kPodRecordSize;
             std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(last), gac::podline::kQuality,
                         std::byte{0});
         }},
    };
    for (const PodCase& each : cases) {
        fixtures::PodFileRecipe recipe;
        recipe.blocked = false;
        recipe.lines = fixtures::PassLines(kFirstPodLine, kPodLines);
        each.edit(recipe);
        std::vector<std::byte> bytes = fixtures::PodFileBytes(recipe);
        if (each.patch) {
            const std::size_t archive =
                recipe.archive == fixtures::PodArchive::None ? 0 : gac::kPodArchiveHeaderSize;
            each.patch(bytes, archive + (recipe.blocked ? 2 : 1) * gac::kPodRecordSize);
        }
        std::string file = each.file;
        if (const auto at = file.find('@'); at != std::string::npos) {
            file.replace(at, 1, fixtures::PodDataSetName(recipe));
        }
        std::ofstream out(dir + "/" + file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            return false;
        }
        expected << file << '|' << each.reader << '|' << each.codes << "|pod|"
                 << recipe.lines.size() << '\n';
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: check_fixtures DIRECTORY\n";
        return 1;
    }
    const std::string dir = argv[1];
    const std::vector<Case> cases{
        {"sound.GC", "reads", "", [](auto&) {}},
        {"miscounted.GC", "count-warning", "record-count-mismatch",
         [](auto& r) { r.dataRecords = 598; }},
        {"joined.GC", "retimes 200", "numbering-backwards",
         [](auto& r) {
             r.lines = fixtures::Joined(fixtures::PassLines(kFirstLine, 400),
                                        fixtures::PassLines({2004, 75, 37'500'000}, 200));
         }},
        {"lac.GC", "refuses", "data-set-name-refused",
         [](auto& r) { r.headerDataSetName = "NSS.LHRR.NL.D04075.S1020.E1024.B1793067.GC"; }},
        {"other-code.GC", "refuses", "data-set-name-refused", [](auto& r) { r.satellite = "NO"; }},
        {"unmarked.GC", "refuses",
         "archive-header-unmarked,data-set-name-unreadable,trailing-piece",
         [](auto& r) { r.dataFormat = ""; }},
        {"too-high.GC", "drops 1", "scan-line-number-too-high",
         [](auto& r) { r.lines[299].number = 40000; }},
        {"astray.GC", "drops 1", "scan-line-number-astray",
         [](auto& r) { r.lines[299].number = 5000; }},
        {"late-line.GC", "retimes 1", "lines-outside-header-times,times-replaced",
         [](auto& r) { r.lines[299].time.msOfDay += 3'600'000; }},
        {"late-header.GC", "gives-up",
         "header-start-mismatch,header-end-mismatch,lines-outside-header-times,"
         "header-start-far-from-lines",
         [](auto& r) { r.headerTimeShiftMs = 600'000; }},
        // Three bits of the quality indicator word blank a line; the others, the scan-line
        // quality codes and the channels' calibration flags do not.
        {"masked.GC", "masks 9", "lines-masked",
         [](auto& r) {
             const std::uint32_t blanking[] = {kDoNotUse, kInsufficientCalibration,
                                               kNoEarthLocation};
             for (std::size_t i = 0; i < 9; ++i) {
                 r.lines[100 + i].qualityIndicators = blanking[i % 3];
             }
             r.lines[200].qualityIndicators = kTimeSequenceError | kSunlight3b;
             r.lines[201].scanLineQuality = 0x00F0F8F0;
             r.lines[202].calibrationQuality = {0x00FF, 0x00FF, 0x00FF};
             r.lines[203].gapBefore = true;
         }},
        {"all-masked.GC", "masks 600", "all-lines-masked",
         [](auto& r) {
             for (auto& line : r.lines) {
                 line.qualityIndicators = kNoEarthLocation;
             }
         }},
        // Readers blank among the lines they keep: a line they drop is not counted.
        {"masked-dropped.GC", "drops 1,masks 1", "scan-line-number-too-high,lines-masked",
         [](auto& r) {
             r.lines[299].number = 40000;
             r.lines[299].qualityIndicators = kDoNotUse;
             r.lines[300].qualityIndicators = kInsufficientCalibration;
         }},
        // Every line readers keep is blanked, the one they drop is not.
        {"all-kept-masked.GC", "drops 1,masks 599", "scan-line-number-too-high,all-lines-masked",
         [](auto& r) {
             for (auto& line : r.lines) {
                 line.qualityIndicators = kDoNotUse;
             }
             r.lines[299].number = 40000;
             r.lines[299].qualityIndicators = 0;
         }},
    };
    std::ofstream expected(dir + "/expected.txt");
    for (const Case& each : cases) {
        fixtures::GacFileRecipe recipe;
        recipe.lines = fixtures::PassLines(kFirstLine, 600);
        each.edit(recipe);
        fixtures::WriteRealisticGacFile(dir + "/" + each.file, recipe);
        expected << each.file << '|' << each.reader << '|' << each.codes << "|klm|\n";
    }
    return WritePodCases(dir, expected) && expected.good() ? 0 : 1;
}
