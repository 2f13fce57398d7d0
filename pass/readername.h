#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The data set name as Level 1b readers take it: they match the header record's name against
// a pattern, look for the pattern in the file's path when that fails, and refuse a file whose
// name then says neither GAC nor a satellite of NOAA-15 on.

namespace pass {

/// A data set name's length: "NSS.GHRR.NL.D04075.S1020.E1029.B1793030.GC".
inline constexpr std::size_t kReadersNameLength = 42;

/// Whether `text` begins with a name of the readers' pattern: three word characters (ASCII
/// letters, digits, underscore), '.', four, '.', two, any one character but a line feed, 'D'
/// and five digits, ".S" and four, ".E" and four, ".B" and seven, '.' and two word characters.
/// What follows the name does not matter. A byte outside ASCII fits nowhere: readers decode
/// the name first and drop such bytes, which leaves a 42-byte field too short to match.
bool StartsWithReadersName(std::string_view text) noexcept;

/// The first name of that pattern anywhere in `path`, folders included, as readers look for
/// one when the header record's does not match; nothing when there is none.
std::optional<std::string_view> FindReadersName(std::string_view path) noexcept;

/// The bytes of a header's data set name field as readers match them: the NULs that end it
/// dropped, and every byte outside ASCII, as readers decode the field ignoring what is not
/// UTF-8 (a multi-byte character would not match the pattern either).
std::string ReadersNameText(std::string_view field);

/// Whether readers of POD files take the first 122 bytes of `start` for an archive header:
/// its data set name (44 bytes from byte 30) decodes as ASCII to a name of their pattern, or
/// is 42 NULs and two spaces. An EBCDIC archive header is none to them.
bool ReadersTakePodArchiveHeader(std::string_view start) noexcept;

/// The pieces of a name that readers check, as they cut it at its dots.
struct ReadersNameParts
{
    std::string_view dataType;  ///< "GHRR" for GAC
    std::string_view satellite; ///< "NL", ...
};

/// Cuts `name` at its dots: the second piece is the data type, the third the satellite (empty
/// where the name has fewer pieces).
ReadersNameParts SplitReadersName(std::string_view name) noexcept;

} // namespace pass
