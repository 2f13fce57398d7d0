#include "app/picturereading.h"

#include "gac/ioerror.h"
#include "gac/recordbatch.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

namespace app {
namespace {

constexpr std::size_t kPixels = gac::kPixelsPerLine;

/// The mean count of each pixel of the picture rows that lines fall into, missing counts (0)
/// left out. Lines come in order, so only the row being filled keeps sums; a finished row
/// keeps its means only.
class RowMeans
{
public:
    /// Fills rows of `means` (rows x 409 counts, all 0 to begin with).
    RowMeans(std::int32_t lineCount, std::int32_t rows, std::span<std::uint16_t> means)
        : m_lineCount(std::max(lineCount, 1)), m_rows(std::max(rows, 1)), m_means(means)
    {}

    /// Adds the counts of line `line`; lines must come in increasing order.
    void Add(std::int32_t line, std::span<const std::uint16_t, kPixels> counts)
    {
        // The inverse of FirstLineOfRow.
        const std::int32_t row = std::min(
            static_cast<std::int32_t>(std::int64_t{line - 1} * m_rows / m_lineCount), m_rows - 1);
        if (row != m_row) {
            FinishRow();
            m_row = row;
        }
        for (std::size_t pixel = 0; pixel < kPixels; ++pixel) {
            m_sums[pixel] += counts[pixel];
            m_counted[pixel] += counts[pixel] != 0 ? 1U : 0U;
        }
    }

    /// Sets the means of the row being filled.
    void FinishRow()
    {
        if (m_row < 0) {
            return;
        }
        const auto means = m_means.subspan(static_cast<std::size_t>(m_row) * kPixels, kPixels);
        for (std::size_t pixel = 0; pixel < kPixels; ++pixel) {
            means[pixel] = MeanCount(m_sums[pixel], m_counted[pixel]);
        }
        m_sums.fill(0);
        m_counted.fill(0);
        m_row = -1;
    }

private:
    /// The rounded mean of `counted` counts summing to `sum`; 0, which every grey map shows
    /// black, when there are none.
    static std::uint16_t MeanCount(std::uint32_t sum, std::uint32_t counted)
    {
        if (counted == 0) {
            return 0;
        }
        return static_cast<std::uint16_t>(
            std::min<std::uint32_t>((sum + counted / 2) / counted, gac::kCountLevels - 1));
    }

    std::int32_t m_lineCount;
    std::int32_t m_rows;
    std::span<std::uint16_t> m_means;
    std::int32_t m_row = -1;
    std::array<std::uint32_t, kPixels> m_sums{}; ///< fit kMaxLinesPerRow counts
    std::array<std::uint32_t, kPixels> m_counted{};
};

/// Reads lines `firstLine` to `endLine` - 1 of the file into `sink`. Returns false when
/// stopped. Throws IoError, also when fewer lines come, as when the file shrank while read.
bool ReadLineRange(const std::string& path, const gac::FileFormat& format,
                   const std::stop_token& stop, std::int32_t firstLine, std::int32_t endLine,
                   const gac::LineSink& sink)
{
    std::int32_t read = 0;
    const bool finished = gac::ScanLines(
        path, format,
        {.channel = kPictureChannel, .stop = stop, .firstLine = firstLine, .endLine = endLine},
        [&](const gac::LineSummary& line, std::span<const std::uint16_t> counts) {
            sink(line, counts);
            ++read;
        });
    if (finished && read != endLine - firstLine) {
        throw gac::IoError(gac::kReadBeyondEndOfFile);
    }
    return finished;
}

/// The reading of a file for its picture, shared by the threads that do it: the rows come in
/// runs of whole rows that threads take one after the other, so that no two threads ever
/// fill the same row, and a thread that is slow to start takes fewer.
class PictureWork
{
public:
    PictureWork(const std::string& path, const gac::FileFormat& format, std::stop_token stop,
                PictureLines into)
        : m_path(path), m_format(format), m_rows(into.rows),
          m_runs(std::clamp(into.rows, 1, kRuns)), m_lines(into.lines), m_means(into.means),
          m_forwardStop(std::move(stop), RequestStop{&m_cancel})
    {}

    /// Reads runs until none is left, a stop is asked for or a run fails. A failure is kept
    /// for Finish and stops the other threads.
    void TakeRuns() noexcept
    {
        try {
            for (std::int32_t run = m_nextRun++; run < m_runs; run = m_nextRun++) {
                if (!ReadRun(run)) {
                    return;
                }
            }
        } catch (...) {
            const std::lock_guard lock(m_failureMutex);
            if (!m_failure) {
                m_failure = std::current_exception();
            }
            m_cancel.request_stop();
        }
    }

    /// Once every thread is done: whether all runs were read; rethrows a failure.
    bool Finish() const
    {
        if (m_failure) {
            std::rethrow_exception(m_failure);
        }
        return m_runsRead == m_runs;
    }

private:
    /// Runs are few enough that each costs little to start, and many enough that threads
    /// end close together.
    static constexpr std::int32_t kRuns = 16;

    struct RequestStop
    {
        std::stop_source* source;
        void operator()() const noexcept { source->request_stop(); }
    };

