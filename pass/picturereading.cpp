#include "pass/picturereading.h"

#include "gac/ioerror.h"
#include "gac/wholelines.h"
#include "pass/rowmeans.h"

#include <algorithm>
#include <array>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace pass {
namespace {

constexpr std::size_t kPixels = gac::kPixelsPerLine;

/// Thrown by the sink at a line that holds nothing: no number, no time, no counts.
struct NoScanLine
{};

bool HoldsNothing(const gac::LineSummary& line, std::span<const std::uint16_t> counts)
{
    return line.scanLineNumber == 0 && line.time == gac::UtcTime{} &&
           std::all_of(counts.begin(), counts.end(),
                       [](std::uint16_t count) { return count == 0; });
}

/// Threads that make one picture. Making a line's counts into rows and counting them costs
/// more than reading the line, and one thread alone would fall behind the continuity check,
/// which reads with two, and then read again what the check could not hand over.
constexpr std::size_t kPictureThreads = 2;

/// What the threads of one reading share: the runs of lines taken, and the table of lines and
/// the rows begun, which take what a thread made a batch at a time.
class SharedLines
{
public:
    explicit SharedLines(const PictureLines& into)
        : m_table(into.lines), m_rows(into.lineCount, into.rows, into.means)
    {}

    /// Takes those of `lines` that none took before, and tells them: all of them, unless
    /// batches overlap.
    std::vector<gac::LineRun> Take(gac::LineRun lines)
    {
        std::vector<gac::LineRun> fresh;
        if (lines.first >= lines.end) {
            return fresh;
        }
        const std::lock_guard lock(m_mutex);
        // The runs taken that overlap or touch `lines` are joined with it into one.
        auto run = m_runs.upper_bound(lines.first);
        if (run != m_runs.begin() && std::prev(run)->second >= lines.first) {
            --run;
        }
        gac::LineRun joined = lines;
        std::int32_t next = lines.first; // the first line not known to be taken
        while (run != m_runs.end() && run->first <= lines.end) {
            if (run->first > next) {
                fresh.push_back({next, run->first});
            }
            next = std::max(next, run->second);
            joined = {std::min(joined.first, run->first), std::max(joined.end, run->second)};
            run = m_runs.erase(run);
        }
        if (next < lines.end) {
            fresh.push_back({next, lines.end});
        }
        m_runs.emplace(joined.first, joined.end);
        return fresh;
    }

    /// The runs of lines 1 to lineCount that none took, in order.
    std::vector<gac::LineRun> Untaken(std::int32_t lineCount) const
    {
        std::vector<gac::LineRun> untaken;
        std::int32_t next = 1;
        for (const auto& [first, end] : m_runs) {
            if (first > next) {
                untaken.push_back({next, first});
            }
            next = std::max(next, end);
        }
        if (next <= lineCount) {
            untaken.push_back({next, lineCount + 1});
        }
        return untaken;
    }

    /// Keeps the lines one thread made and the rows it began, and takes them from it. A row
    /// that two threads began is whole once both parts are in, so none stays begun for long.
    void Keep(std::vector<std::pair<gac::LineSummary, Verdict>>& lines, RowMeans& rows)
    {
        const std::lock_guard lock(m_mutex);
        for (const auto& [line, verdict] : lines) {
            m_table.Set(line, verdict);
        }
        lines.clear();
        m_rows.Merge(rows);
    }

private:
    std::mutex m_mutex;
    std::map<std::int32_t, std::int32_t> m_runs; ///< first line to one past the last, apart
    LineTable& m_table;
    RowMeans m_rows;
};

/// `runs` cut into `parts` shares of as near the same number of lines as whole lines allow,
/// each share's runs in order.
std::vector<std::vector<gac::LineRun>> ShareOut(const std::vector<gac::LineRun>& runs,
                                                std::size_t parts)
{
    std::int64_t lines = 0;
    for (const gac::LineRun& run : runs) {
        lines += run.end - run.first;
    }
    std::vector<std::vector<gac::LineRun>> shares(parts);
    std::int64_t given = 0;
    std::size_t share = 0;
    for (gac::LineRun run : runs) {
        while (run.first < run.end) {
            const std::int64_t shareEnd =
                lines * static_cast<std::int64_t>(share + 1) / static_cast<std::int64_t>(parts);
            if (given == shareEnd) {
                ++share;
                continue;
            }
            const auto taking = static_cast<std::int32_t>(
                std::min<std::int64_t>(run.end - run.first, shareEnd - given));
            shares[share].push_back({run.first, run.first + taking});
            run.first += taking;
            given += taking;
        }
    }
    return shares;
}

/// One thread's part of a picture: the lines it makes, into rows and counts of its own.
class PictureWorker
{
public:
    PictureWorker(const gac::FileFormat& format, const PictureLines& into, CountHistogram& counts,
                  SharedLines& shared)
        : m_format(format), m_lineCount(into.lineCount),
          m_rows(into.lineCount, into.rows, into.means), m_counts(counts), m_shared(shared),
          m_handler(format, kPictureChannel, m_sink)
    {}
    // The handler holds the sink, which holds the worker.
    PictureWorker(const PictureWorker&) = delete;
    PictureWorker& operator=(const PictureWorker&) = delete;

