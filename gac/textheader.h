#pragma once

#include "gac/archivefields.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace gac {

class RecordFile;

/// The longest text header kept; the rest of a longer first line is dropped.
inline constexpr std::size_t kMaxHeaderLength = 200;

/// Reads the text header of the file at `path`: its first line, up to a carriage return, a
/// Ctrl-Z or the end of the file, at most kMaxHeaderLength characters. A line feed is an
/// ordinary character. Throws IoError when the file cannot be opened or read.
std::string ReadTextHeader(const std::string& path);

/// The same from a file already open.
std::string ReadTextHeader(const RecordFile& file);

/// The field of `header`, exactly as it stands; short or empty where it reaches past the end
/// of the header.
std::string_view HeaderField(std::string_view header, TextField field);

} // namespace gac
