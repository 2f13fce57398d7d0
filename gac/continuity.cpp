#include "gac/continuity.h"

#include "gac/record.h"

namespace gac {

FirstPass ScanFirstPass(const std::string& inputPath, std::int32_t recordCount)
{
    const RecordFile input(inputPath);
    Record record{};
    input.Read(1, record);
    const std::int32_t firstLine = ScanLineNumber(record);

    // Record 1 is read again as the first record of the loop, where it always continues the
    // numbering; that keeps the loop one rule with no case of its own.
    std::int32_t lastLine = firstLine - 1;
    std::int32_t i = 1;
    do {
        input.Read(i, record);
        const std::int32_t line = ScanLineNumber(record);
        if (line != lastLine + 1) {
            break;
        }
        lastLine = line;
        ++i;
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
