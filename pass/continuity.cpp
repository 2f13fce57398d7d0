#include "pass/continuity.h"

#include "gac/bigendian.h"
#include "gac/fileformat.h"
#include "gac/recordbatch.h"
#include "pass/linescan.h"
#include "pass/recordfeed.h"

#include <algorithm>
#include <stop_token>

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

FirstPass ScanFirstPass(const std::string& inputPath, std::int32_t recordCount, RecordFeed* feed)
{
    // Closed here too: a file that cannot be opened must still end the feed.
    const FeedCloser closer(feed);
    return ScanFirstPass(gac::RecordFile(inputPath), recordCount, feed);
}

namespace {

/// ScanFirstPass over a POD file's own records, each batch of lines read offered to `feed`.
FirstPass ScanPodFirstPass(const gac::RecordFile& input, const gac::FileFormat& format,
                           std::int32_t recordCount, RecordFeed* feed)
{
    const std::int32_t end = std::max(recordCount, 2);
    const std::int32_t there = std::min(end, gac::CountLines(input, format) + 1);
    const auto lineSize = static_cast<std::size_t>(format.LineSize());
    std::vector<std::byte> batch(lineSize * gac::kRecordsPerBatch);
    FirstPassFinder finder;
    bool broken = false;
    std::int32_t first = 1;
    for (; first < there && !broken;) {
        const std::int32_t count = std::min(there - first, gac::kRecordsPerBatch);
        const std::size_t wanted = lineSize * static_cast<std::size_t>(count);
        batch.resize(wanted);
        if (input.ReadAt(format.LineBase() + first * format.LineSize(), batch) < wanted) {
            throw gac::IoError(gac::kReadBeyondEndOfFile); // the file shrank while read
        }
        for (std::int32_t i = 0; i < count && !broken; ++i) {
            broken = !finder.Add(gac::ReadU16(batch, static_cast<std::size_t>(i) * lineSize));
        }
        if (feed != nullptr) {
            feed->OfferLines(first, count, lineSize, batch);
        }
        first += count;
    }
    if (!broken && first < end) {
        throw gac::IoError(gac::kReadBeyondEndOfFile);
    }
    return finder.Result();
}

} // namespace

FirstPass ScanFirstPass(const gac::RecordFile& input, std::int32_t recordCount, RecordFeed* feed)
{
    const FeedCloser closer(feed);
    if (const gac::FileFormat format = gac::DetectFileFormat(input);
        format.format == gac::GacFormat::PodGac) {
        return ScanPodFirstPass(input, format, recordCount, feed);
    }
    // Records 1 to recordCount - 1, and record 1 even when the count says there is none.
    const std::int32_t end = std::max(recordCount, 2);
    gac::RecordBatch batch(std::min(end - 1, gac::kRecordsPerBatch));
    FirstPassFinder finder;
    bool broken = false;
    const std::int32_t next =
        gac::ReadBatches(input, 1, end, batch, {}, [&](std::int32_t first, gac::RecordBatch& read) {
            for (std::int32_t j = 0; j < read.Size() && !broken; ++j) {
                broken = !finder.Add(gac::ScanLineNumber(read[j]));
            }
            if (feed != nullptr) {
                feed->Offer(first, read);
            }
            return !broken;
        });
    if (!broken && next < end) {
        // Every record before the missing one continued the numbering.
        throw gac::IoError(gac::kReadBeyondEndOfFile);
    }
    return finder.Result();
}

bool IsSplitOffered(const FirstPass& pass, std::int32_t recordCount) noexcept
{
    // The test is against the first line number, not a fixed length: a file cut from a longer
    // pass (starting at line 500, say) needs a longer first pass before a split is offered.
    return pass.firstLine + 2 < pass.length && recordCount - pass.length - 1 > 0;
}

} // namespace pass
