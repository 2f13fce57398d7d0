#pragma once

#include "bench/benchfiles.h"
#include "bench/samples.h"
#include "bench/windowchild.h"

#include <string>

namespace bench {

/// Everything one run of the benchmark measures; times in seconds.
struct Results
{
    int runs = 0;
    double loadBefore = 0;
    double loadAfter = 0;
    std::string directory;
    BenchFile single;
    BenchFile broken;
    BenchFile large;

    Samples processStart;     ///< starting and ending `true`, for context
    Samples selectWindow;     ///< the window's file selection of the single pass
    Samples selectCore;       ///< header, count, details and scan of the single pass
    Samples selectCoreBroken; ///< the same for the file with a break in the middle
    Samples cat;              ///< cat of the single pass
    Samples headBroken;       ///< head -c of the broken file's bytes up to its break
    Samples decodeCore;       ///< format, lines, channel 4 counts, stretch, passes: single pass
    Samples pictureWindow;    ///< from the pick to the finished picture in the window
    Samples pictureCore;      ///< the picture made without the window
    Samples pictureGapMs;     ///< per picture: longest time between event turns while it is made
    Samples zoomGapMs;        ///< per zoom and pan over the single pass: longest such time
    Samples zoomSteps;        ///< steps of the wheel and of the scroll bar in one zoom and pan
    /// The same zoom and pan with North Up and Coastlines ticked as it begins: the coastlines
    /// traced and their picture made while it goes on.
    Samples zoomMarkedGapMs;

    Samples copyWindow; ///< OK in the window: whole-file trimmed copy of the single pass
    Samples copyCore;   ///< the same copy by the copier alone, reporting to no window
    Samples cp;
    Samples dd;

    Samples longestGapMs; ///< per copy: longest time between event turns
    Samples turns;        ///< per copy: event turns

    ChildFigures windowAlone;
    ChildFigures childSingle;
    ChildFigures childBroken;
    ChildFigures childLarge;
};

/// Writes the files into a new temporary directory, measures everything `runs` times
/// (the external tools and the program's work taking turns) and removes the directory.
/// Needs a QApplication. Throws std::runtime_error.
Results RunBenchmark(int runs);

} // namespace bench
