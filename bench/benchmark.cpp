#include "bench/benchmark.h"

#include "app/mainform.h"
#include "bench/eventturns.h"
#include "bench/system.h"
#include "bench/windowdriver.h"
#include "gac/copyobserver.h"
#include "gac/fileformat.h"
#include "gac/headerdetails.h"
#include "gac/recordcopier.h"
#include "pass/continuity.h"
#include "pass/contrast.h"
#include "pass/passes.h"
#include "pass/passpicture.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace bench {
namespace {

constexpr std::int64_t kRecordSize = 4608;

/// Removes the trimmed copies in `directory`; returns the size of the last one found.
std::int64_t RemoveCopies(const std::string& directory)
{
    std::int64_t size = -1;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        if (entry.path().filename().string().ends_with("-crop.gac")) {
            size = static_cast<std::int64_t>(entry.file_size());
            std::filesystem::remove(entry.path());
        }
    }
    return size;
}

/// The work of a file selection without the window: header, count, details, continuity scan.
void SelectWithoutWindow(const BenchFile& file)
{
    std::vector<std::string> details;
    std::int32_t recordCount = 0;
    gac::ShowFileDetails(file.name, details, recordCount);
    const pass::FirstPass pass = pass::ScanFirstPass(file.name, recordCount);
    if (recordCount != file.records || pass.length != file.firstPass) {
        throw std::runtime_error("wrong count or first pass for " + file.name);
    }
}

/// The decoding a pass picture needs, without the window: the format, every line's summary
/// with its channel 4 counts, their histogram and stretch, and the passes.
void DecodeWithoutWindow(const BenchFile& file)
{
    const gac::FileFormat format = gac::DetectFileFormat(file.name);
    pass::CountHistogram histogram;
    pass::PassAnalyser passes;
    pass::ScanLines(file.name, format, {.channel = 4},
                    [&](const gac::LineSummary& line, std::span<const std::uint16_t> counts) {
                        histogram.Add(counts);
                        passes.Add(line);
                    });
    const pass::GreyMap grey = pass::StretchContrast(histogram);
    if (!format.CanDraw() || passes.Result().passes.size() != 1 || grey[1023] != 255) {
        throw std::runtime_error("wrong decoding of " + file.name);
    }
}

/// Takes a copy's reports and does nothing with them.
class NoWindow : public gac::CopyObserver
{
public:
    void SetProgress(int /*percent*/) override {}
    void HandlePendingEvents() override {}
};

void CheckCopy(const std::string& directory, const BenchFile& file)
{
    if (RemoveCopies(directory) != file.records * kRecordSize) {
        throw std::runtime_error("the trimmed copy of " + file.name + " has the wrong size");
    }
}

