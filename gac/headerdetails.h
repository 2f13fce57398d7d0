#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gac {

class RecordFile;

/// Lines 1 to 25 of the details list for a text header: the data set name, then the labelled
/// fields, coded fields translated through their tables.
std::vector<std::string> HeaderDetailLines(std::string_view header);

struct FileFormat;

/// Lines 1 to 25 of the details list for a POD file, in the same places: what its archive
/// header holds (decoded from EBCDIC where it was so), the data set name taken from the header
/// record where there is no archive header or it is empty, the satellite its header record's
/// spacecraft id names. Lines its headers cannot answer (order year and day, processing site,
/// motion, the data's first and last places, data format, record size) keep their label alone.
std::vector<std::string> PodHeaderDetailLines(const FileFormat& format);

/// Line 26 of the details list: "No of records: " and the count.
std::string RecordCountLine(std::int32_t recordCount);

/// Lists the file at `path` into `details` (a POD file's as PodHeaderDetailLines does) and
/// counts its records (gac::CountFileRecords) into `recordCount`.
/// When the header cannot be read nothing changes; when the count fails, `details` holds
/// lines 1 to 25 of the new file and `recordCount` its old value. Throws IoError.
void ShowFileDetails(const std::string& path, std::vector<std::string>& details,
                     std::int32_t& recordCount);

/// The same from a file already open.
void ShowFileDetails(const RecordFile& file, std::vector<std::string>& details,
                     std::int32_t& recordCount);

} // namespace gac