    /// Reads the lines of run `run` into their places in the lines (line n at index n - 1)
    /// and the means of its rows. Returns false when stopped.
    bool ReadRun(std::int32_t run)
    {
        const auto lineCount = static_cast<std::int32_t>(m_lines.size());
        const auto firstLineOfRun = [&](std::int64_t n) {
            return FirstLineOfRow(static_cast<std::int32_t>(n * m_rows / m_runs), m_rows,
                                  lineCount);
        };
        const std::int32_t firstLine = firstLineOfRun(run);
        const std::int32_t endLine = firstLineOfRun(run + 1);
        RowMeans means(lineCount, m_rows, m_means);
        if (!ReadLineRange(
                m_path, m_format, m_cancel.get_token(), firstLine, endLine,
                [&](const gac::LineSummary& line, std::span<const std::uint16_t> counts) {
                    m_lines[static_cast<std::size_t>(line.line - 1)] = line;
                    means.Add(line.line, counts.first<kPixels>());
                })) {
            return false;
        }
        means.FinishRow();
        ++m_runsRead;
        return true;
    }

    const std::string& m_path;
    const gac::FileFormat& m_format;
    std::int32_t m_rows;
    std::int32_t m_runs;
    std::span<gac::LineSummary> m_lines;
    std::span<std::uint16_t> m_means;
    std::atomic<std::int32_t> m_nextRun{0};
    std::atomic<std::int32_t> m_runsRead{0};
    std::stop_source m_cancel;
    std::stop_callback<RequestStop> m_forwardStop;
    std::mutex m_failureMutex;
    std::exception_ptr m_failure;
};

/// How many threads beside the calling one help to read a file of `lineCount` lines when
/// `threads` are asked for, 0 meaning as many as there are cores but one.
std::int32_t HelpersFor(std::int32_t threads, std::int32_t lineCount)
{
    if (threads > 0) {
        return threads - 1;
    }
    // Below this a thread costs more than it saves.
    constexpr std::int32_t kMinLinesForHelpers = 2048;
    constexpr std::int32_t kMaxHelpers = 3;
    if (lineCount < kMinLinesForHelpers) {
        return 0;
    }
    const auto cores = static_cast<std::int32_t>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 0, kMaxHelpers);
}

} // namespace

std::int32_t FirstLineOfRow(std::int32_t row, std::int32_t rows, std::int32_t lineCount)
{
    if (rows == 0) {
        return 1;
    }
    return static_cast<std::int32_t>((std::int64_t{row} * lineCount + rows - 1) / rows) + 1;
}

/// Reads the picture's lines in runs, on this thread and on helpers. Returns false when
/// stopped.
bool ReadInRuns(const std::string& path, const gac::FileFormat& format, std::stop_token stop,
                std::int32_t threads, PictureLines into)
{
    PictureWork work(path, format, std::move(stop), into);
    {
        // Helpers stand behind other work: the window, whose own checks read the same file
        // while the picture is made, keeps its pace, and they share the work once it is done.
        std::vector<std::jthread> helpers;
        for (std::int32_t i = HelpersFor(threads, static_cast<std::int32_t>(into.lines.size()));
             i > 0; --i) {
            helpers.emplace_back([&work] {
                gac::RunThisThreadBehindOthers();
                work.TakeRuns();
            });
        }
        work.TakeRuns();
    } // waits for the helpers
    return work.Finish();
}

/// Reads the picture's lines in order from the batches `feed` hands over, and those it does
/// not hand over from the file. Returns false when stopped.
bool ReadFedLines(const std::string& path, const gac::FileFormat& format, gac::RecordFeed& feed,
                  const std::stop_token& stop, PictureLines into)
{
    const auto lineCount = static_cast<std::int32_t>(into.lines.size());
    RowMeans rowMeans(lineCount, into.rows, into.means);
    std::int32_t next = 1; // the first line not yet read
    const gac::LineSink sink = [&](const gac::LineSummary& line,
                                   std::span<const std::uint16_t> counts) {
        into.lines[static_cast<std::size_t>(line.line - 1)] = line;
        rowMeans.Add(line.line, counts.first<kPixels>());
        next = line.line + 1;
    };
    // Lines from `next` to end - 1, from the file.
    const auto readFromFile = [&](std::int32_t end) {
        return next >= end || ReadLineRange(path, format, stop, next, end, sink);
    };

    gac::LineHandler handler(format, kPictureChannel, sink);
    while (std::optional<gac::RecordFeed::Batch> batch = feed.Next(stop)) {
        if (!readFromFile(std::min(batch->first, lineCount + 1))) {
            return false;
        }
        const std::int32_t end = std::min(batch->first + batch->count, lineCount + 1);
        for (std::int32_t n = std::max(next, batch->first); n < end; ++n) {
            handler.Hand((*batch)[n - batch->first], n);
        }
        feed.GiveBack(std::move(batch->bytes));
    }
    if (stop.stop_requested() || !readFromFile(lineCount + 1)) {
        return false;
    }
    rowMeans.FinishRow();
    return true;
}

} // namespace app