/// Removes the directory and everything in it when the benchmark ends, also by an error.
class DirectoryCleanup
{
public:
    explicit DirectoryCleanup(std::string path) : m_path(std::move(path)) {}
    DirectoryCleanup(const DirectoryCleanup&) = delete;
    DirectoryCleanup& operator=(const DirectoryCleanup&) = delete;
    ~DirectoryCleanup()
    {
        std::error_code ignored;
        std::filesystem::current_path(m_previous, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }

private:
    std::string m_path;
    std::filesystem::path m_previous = std::filesystem::current_path();
};

void MeasureSelection(Results& results, WindowDriver& driver)
{
    const QString single = QString::fromStdString(results.single.name);
    const std::string headBytes = std::to_string(results.broken.bytesToBreak);
    results.selectWindow.Add(TimeSeconds([&] { driver.Pick(single); }));
    results.selectCore.Add(TimeSeconds([&] { SelectWithoutWindow(results.single); }));
    results.selectCoreBroken.Add(TimeSeconds([&] { SelectWithoutWindow(results.broken); }));
    results.decodeCore.Add(TimeSeconds([&] { DecodeWithoutWindow(results.single); }));
    results.cat.Add(RunTimed({"cat", results.single.name}));
    results.headBroken.Add(RunTimed({"head", "-c", headBytes, results.broken.name}));
    results.processStart.Add(RunTimed({"true"}));
}

/// The picture of the single pass: from the pick to the finished picture in the window, the
/// same without the window, and how often the window answers while the picture is made. The
/// pick runs its own work on the window's thread as before; the picture's thread runs beside
/// it and on after it.
void MeasurePicture(Results& results, WindowDriver& driver)
{
    const QString single = QString::fromStdString(results.single.name);
    results.pictureWindow.Add(TimeSeconds([&] {
        driver.Pick(single);
        driver.WaitForPicture();
    }));
    results.pictureCore.Add(TimeSeconds([&] {
        if (pass::MakePassPicture(results.single.name)->LineCount() != results.single.records - 1) {
            throw std::runtime_error("wrong picture of " + results.single.name);
        }
    }));
    EventTurnProbe probe;
    driver.Pick(single);
    probe.Start();
    driver.WaitForPicture();
    probe.Stop();
    results.pictureGapMs.Add(probe.LongestGapMs());
}

/// Zooming the single pass's picture in to one line a row, panning the whole pass at that
/// zoom and zooming out again, measured by the longest wait a user's click could have.
void MeasureZoom(Results& results, WindowDriver& driver)
{
    driver.Pick(QString::fromStdString(results.single.name));
    driver.WaitForPicture();
    EventTurnProbe probe;
    probe.Start();
    results.zoomSteps.Add(driver.ZoomAndPan());
    probe.Stop();
    results.zoomGapMs.Add(probe.LongestGapMs());
}

/// The same with North Up and Coastlines ticked once the picture is in, so that the coastlines
/// are traced and drawn while the zoom goes on; both cleared after.
void MeasureMarkedZoom(Results& results, WindowDriver& driver)
{
    driver.Pick(QString::fromStdString(results.single.name));
    driver.WaitForPicture();
    EventTurnProbe probe;
    probe.Start();
    driver.SetViewItem("NorthUp1", true);
    driver.SetViewItem("Coastlines1", true);
    driver.ZoomAndPan();
    probe.Stop();
    driver.SetViewItem("NorthUp1", false);
    driver.SetViewItem("Coastlines1", false);
    results.zoomMarkedGapMs.Add(probe.LongestGapMs());
}

void MeasureCopy(Results& results, WindowDriver& driver)
{
    const BenchFile& file = results.single;
    const std::string copy = results.directory + "tool-copy.out";
    driver.Pick(QString::fromStdString(file.name));
    results.copyWindow.Add(TimeSeconds([&] { driver.PressOk(); }));
    CheckCopy(results.directory, file);
    NoWindow noWindow;
    const std::string coreCopy = results.directory + "core-crop.gac";
    results.copyCore.Add(
        TimeSeconds([&] { gac::CopyRecords(file.name, 1, file.records, coreCopy, noWindow); }));
    CheckCopy(results.directory, file);
    results.cp.Add(RunTimed({"cp", file.name, copy}));
    std::filesystem::remove(copy);
    results.dd.Add(RunTimed({"dd", "if=" + file.name, "of=" + copy, "bs=4608", "status=none"}));
    std::filesystem::remove(copy);
}

void MeasureEventTurns(Results& results, WindowDriver& driver)
{
    // Apart from the timed copies: the probe's own event costs a little at every turn.
    EventTurnProbe probe;
    driver.Pick(QString::fromStdString(results.single.name));
    probe.Start();
    driver.PressOk();
    probe.Stop();
    CheckCopy(results.directory, results.single);
    results.longestGapMs.Add(probe.LongestGapMs());
    results.turns.Add(probe.Turns());
}

ChildFigures RunChild(const Results& results, const BenchFile* file)
{
    std::fprintf(stderr, "window child: %s\n", file != nullptr ? file->name.c_str() : "no file");
    const ChildFigures figures = RunWindowInChild(results.directory, file ? file->name : "");
    if (file != nullptr) {
        CheckCopy(results.directory, *file);
    }
    return figures;
}

} // namespace

Results RunBenchmark(int runs)
{
    Results results;
    results.runs = runs;
    results.single = SinglePass();
    results.broken = BrokenInTheMiddle();
    results.large = TenOrbits();
    results.directory = MakeTemporaryDirectory();
    const DirectoryCleanup cleanup(results.directory);

    std::fprintf(stderr, "writing the files into %s\n", results.directory.c_str());
    for (const BenchFile* file : {&results.single, &results.broken, &results.large}) {
        Write(results.directory, *file);
    }
    std::filesystem::current_path(results.directory);
    for (const BenchFile* file : {&results.single, &results.broken, &results.large}) {
        RunTimed({"cat", file->name}); // warm cache: every measurement reads from memory
    }
    results.loadBefore = LoadAverage();

    TMainForm form;
    WindowDriver driver(form);
    Results warmUp = results;
    MeasureSelection(warmUp, driver);
    MeasurePicture(warmUp, driver);
    MeasureCopy(warmUp, driver);

    for (int run = 0; run < runs; ++run) {
        std::fprintf(stderr, "run %d of %d\n", run + 1, runs);
        MeasureSelection(results, driver);
        MeasurePicture(results, driver);
        MeasureCopy(results, driver);
        MeasureEventTurns(results, driver);
        MeasureZoom(results, driver);
        MeasureMarkedZoom(results, driver);
    }

    results.windowAlone = RunChild(results, nullptr);
    results.childSingle = RunChild(results, &results.single);
    results.childBroken = RunChild(results, &results.broken);
    results.childLarge = RunChild(results, &results.large);
    results.loadAfter = LoadAverage();
    return results;
}

} // namespace bench
