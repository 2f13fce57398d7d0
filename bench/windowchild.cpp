#include "bench/windowchild.h"

#include "app/mainform.h"
#include "bench/eventturns.h"
#include "bench/system.h"
#include "bench/windowdriver.h"

#include <QApplication>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace bench {

ChildFigures RunWindowInChild(const std::string& directory, const std::string& fileName)
{
    const std::string text = RunCapturing({ThisProgram(), kWindowChildOption, directory, fileName});
    std::istringstream words(text);
    std::string peak;
    std::string gap;
    std::string turns;
    ChildFigures figures;
    words >> peak >> figures.peakKib >> gap >> figures.longestGapMs >> turns >> figures.turns;
    if (!words || peak != "peak-kib" || gap != "longest-gap-ms" || turns != "turns") {
        throw std::runtime_error("the window child reported: " + text);
    }
    return figures;
}

int WindowChildMain(int argc, char* argv[])
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s %s DIRECTORY FILE\n", argv[0], kWindowChildOption);
        return 2;
    }
    try {
        // The window starts in the current directory, as it does for a user.
        std::filesystem::current_path(argv[2]);
        int qtArgc = 1;
        QApplication application(qtArgc, argv);
        TMainForm form;
        WindowDriver driver(form);
        EventTurnProbe probe;
        const QString fileName = QString::fromLocal8Bit(argv[3]);
        if (!fileName.isEmpty()) {
            driver.Pick(fileName);
            // Memory counts the finished picture and the lines' summaries too,
            driver.WaitForPicture();
            // and what zooming in and panning along the whole pass keeps of its rows.
            driver.ZoomAndPan();
            probe.Start();
            driver.PressOk();
            probe.Stop();
        }
        std::printf("peak-kib %lld longest-gap-ms %.3f turns %d\n",
                    static_cast<long long>(PeakResidentKib()), probe.LongestGapMs(), probe.Turns());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}

} // namespace bench