    /// Makes the lines of each batch `feed` hands over, until it is closed.
    void TakeBatches(RecordFeed& feed, const std::stop_token& stop)
    {
        // The feed carries the program's 4608-byte records, or a POD file's own lines.
        const bool podLines = m_format.format == gac::GacFormat::PodGac;
        while (std::optional<RecordFeed::Batch> batch = feed.Next(stop)) {
            const gac::LineRun lines{std::max(batch->first, 1),
                                     std::min(batch->first + batch->count, m_lineCount + 1)};
            for (const auto& [first, end] : m_shared.Take(lines)) {
                for (std::int32_t n = first; n < end; ++n) {
                    if (podLines) {
                        m_handler.HandLine(batch->Line(n - batch->first), n);
                    } else {
                        m_handler.Hand((*batch)[n - batch->first], n);
                    }
                }
            }
            feed.GiveBack(std::move(batch->bytes));
            m_shared.Keep(m_made, m_rows);
        }
    }

    /// Reads lines first to end - 1 from the file and makes them; false when stopped.
    bool ReadFromFile(const std::string& path, std::int32_t first, std::int32_t end,
                      const std::stop_token& stop)
    {
        std::int32_t read = 0;
        const bool finished = ScanLines(
            path, m_format,
            {.channel = kPictureChannel, .stop = stop, .firstLine = first, .endLine = end},
            [&](const gac::LineSummary& line, std::span<const std::uint16_t> counts) {
                m_sink(line, counts);
                ++read;
                if (m_made.size() == gac::kRecordsPerBatch) {
                    m_shared.Keep(m_made, m_rows);
                }
            });
        m_shared.Keep(m_made, m_rows);
        if (finished && read != end - first) {
            throw gac::IoError(gac::kReadBeyondEndOfFile); // the file shrank while read
        }
        return finished;
    }

private:
    const gac::FileFormat& m_format;
    std::int32_t m_lineCount;
    RowMeans m_rows;
    CountHistogram& m_counts;
    SharedLines& m_shared;
    std::vector<std::pair<gac::LineSummary, Verdict>> m_made;
    const LineSink m_sink = [this](const gac::LineSummary& line,
                                   std::span<const std::uint16_t> counts) {
        if (HoldsNothing(line, counts)) {
            throw NoScanLine{};
        }
        m_made.emplace_back(line, JudgeLine(line, {}, m_format.QualityVersion()).verdict);
        m_rows.Add(line.line, counts.first<kPixels>());
        m_counts.Add(counts);
    };
    LineHandler m_handler;
};

/// Runs `work(i)` for i from 0 to kPictureThreads - 1, 0 on this thread and each other on a
/// thread of its own, and waits for them all. When one throws, the others are asked to stop,
/// through `stop`, and the first failure is thrown on.
void RunSideBySide(std::stop_source& stop, const std::function<void(std::size_t)>& work)
{
    std::array<std::exception_ptr, kPictureThreads> failures;
    const auto guarded = [&](std::size_t i) {
        try {
            work(i);
        } catch (...) {
            failures.at(i) = std::current_exception();
            stop.request_stop();
        }
    };
    {
        std::vector<std::jthread> others;
        for (std::size_t i = 1; i < kPictureThreads; ++i) {
            others.emplace_back([&guarded, i] { guarded(i); });
        }
        guarded(0);
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

/// ReadPictureLines, which see; false when stopped. Throws NoScanLine at a line that holds
/// nothing.
bool ReadLines(const std::string& path, const gac::FileFormat& format, RecordFeed* feed,
               const std::stop_token& stop, PictureLines into)
{
    // Asked to stop from outside, or by a thread that failed.
    std::stop_source stopping;
    const std::stop_callback stopFromOutside(stop, [&stopping] { stopping.request_stop(); });
    SharedLines shared(into);
    std::array<CountHistogram, kPictureThreads - 1> otherCounts;
    std::deque<PictureWorker> workers;
    for (std::size_t i = 0; i < kPictureThreads; ++i) {
        workers.emplace_back(format, into, i == 0 ? into.counts : otherCounts.at(i - 1), shared);
    }

    // Batches come in any order (the feed's reader may read with more than one thread), and
    // each line of them is taken once. The lines none brought are read from the file once the
    // feed is closed, so that falling behind never holds up the batches that do come.
    if (feed != nullptr) {
        RunSideBySide(stopping,
                      [&](std::size_t i) { workers[i].TakeBatches(*feed, stopping.get_token()); });
    }
    const std::vector<std::vector<gac::LineRun>> shares =
        ShareOut(shared.Untaken(into.lineCount), kPictureThreads);
    std::array<bool, kPictureThreads> finished{};
    RunSideBySide(stopping, [&](std::size_t i) {
        finished.at(i) = std::ranges::all_of(shares[i], [&](const gac::LineRun& run) {
            return workers[i].ReadFromFile(path, run.first, run.end, stopping.get_token());
        });
    });
    if (stop.stop_requested() || !std::ranges::all_of(finished, std::identity{})) {
        return false;
    }
    for (const CountHistogram& counts : otherCounts) {
        into.counts.Add(counts);
    }
    return true;
}

} // namespace

std::uint16_t MeanCount(std::uint64_t sum, std::uint64_t counted)
{
    if (counted == 0) {
        return 0;
    }
    return static_cast<std::uint16_t>(
        std::min<std::uint64_t>((sum + counted / 2) / counted, gac::kCountLevels - 1));
}

std::int32_t FirstLineOfRow(std::int32_t row, std::int32_t rows, std::int32_t lineCount)
{
    if (rows == 0) {
        return 1;
    }
    return static_cast<std::int32_t>((std::int64_t{row} * lineCount + rows - 1) / rows) + 1;
}

PictureReading ReadPictureLines(const std::string& path, const gac::FileFormat& format,
                                RecordFeed* feed, const std::stop_token& stop, PictureLines into)
{
    try {
        return ReadLines(path, format, feed, stop, into) ? PictureReading::Finished
                                                         : PictureReading::Stopped;
    } catch (const NoScanLine&) {
        return PictureReading::NoScanLines;
    }
}

} // namespace pass
