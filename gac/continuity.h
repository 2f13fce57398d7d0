#pragma once

#include <cstdint>
#include <string>

namespace gac {

/// The run of records from record 1 on whose scan-line numbers each exceed the one before by
/// exactly 1: records 1 to length.
struct FirstPass
{
    std::int32_t firstLine = 0; ///< the scan-line number of record 1, 0 to 65535
    std::int32_t length = 0;    ///< at least 1
};

/// Reads the scan-line numbers of `inputPath` from record 1 on until the numbering breaks (a
/// restart, a jump, a missing or a repeated line) or record recordCount is reached. Records
/// are read in batches of up to kRecordsPerBatch, never from record recordCount on (record 1
/// is always read), and no batch is read after the one that holds the break. Numbers do not
/// wrap: 65535 is never followed within a pass. Throws IoError; "Read beyond end of file"
/// when record 1, or a record before recordCount that the numbering reaches, is missing, so
/// for every file of fewer than 2 records.
FirstPass ScanFirstPass(const std::string& inputPath, std::int32_t recordCount);

/// Whether a split is worth offering: the first pass is longer than its first line number plus
/// two, and at least one record of `recordCount` follows it.
bool IsSplitOffered(const FirstPass& pass, std::int32_t recordCount) noexcept;

} // namespace gac
