#include "bench/report.h"

namespace bench {
namespace {

constexpr double kMegabyte = 1e6;
constexpr double kMebibyteInKib = 1024;

void PrintRatio(std::FILE* out, const char* what, const Samples& ours, const Samples& theirs)
{
    std::fprintf(out, "  %-44s %8.2f\n", what, ours.Median() / theirs.Median());
}

void PrintFile(std::FILE* out, const char* what, const BenchFile& file)
{
    std::fprintf(out, "  %-20s %7d records %7.1f MB", what, file.records,
                 static_cast<double>(file.bytes) / kMegabyte);
    if (file.firstPass < file.records - 1) {
        std::fprintf(out, ", first pass %d records", file.firstPass);
    }
    std::fprintf(out, "\n");
}

void PrintMemory(std::FILE* out, const char* what, const ChildFigures& figures)
{
    std::fprintf(out, "  %-44s %8.1f MiB\n", what,
                 static_cast<double>(figures.peakKib) / kMebibyteInKib);
}

} // namespace

void PrintReport(const Results& results, std::FILE* out)
{
    std::fprintf(out,
                 "Tolvane benchmark: medians of %d runs (fastest to slowest in brackets), warm "
                 "cache; load average %.2f before, %.2f after\n",
                 results.runs, results.loadBefore, results.loadAfter);
    PrintFile(out, "single pass", results.single);
    PrintFile(out, "break in the middle", results.broken);
    PrintFile(out, "ten orbits", results.large);
    PrintTime(out, "starting a program that does nothing (true)", results.processStart);

    std::fprintf(out, "\n1. File selection: header, count, details, continuity scan\n");
    PrintTime(out, "single pass, in the window (File001Click)", results.selectWindow);
    PrintTime(out, "single pass, without the window", results.selectCore);
    PrintTime(out, "cat FILE > /dev/null", results.cat);
    PrintRatio(out, "ratio in the window : cat", results.selectWindow, results.cat);
    PrintRatio(out, "ratio without the window : cat", results.selectCore, results.cat);
    const std::string head =
        "head -c " + std::to_string(results.broken.bytesToBreak) + " FILE > /dev/null";
    PrintTime(out, "break in the middle, without the window", results.selectCoreBroken);
    PrintTime(out, head.c_str(), results.headBroken);
    PrintRatio(out, "ratio without the window : head -c", results.selectCoreBroken,
               results.headBroken);
    PrintTime(out, "decoding the single pass, without the window", results.decodeCore);
    PrintRatio(out, "ratio decoding : cat", results.decodeCore, results.cat);

    std::fprintf(out, "\n2. Whole-file trimmed copy of the single pass\n");
    PrintTime(out, "OK in the window (copier, progress, events)", results.copyWindow);
    PrintTime(out, "the copier alone, without the window", results.copyCore);
    PrintTime(out, "cp FILE COPY", results.cp);
    PrintTime(out, "dd if=FILE of=COPY bs=4608", results.dd);
    PrintRatio(out, "ratio window : cp", results.copyWindow, results.cp);
    PrintRatio(out, "ratio window : dd bs=4608", results.copyWindow, results.dd);
    PrintRatio(out, "ratio without the window : cp", results.copyCore, results.cp);

    std::fprintf(
        out, "\n3. Peak resident memory: the window offscreen in a child process that "
             "picks the file, waits for its picture, zooms in, pans along it all, zooms out and "
             "presses OK (target for the single pass: <= 120 MiB)\n");
    PrintMemory(out, "window only, no file picked", results.windowAlone);
    PrintMemory(out, "single pass (13,000 records)", results.childSingle);
    PrintMemory(out, "break in the middle (13,000, split declined)", results.childBroken);
    PrintMemory(out, "ten orbits (130,000, split declined)", results.childLarge);
    std::fprintf(out, "  %-44s %+8.1f MiB\n", "ten orbits against break in the middle",
                 static_cast<double>(results.childLarge.peakKib - results.childBroken.peakKib) /
                     kMebibyteInKib);

    std::fprintf(out, "\n4. Longest time between two turns of the window's event handling "
                      "during a copy\n");
    std::fprintf(out, "  %-44s %8.1f ms  (median %.1f; %.0f turns a copy)\n",
                 "single pass, worst of the runs", results.longestGapMs.Max(),
                 results.longestGapMs.Median(), results.turns.Median());
    std::fprintf(out, "  %-44s %8.1f ms  (%d turns)\n", "ten orbits, child process",
                 results.childLarge.longestGapMs, results.childLarge.turns);
    std::fprintf(out, "\n5. The pass picture of the single pass (made beside the window)\n");
    PrintTime(out, "from the pick to the finished picture", results.pictureWindow);
    PrintTime(out, "the picture alone, without the window", results.pictureCore);
    PrintRatio(out, "ratio pick to picture : cat", results.pictureWindow, results.cat);
    PrintRatio(out, "ratio picture alone : cat", results.pictureCore, results.cat);
    std::fprintf(out, "  %-44s %8.1f ms  (median %.1f)\n",
                 "longest time between event turns, worst", results.pictureGapMs.Max(),
                 results.pictureGapMs.Median());
    std::fprintf(out, "  %-44s %8.1f ms  (median %.1f; %.0f steps, target <= 20 ms)\n",
                 "zoom to one line a row, pan it all, zoom out", results.zoomGapMs.Max(),
                 results.zoomGapMs.Median(), results.zoomSteps.Median());
    std::fprintf(out, "  %-44s %8.1f ms  (median %.1f; target <= 20 ms)\n",
                 "the same, North Up and coastlines turned on", results.zoomMarkedGapMs.Max(),
                 results.zoomMarkedGapMs.Median());
}

} // namespace bench
