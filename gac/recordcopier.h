#pragma once

#include "gac/copyobserver.h"

#include <cstdint>
#include <string>

namespace gac {

/// Writes `outputPath` as record 0 of `inputPath` followed by its records firstRecord up to,
/// not including, endRecord, each copied unchanged; when endRecord is not above firstRecord the
/// output is record 0 alone. An older file of that name is replaced only once the new one is
/// complete: until then, and for good when the copy fails, it stays as it was.
///
/// Records go over in batches of 1, 2, 4, ... and then kRecordsPerBatch records, which the
/// system copies from file to file where it can.
///
/// Progress: 0 once record 0 is written; after each copied record the share done so far,
/// truncated (33, 66, 100 for three records), followed by HandlePendingEvents(), reported
/// for a batch's records once the batch is in the output; 0 again once the output is in
/// place. A failed copy leaves the progress where it got to: a record beyond the end fails
/// when the copy reaches it, after the records before it have been reported.
///
/// Throws IoError: "File not found" for a missing input (no output is made), "Invalid
/// filename" when the output's directory is missing, "File access denied", "Read beyond end of
/// file" for a record that is not wholly in the input, "Disk full" for a short write. Whatever
/// the observer throws passes through. Both files are closed on every path.
void CopyRecords(const std::string& inputPath, std::int32_t firstRecord, std::int32_t endRecord,
                 const std::string& outputPath, CopyObserver& observer);

} // namespace gac
