#pragma once

#include "cli/commands.h"
#include "cli/console.h"
#include "cli/linerange.h"
#include "gac/record.h"
#include "gac/recordcopier.h"
#include "gac/wholelines.h"

#include <string>

namespace cli {

/// Writes record 0 and records lines.start to lines.end - 1 of `input`, the file at `file`, as the
/// window's OK writes them, named <name>-START-END-crop.gac in output.dir (beside the input when
/// empty; made when missing), with a progress bar on the console, laid out as output.layout says;
/// returns the output's path. Throws IoError (gac::OutputError for the output), and
/// WholeLinesUnsupported for whole lines of a file that cannot have them. Given `chosen` (whole
/// lines that leave some out, see pass::ChooseUsableLines), writes those lines alone under the
/// same name.
std::string WriteCrop(const gac::RecordFile& input, const std::string& file, const LineRange& lines,
                      const OutputOptions& output, const Console& console,
                      const gac::ChosenLines* chosen = nullptr);

/// Says that no line of `range` would be kept, the lines judged bad left out.
std::string NothingKeptText(const gac::LineRun& range);

/// The path WriteCrop writes for `file` and `lines`. Touches nothing.
std::string CropPath(const std::string& file, const LineRange& lines, const OutputOptions& output);

} // namespace cli
