// Measures a file selection and a whole-file trimmed copy in the real window against the
// system's own tools (cat, cp, dd), the program's peak memory and how often the window
// answers during a copy, tolvane-cli's scan and trim against cat and cp, and every pixel's
// place and values (the library and `pixels --json`) against cat, and the folder overview
// against tolvane-cli scan of the same folder, and a POD file's pick and scan against cat,
// and prints the figures.
// Writes its own files into a temporary directory and removes them.

#include "bench/benchmark.h"
#include "bench/clibenchmark.h"
#include "bench/overviewbenchmark.h"
#include "bench/pixelbenchmark.h"
#include "bench/podbenchmark.h"
#include "bench/report.h"
#include "bench/windowchild.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

constexpr int kDefaultRuns = 15;

/// Keeps the platform plugin's notes (no window manager offscreen, and the like) out of the
/// report; real errors still show.
void DropNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

int Usage(const char* program)
{
    std::fprintf(stderr,
                 "usage: %s [--runs N] [--cli-only | --pixels-only | --overview-only | "
                 "--pod-only]\n",
                 program);
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qInstallMessageHandler(DropNotes);
    if (argc > 1 && std::string(argv[1]) == bench::kWindowChildOption) {
        return bench::WindowChildMain(argc, argv);
    }
    int runs = kDefaultRuns;
    bool cliOnly = false;
    bool pixelsOnly = false;
    bool overviewOnly = false;
    bool podOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--runs" && i + 1 < argc) {
            runs = std::atoi(argv[++i]);
            if (runs < 1) {
                return Usage(argv[0]);
            }
        } else if (option == "--cli-only") {
            cliOnly = true;
        } else if (option == "--pixels-only") {
            pixelsOnly = true;
        } else if (option == "--overview-only") {
            overviewOnly = true;
        } else if (option == "--pod-only") {
            podOnly = true;
        } else {
            return Usage(argv[0]);
        }
    }
    try {
        if (podOnly) {
            int qtArgc = 1;
            QApplication application(qtArgc, argv);
            bench::PrintPodReport(bench::RunPodBenchmark(TOLVANE_CLI, runs), stdout);
            return 0;
        }
        if (!cliOnly && !pixelsOnly) {
            int qtArgc = 1;
            QApplication application(qtArgc, argv);
            if (!overviewOnly) {
                bench::PrintReport(bench::RunBenchmark(runs), stdout);
                std::fflush(stdout);
            }
            bench::PrintOverviewReport(bench::RunOverviewBenchmark(TOLVANE_CLI, runs), stdout);
            std::fflush(stdout);
            if (!overviewOnly) {
                bench::PrintPodReport(bench::RunPodBenchmark(TOLVANE_CLI, runs), stdout);
                std::fflush(stdout);
            }
        }
        if (!pixelsOnly && !overviewOnly) {
            bench::PrintCliReport(bench::RunCliBenchmark(TOLVANE_CLI, runs), stdout);
            std::fflush(stdout);
        }
        if (!overviewOnly) {
            bench::PrintPixelReport(bench::RunPixelBenchmark(TOLVANE_CLI, runs), stdout);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "benchmark failed: %s\n", error.what());
        return 1;
    }
    return 0;
}
