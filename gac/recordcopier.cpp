#include "gac/recordcopier.h"

#include "gac/record.h"
#include "gac/replacementfile.h"

namespace gac {

void CopyRecords(const std::string& inputPath, std::int32_t firstRecord, std::int32_t endRecord,
                 const std::string& outputPath, CopyObserver& observer)
{
    // 64-bit so that no pair of record numbers can overflow the span or the percentage.
    const std::int64_t span = std::int64_t{endRecord} - firstRecord;

    // The input first: a missing input must not leave anything behind.
    const RecordFile input(inputPath);
    ReplacementFile output(outputPath);

    Record record{};
    input.Read(0, record);
    output.Append(record);
    observer.SetProgress(0);

    for (std::int64_t k = 1; k <= span; ++k) {
        input.Read(static_cast<std::int32_t>(firstRecord + k - 1), record);
        output.Append(record);
        observer.SetProgress(static_cast<int>(100 * k / span));
        observer.HandlePendingEvents();
    }

    output.Commit();
    observer.SetProgress(0);
}

} // namespace gac
