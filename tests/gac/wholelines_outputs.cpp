// Writes, into the directory given as its argument, a GAC file of two passes, the first
// across midnight, a whole-line crop of it, the same crop with some lines taken from another
// station's copy laid out without an archive header, its two whole-line split halves and, for
// comparison, a crop in the record layout; a second file of two passes with bad lines (flagged
// not to be used, without earth location or with a time sequence error, sent twice), a
// whole-line crop of it and its split halves with the bad lines left out; then "expected.txt"
// with, for each output, its name, its layout ("clean" for whole lines that must also read
// without any warning) and the scan-line number and time (milliseconds since 1970) of each
// line it should hold.
// A reader of Level 1b files checks the outputs against that list.

#include "app/core/splitcheck.h"
#include "fixtures/realisticgac.h"
#include "gac/fileformat.h"
#include "gac/outputname.h"
#include "gac/record.h"
#include "gac/recordcopier.h"
#include "gac/splicedcopy.h"
#include "gac/wholelines.h"
#include "pass/splitplan.h"
#include "pass/usablelines.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

class Quiet : public app::SplitUi, private gac::CopyObserver
{
public:
    void ShowInfo(const std::string&) override {}
    bool ConfirmSplit(const std::string&) override { return true; }
    void DisableCrop() override {}
    void ShowSplitRange(std::int32_t, std::int32_t) override {}
    gac::CopyObserver& CopyProgress() override { return *this; }

private:
    void SetProgress(int) override {}
    void HandlePendingEvents() override {}
};

void List(std::ofstream& out, const std::string& name, const char* layout,
          const std::vector<fixtures::GacLine>& lines, std::int32_t first, std::int32_t end)
{
    out << name << ' ' << layout << ' ' << end - first << '\n';
    for (std::int32_t n = first; n < end; ++n) {
        const fixtures::GacLine& line = lines[static_cast<std::size_t>(n - 1)];
        out << line.number << ' ' << gac::MillisecondsSinceEpoch(line.time) << '\n';
    }
}

void List(std::ofstream& out, const std::string& name, const std::vector<fixtures::GacLine>& lines,
          const gac::ChosenLines& chosen)
{
    out << name << " clean " << chosen.Kept().Count() << '\n';
    for (const gac::LineRun& run : chosen.Runs()) {
        for (std::int32_t n = run.first; n < run.end; ++n) {
            const fixtures::GacLine& line = lines[static_cast<std::size_t>(n - 1)];
            out << line.number << ' ' << gac::MillisecondsSinceEpoch(line.time) << '\n';
        }
    }
}

/// Two passes, 600 and 500 lines from 10:00:00.25 and 10:30:00.25, with bad lines in both.
/// The reader re-times a line that follows more than a second after the one before by the
/// first line's time and its number, taking the first line for number 1; so that its times
/// can be compared with the lines', no two neighbouring lines are left out but the repeat
/// (which leaves no number missing).
fixtures::GacFileRecipe WithBadLines()
{
    fixtures::GacFileRecipe recipe;
    std::vector<fixtures::GacLine> first = fixtures::PassLines({2004, 75, 36'000'250}, 600);
    first[0].qualityIndicators = 1U << 31U;   // do not use, the first line
    first[99].qualityIndicators = 1U << 27U;  // no earth location
    first[199].qualityIndicators = 1U << 30U; // time sequence error
    std::vector<fixtures::GacLine> second = fixtures::PassLines({2004, 75, 37'800'250}, 500);
    second[250].qualityIndicators = 1U << 31U;
    second = fixtures::WithRepeat(second, 300, 20);
    second.back().qualityIndicators = 1U << 27U; // the last line
    recipe.lines = fixtures::Joined(first, second);
    recipe.orbit = "17931";
    return recipe;
}

