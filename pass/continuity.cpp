#include "pass/continuity.h"

#include "gac/bigendian.h"
#include "gac/fileformat.h"
#include "gac/ioerror.h"
#include "gac/recordbatch.h"
#include "pass/linescan.h"
#include "pass/recordfeed.h"

#include <algorithm>
#include <exception>
#include <stop_token>
#include <thread>

namespace pass {

bool FirstPassFinder::Add(std::uint16_t number) noexcept
{
    if (!m_started) {
        // Record 1 starts the pass: it continues the numbering from the number before it,
        // which keeps the rule one with no case of its own.
        m_started = true;
        m_firstLine = number;
        m_lastLine = m_firstLine - 1;
    }
    if (m_broken || number != m_lastLine + 1) {
        m_broken = true;
        return false;
    }
    m_lastLine = number;
    return true;
}

std::int32_t SecondReaderStart(std::int32_t end) noexcept
{
    const std::int32_t batches =
        (std::max(end - 1, 0) + gac::kRecordsPerBatch - 1) / gac::kRecordsPerBatch;
    if (batches < kBatchesForTwoReaders) {
        return std::max(end, 1);
    }
    return 1 + (batches + 1) / 2 * gac::kRecordsPerBatch;
}

FirstPass ScanFirstPass(const std::string& inputPath, std::int32_t recordCount, RecordFeed* feed)
{
    // Closed here too: a file that cannot be opened must still end the feed.
    const FeedCloser closer(feed);
    return ScanFirstPass(gac::RecordFile(inputPath), recordCount, feed);
}

namespace {

/// What one reader made of a run of records: their numbering from the run's first record on,
/// and the record after the last one it read.
struct RunRead
{
    FirstPassFinder finder;
    std::int32_t next = 0;
    bool broken = false;
};

/// Reads records first to end - 1, all of which the file holds, in batches that it offers to
/// `feed`, if any, and follows their numbers until they break: no batch is read after the one
/// that holds the break, nor once `stop` is requested.
RunRead ReadRun(const gac::RecordFile& input, const gac::FileFormat& format, std::int32_t first,
                std::int32_t end, RecordFeed* feed, const std::stop_token& stop)
{
    RunRead run;
    run.next = first;
    if (format.format != gac::GacFormat::PodGac) {
        gac::RecordBatch batch(std::clamp(end - first, 1, gac::kRecordsPerBatch));
        run.next = gac::ReadBatches(
            input, first, end, batch, stop, [&](std::int32_t at, gac::RecordBatch& read) {
                for (std::int32_t j = 0; j < read.Size() && !run.broken; ++j) {
                    run.broken = !run.finder.Add(gac::ScanLineNumber(read[j]));
                }
                if (feed != nullptr) {
                    feed->Offer(at, read);
                }
                return !run.broken;
            });
        return run;
    }
    // A POD file's own records, each a line.
    const auto lineSize = static_cast<std::size_t>(format.LineSize());
    std::vector<std::byte> batch(lineSize * gac::kRecordsPerBatch);
    while (run.next < end && !run.broken && !stop.stop_requested()) {
        const std::int32_t count = std::min(end - run.next, gac::kRecordsPerBatch);
        const std::size_t wanted = lineSize * static_cast<std::size_t>(count);
        batch.resize(wanted);
        if (input.ReadAt(format.LineBase() + run.next * format.LineSize(), batch) < wanted) {
            throw gac::IoError(gac::kReadBeyondEndOfFile); // the file shrank while read
        }
        for (std::int32_t i = 0; i < count && !run.broken; ++i) {
            run.broken =
                !run.finder.Add(gac::ReadU16(batch, static_cast<std::size_t>(i) * lineSize));
        }
        if (feed != nullptr) {
            feed->OfferLines(run.next, count, lineSize, batch);
        }
        run.next += count;
    }
    return run;
}

} // namespace

FirstPass ScanFirstPass(const gac::RecordFile& input, std::int32_t recordCount, RecordFeed* feed)
{
    const FeedCloser closer(feed);
    const gac::FileFormat format = gac::DetectFileFormat(input);
    // Records 1 to recordCount - 1, and record 1 even when the count says there is none; of
    // those, the ones the file holds.
    const std::int32_t end = std::max(recordCount, 2);
    const std::int32_t held = std::min(end, gac::CountFileRecords(input, format));

    // Copying a long file out of the system's cache is work for the processor, which two do
    // in little more than half the time: the second half is read beside the first, and its
    // numbering joined to the first half's where that runs unbroken up to it.
    const std::int32_t middle = SecondReaderStart(held);
    RunRead second;
    std::exception_ptr secondFailure;
    std::jthread secondReader;
    if (middle < held) {
        secondReader = std::jthread([&](std::stop_token stop) {
            try {
                second = ReadRun(input, format, middle, held, feed, stop);
            } catch (...) {
                secondFailure = std::current_exception();
            }
        });
    }
    const RunRead firstRead = ReadRun(input, format, 1, middle, feed, {});
    if (firstRead.broken) {
        secondReader.request_stop(); // the rest no longer matters to the numbering
    }
    if (secondReader.joinable()) {
        secondReader.join();
    }

    FirstPass pass = firstRead.finder.Result();
    bool broken = firstRead.broken;
    std::int32_t next = firstRead.next;
    if (!broken && next == middle && middle < held) {
        if (secondFailure) {
            std::rethrow_exception(secondFailure);
        }
        const FirstPass rest = second.finder.Result();
        broken = rest.length > 0 && rest.firstLine != pass.firstLine + pass.length;
        if (!broken) {
            pass.length += rest.length;
            broken = second.broken;
            next = second.next;
        }
    }
    if (!broken && next < end) {
        // Every record before the missing one continued the numbering.
        throw gac::IoError(gac::kReadBeyondEndOfFile);
    }
    return pass;
}

bool IsSplitOffered(const FirstPass& pass, std::int32_t recordCount) noexcept
{
    // The test is against the first line number, not a fixed length: a file cut from a longer
    // pass (starting at line 500, say) needs a longer first pass before a split is offered.
    return pass.firstLine + 2 < pass.length && recordCount - pass.length - 1 > 0;
}

} // namespace pass
