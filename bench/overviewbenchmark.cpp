#include "bench/overviewbenchmark.h"

#include "app/core/startupplaces.h"
#include "app/folderoverview.h"
#include "app/folderoverviewmodel.h"
#include "app/mainform.h"
#include "bench/benchfiles.h"
#include "bench/eventturns.h"
#include "bench/system.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QWindow>

#include <filesystem>
#include <stdexcept>

namespace bench {
namespace {

constexpr int kOverviewFiles = 1000;
constexpr int kSmallFolderFiles = 20;
/// Each fill reads every file; a few runs give a steady median.
constexpr int kMostRuns = 5;
constexpr int kFillTimeoutMs = 600'000;

struct Fill
{
    double seconds = 0;
    double longestGapMs = 0;
    std::int64_t grownKib = 0; ///< resident memory after the fill less before the overview
    std::int64_t heldKib = 0;  ///< the same of the memory allocated and not freed
    int rows = 0;              ///< in the table once filled
    int insertions = 0;        ///< times rows were inserted into the table
};

/// Opens a new window in `folder`, opens the overview with its menu command and waits until
/// every file is in its table.
Fill FillOverview(const std::string& folder, int files)
{
    std::filesystem::current_path(folder);
    TMainForm form(app::PortablePlaces(folder));
    form.show();
    while (form.windowHandle() == nullptr || !form.windowHandle()->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    auto* show = form.findChild<QAction*>(QStringLiteral("FolderOverview1"));
    auto* overview = form.findChild<app::FolderOverview*>();
    if (show == nullptr || overview == nullptr) {
        throw std::runtime_error("no folder overview in the window");
    }
    Fill fill;
    const std::int64_t before = ResidentKib();
    const std::int64_t heldBefore = HeapInUseKib();
    QObject::connect(&overview->Model(), &QAbstractItemModel::rowsInserted, &form,
                     [&fill] { ++fill.insertions; });
    EventTurnProbe probe;
    QElapsedTimer clock;
    const QDeadlineTimer deadline(kFillTimeoutMs);
    clock.start();
    show->trigger();
    // The dock's opening is the command's own work; the gaps are those while the rows come.
    probe.Start();
    while (overview->IsReading() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    fill.seconds = static_cast<double>(clock.nsecsElapsed()) * 1e-9;
    probe.Stop();
    fill.rows = overview->Model().rowCount();
    if (fill.rows != files) {
        throw std::runtime_error("the overview did not list every file");
    }
    fill.longestGapMs = probe.LongestGapMs();
    fill.grownKib = ResidentKib() - before;
    fill.heldKib = HeapInUseKib() - heldBefore;
    return fill;
}

/// A folder of `files` names for the orbit at `orbit`.
std::string LinkFolder(const std::string& directory, const std::string& name,
                       const std::string& orbit, int files)
{
    const std::string folder = directory + name + "/";
    std::filesystem::create_directories(folder);
    for (int i = 0; i < files; ++i) {
        std::filesystem::create_hard_link(orbit,
                                          folder + "orbit" + std::to_string(1000 + i) + ".GC");
    }
    return folder;
}

} // namespace

OverviewResults RunOverviewBenchmark(const std::string& cli, int runs)
{
    OverviewResults results;
    results.files = kOverviewFiles;
    const std::string directory = MakeTemporaryDirectory();
    const std::string start = std::filesystem::current_path().string();
    const auto cleanUp = [&] {
        std::error_code ignored;
        std::filesystem::current_path(start, ignored);
        std::filesystem::remove_all(directory, ignored);
    };
    try {
        const BenchFile orbit = SinglePass();
        results.bytes = orbit.bytes;
        Write(directory, orbit);
        std::fprintf(stderr, "linking %d full-orbit files into %s\n", kOverviewFiles,
                     directory.c_str());
        const std::string many =
            LinkFolder(directory, "many", directory + orbit.name, kOverviewFiles);
        const std::string few =
            LinkFolder(directory, "few", directory + orbit.name, kSmallFolderFiles);
        RunTimed({"cat", directory + orbit.name}); // warm cache
        RunTimed({cli, "scan", few});
        FillOverview(few, kSmallFolderFiles); // warm-up: the first window pays for loading

        for (int run = 0; run < std::min(runs, kMostRuns); ++run) {
            std::fprintf(stderr, "folder overview run %d of %d\n", run + 1,
                         std::min(runs, kMostRuns));
            results.scan.Add(RunTimed({cli, "scan", many}));
            const Fill fill = FillOverview(many, kOverviewFiles);
            results.window.Add(fill.seconds);
            results.longestGapMs.Add(fill.longestGapMs);
            results.rows = fill.rows;
            results.insertions.Add(fill.insertions);
        }
        // What grows with the files, apart from what any overview costs: the difference
        // between a large folder and a small one.
        const Fill large = FillOverview(many, kOverviewFiles);
        const Fill small = FillOverview(few, kSmallFolderFiles);
        results.kibPerFile = static_cast<double>(large.grownKib - small.grownKib) /
                             (kOverviewFiles - kSmallFolderFiles);
        results.heldKibPerFile = static_cast<double>(large.heldKib - small.heldKib) /
                                 (kOverviewFiles - kSmallFolderFiles);
    } catch (...) {
        cleanUp();
        throw;
    }
    cleanUp();
    return results;
}

void PrintOverviewReport(const OverviewResults& results, std::FILE* out)
{
    const double scan = results.scan.Median();
    const double window = results.window.Median();
    std::fprintf(out, "\nFolder overview of %d full-orbit files (%.1f MiB each), median of %zu:\n",
                 results.files, static_cast<double>(results.bytes) / (1024.0 * 1024.0),
                 results.scan.Count());
    PrintTime(out, "tolvane-cli scan of the folder", results.scan);
    PrintTime(out, "the window's overview filled", results.window);
    std::fprintf(out, "  %-44s %8.2f x\n", "overview / scan", scan > 0 ? window / scan : 0.0);
    std::fprintf(out, "  %-44s %8.1f ms  (worst %.1f)\n", "longest event gap while it fills",
                 results.longestGapMs.Median(), results.longestGapMs.Max());
    std::fprintf(out, "  %-44s %8d\n", "rows in the table", results.rows);
    std::fprintf(out, "  %-44s %8.0f     (%.0f to %.0f)\n", "insertions of rows into it",
                 results.insertions.Median(), results.insertions.Min(), results.insertions.Max());
    std::fprintf(out, "  %-44s %8.1f KiB\n", "resident memory grown per file", results.kibPerFile);
    std::fprintf(out, "  %-44s %8.1f KiB\n", "memory held per file", results.heldKibPerFile);
}

} // namespace bench