void WriteWithoutBadLines(std::ofstream& expected, gac::CopyObserver& quiet)
{
    const fixtures::GacFileRecipe recipe = WithBadLines();
    const std::string name = fixtures::DataSetName(recipe);
    fixtures::WriteRealisticGacFile(name, recipe);
    const gac::RecordFile input(name);
    const gac::FileFormat format = gac::DetectFileFormat(input);
    const pass::SplitPlan plan = pass::PlanSplit(input, input.RecordCount());
    if (!plan.offered) {
        throw std::runtime_error("no split offered for the file with bad lines");
    }
    // A crop from the first line to the middle of the first pass, and the halves.
    std::vector<gac::LineRun> ranges{{1, 401}};
    for (const pass::SplitPart& part : plan.parts) {
        ranges.push_back({part.firstRecord, part.endRecord});
    }
    const std::vector<gac::ChosenLines> chosen = pass::ChooseUsableLines(input, format, ranges);
    const gac::OutputNaming split{"", name, plan.firstPass.length};
    const std::string names[] = {name + "-good.gac", gac::MakeOutputName(split, "-good-a.gac"),
                                 gac::MakeOutputName(split, "-good-b.gac")};
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        gac::CopyChosenLines(input, chosen[i], names[i], quiet);
        List(expected, names[i], recipe.lines, chosen[i]);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    try {
        std::filesystem::current_path(argv[1]);
        fixtures::GacFileRecipe recipe;
        // 23:55:00.25 to 00:05:00, then a second pass from 00:10:00.25: 1200 + 900 lines. No
        // line falls on 00:00:00.000: the reader takes that time for a missing one and puts
        // the first line's time, plus half a second per line number after 1, in its place.
        recipe.lines = fixtures::Joined(fixtures::PassLines({2004, 75, 86'100'250}, 1200),
                                        fixtures::PassLines({2004, 76, 600'250}, 900));
        const std::string name = fixtures::DataSetName(recipe);
        fixtures::WriteRealisticGacFile(name, recipe);
        const std::int32_t records = gac::CountRecords(name);

        Quiet quiet;
        std::ofstream expected("expected.txt");
        // 23:58:20.25 to 00:00:50, across midnight.
        constexpr std::int32_t kStart = 401;
        constexpr std::int32_t kEnd = 701;
        const gac::OutputNaming crop{"", name, 0, kStart, kEnd};
        gac::CopyRecords(name, kStart, kEnd, gac::MakeOutputName(crop, "-crop.gac"),
                         quiet.CopyProgress(), gac::OutputLayout::WholeLines);
        List(expected, gac::MakeOutputName(crop, "-crop.gac"), "whole", recipe.lines, kStart, kEnd);

        fixtures::GacFileRecipe copy = recipe;
        copy.archiveHeader = false;
        copy.station = "WI";
        fixtures::WriteRealisticGacFile("copy.gac", copy);
        const std::vector<gac::SplicedLines> spliced{{"copy.gac", 0, 450, 460, 450},
                                                     {"copy.gac", 0, 700, 701, 700}};
        gac::WriteSplicedUnnamed(gac::RecordFile(name), gac::kArchiveHeaderSize, kStart, kEnd,
                                 spliced, "spliced-crop.gac", quiet.CopyProgress(),
                                 gac::OutputLayout::WholeLines)
            ->Commit();
        List(expected, "spliced-crop.gac", "whole", recipe.lines, kStart, kEnd);

        std::int32_t splitPoint = 0;
        app::CheckForSplit({name, "", records, gac::OutputLayout::WholeLines}, splitPoint, quiet);
        const gac::OutputNaming split{"", name, splitPoint};
        List(expected, gac::MakeOutputName(split, "-a.gac"), "whole", recipe.lines, 1,
             splitPoint + 1);
        List(expected, gac::MakeOutputName(split, "-b.gac"), "whole", recipe.lines, splitPoint + 1,
             records);

        const gac::OutputNaming plain{"", name, 0, kStart, kEnd};
        const std::string recordsName = gac::MakeOutputName(plain, "-records.gac");
        gac::CopyRecords(name, kStart, kEnd, recordsName, quiet.CopyProgress());
        List(expected, recordsName, "records", recipe.lines, kStart, kEnd);

        WriteWithoutBadLines(expected, quiet.CopyProgress());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
