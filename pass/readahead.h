#pragma once

#include "gac/fileformat.h"
#include "gac/record.h"
#include "pass/linescan.h"

// Reading a file's lines on a thread of their own while the calling thread works on the
// lines read before them.

namespace pass {

/// As ScanLineBytes, with the reading done on another thread a few batches of lines ahead of
/// `sink`, which runs on the calling thread: for a sink that takes as long as the reading or
/// longer, the reading then costs no time. Stops between batches when options.stop is
/// requested, and returns false then, true otherwise. What the reading throws is thrown here
/// once the lines read before it have been handed on; what `sink` throws stops the reading
/// and is thrown on.
bool ScanLineBytesAhead(const gac::RecordFile& file, const gac::FileFormat& format,
                        const LineScanOptions& options, const LineBytesSink& sink);

} // namespace pass
