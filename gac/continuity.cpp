#include "gac/continuity.h"

#include "gac/recordbatch.h"

#include <algorithm>

namespace gac {

FirstPass ScanFirstPass(const std::string& inputPath, std::int32_t recordCount)
{
    const RecordFile input(inputPath);
    // Records 1 to recordCount - 1, and record 1 even when the count says there is none.
    const std::int32_t toScan = std::max(recordCount - 1, 1);
    RecordBatch batch(std::min(toScan, kRecordsPerBatch));

    std::int32_t firstLine = 0;
    std::int32_t lastLine = 0;
    std::int32_t i = 1;
    do {
        const std::int32_t count = std::clamp(recordCount - i, 1, batch.Capacity());
        const std::int32_t got = batch.Read(input, i, count);
        if (i == 1 && got > 0) {
            // Record 1 starts the pass: it continues the numbering from the number before it,
            // which keeps the loop one rule with no case of its own.
            firstLine = ScanLineNumber(batch[0]);
            lastLine = firstLine - 1;
        }
        for (std::int32_t j = 0; j < got; ++j) {
            const std::int32_t line = ScanLineNumber(batch[j]);
            if (line != lastLine + 1) {
                return {firstLine, lastLine - firstLine + 1};
            }
            lastLine = line;
            ++i;
        }
        if (got < count) {
            // Every record before the missing one continued the numbering.
            throw IoError(kReadBeyondEndOfFile);
        }
    } while (i < recordCount);

    return {firstLine, lastLine - firstLine + 1};
}

bool IsSplitOffered(const FirstPass& pass, std::int32_t recordCount) noexcept
{
    // The test is against the first line number, not a fixed length: a file cut from a longer
    // pass (starting at line 500, say) needs a longer first pass before a split is offered.
    return pass.firstLine + 2 < pass.length && recordCount - pass.length - 1 > 0;
}

} // namespace gac
