// Writes GAC files that Level 1b readers stumble over, each in its own way, into the folder
// given, and `expected.txt`: per file, what a reader does with it and the codes that
// `tolvane-cli check` gives it, for check_with_pygac.py to hold against both.

#include "fixtures/realisticgac.h"

#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

namespace {

constexpr gac::UtcTime kFirstLine{2004, 75, (10 * 60 + 20) * 60'000};

struct Case
{
    std::string file;
    std::string reader; ///< reads, count-warning, drops N, retimes N, gives-up, refuses
    std::string codes;  ///< comma-separated, in the order check gives them
    std::function<void(fixtures::GacFileRecipe&)> edit;
};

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
    };
    std::ofstream expected(dir + "/expected.txt");
    for (const Case& each : cases) {
        fixtures::GacFileRecipe recipe;
        recipe.lines = fixtures::PassLines(kFirstLine, 600);
        each.edit(recipe);
        fixtures::WriteRealisticGacFile(dir + "/" + each.file, recipe);
        expected << each.file << '|' << each.reader << '|' << each.codes << '\n';
    }
    return expected.good() ? 0 : 1;
}
