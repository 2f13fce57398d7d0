// Writes, into the directory given as its argument, a GAC file of two passes, the first
// across midnight, a whole-line crop of it, the same crop with some lines taken from another
// station's copy laid out without an archive header, its two whole-line split halves and, for
// comparison, a crop in the record layout; then "expected.txt" with, for each output, its name, its
// layout and the scan-line number and time (milliseconds since 1970) of each line it should hold.
// A reader of Level 1b files checks the outputs against that list.

#include "app/core/splitcheck.h"
#include "fixtures/realisticgac.h"
#include "gac/fileformat.h"
#include "gac/outputname.h"
#include "gac/record.h"
#include "gac/recordcopier.h"
#include "gac/splicedcopy.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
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
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
