#include "pass/filecheck.h"

#include "gac/archivefields.h"
#include "gac/ioerror.h"
#include "gac/record.h"
#include "gac/satellites.h"
#include "gac/textheader.h"
#include "gac/wholelines.h"
#include "pass/linescan.h"
#include "pass/readername.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace pass {
namespace {

constexpr std::string_view kLevel1b = "NOAA Level 1b";
// The sensor data word size, "10", or "08" and "16" for the files readers cannot unpack.
constexpr gac::TextField kArchiveWordSize{117, 2};
constexpr std::int64_t kRecordSize = gac::kRecordSize;
constexpr std::int32_t kMinutesPerDay = 24 * 60;
/// Where a data set name of NOAA's form holds its satellite's two letters: "NSS.GHRR.NL.".
constexpr std::size_t kNameSatelliteAt = 9;
constexpr std::size_t kNameSatelliteLength = 2;

/// The bytes of `field` in the file's start as text; short or empty past its end.
std::string_view Text(std::span<const std::byte> start, gac::TextField field)
{
    const std::string_view all(reinterpret_cast<const char*>(start.data()), start.size());
    return gac::HeaderField(all, field);
}

std::string Quoted(std::string_view text)
{
    // Appended to rather than joined with '+': GCC 12 warns of an overlap at -O3 that it cannot
    // rule out in a string made from a literal and a temporary.
    std::string quoted(1, '"');
    quoted.append(text).push_back('"');
    return quoted;
}

std::string Number(std::int64_t value)
{
    return std::to_string(value);
}

std::string Lines(std::int64_t count)
{
    return Number(count) + (count == 1 ? " line" : " lines");
}

std::int64_t Ms(const gac::UtcTime& time)
{
    return gac::MillisecondsSinceEpoch(time);
}

std::string At(const NumberedLine& line)
{
    return "line " + Number(line.line) + ", numbered " + Number(line.number) + ", at " +
           gac::IsoTimeText(gac::TimeFromMilliseconds(line.ms));
}

/// Where readers look for the header record: behind the archive header only when its data
/// format says "NOAA Level 1b".
std::size_t ReadersHeaderOffset(std::span<const std::byte> start)
{
    return Text(start, gac::archivefield::kDataFormat).starts_with(kLevel1b)
               ? gac::kArchiveHeaderSize
               : 0;
}

/// Satellite codes whose files readers of the KLM format take.
bool IsReadersKlmCode(std::string_view code)
{
    constexpr std::array<std::string_view, 8> kCodes{"NK", "NL", "NM", "NN",
                                                     "NP", "M1", "M2", "M3"};
    return std::ranges::find(kCodes, code) != kCodes.end();
}

/// Satellite codes whose files readers of the POD format take.
bool IsReadersPodCode(std::string_view code)
{
    constexpr std::array<std::string_view, 11> kCodes{"TN", "NA", "NB", "NC", "ND", "NE",
                                                      "NF", "NG", "NH", "NI", "NJ"};
    return std::ranges::find(kCodes, code) != kCodes.end();
}

/// Minutes of the day that a data set name's "hhmm" at `offset` gives; nothing when they are
/// not digits.
std::optional<std::int32_t> NameMinutes(std::string_view name, std::size_t offset)
{
    std::int32_t hhmm = 0;
    const std::string_view digits = name.substr(offset, gac::datasetname::kHourMinuteLength);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), hhmm);
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return hhmm / 100 * 60 + hhmm % 100;
}

/// Whether two minutes of the day are at most one apart, across midnight too.
bool WithinAMinute(std::int32_t a, std::int32_t b)
{
    const std::int32_t apart = std::abs(a - b) % kMinutesPerDay;
    return std::min(apart, kMinutesPerDay - apart) <= 1;
}

std::string NameTimesOf(const gac::UtcTime& first, const gac::UtcTime& last)
{
    char text[64];
    std::snprintf(text, sizeof text, "D%02d%03d.S%02d%02d.E%02d%02d", first.year % 100,
                  first.dayOfYear, first.msOfDay / 3'600'000, first.msOfDay / 60'000 % 60,
                  last.msOfDay / 3'600'000, last.msOfDay / 60'000 % 60);
    return text;
}

} // namespace

std::string_view SeverityName(Severity severity) noexcept
{
    switch (severity) {
    case Severity::Note:
        return "note";
    case Severity::Warning:
        return "warning";
    case Severity::Error:
        break;
    }
    return "error";
}

FileCheck::FileCheck(std::string path, std::int64_t size, std::span<const std::byte> start,
                     std::int32_t podLines)
    : m_path(std::move(path)), m_format(gac::DetectFormat(start))
{
    const auto add = [this](CheckCode code, std::string text) {
        m_headerFindings.push_back({code, std::move(text)});
    };
    if (m_format.format == gac::GacFormat::Unknown) {
        add(checkcode::kNotGac, "readers take no such file: " + m_format.noPicture);
        return;
    }
    if (m_format.format == gac::GacFormat::PodGac) {
        m_pod = true;
        CheckPod(size, start, podLines);
        return;
    }
    m_readable = true;
    m_headerStart = m_format.header.start;
    m_headerEnd = m_format.header.end;
    m_headerName = m_format.header.dataSetName;
    if (const std::optional<gac::Satellite> bySpacecraft =
            gac::SatelliteByKlmId(m_format.header.spacecraftId)) {
        m_spacecraft = std::string(bySpacecraft->name);
    }
    const auto readersOffset = static_cast<std::int64_t>(ReadersHeaderOffset(start));
    if (m_format.archiveHeader && readersOffset == 0) {
        add(checkcode::kArchiveHeaderUnmarked,
            "the archive header's data format is not \"NOAA Level 1b\": readers take it for "
            "the start of the header record and read every record 512 bytes early");
    }
    const std::int64_t afterHeader = size - readersOffset - kRecordSize;
    m_readersLines =
        static_cast<std::int32_t>(std::max<std::int64_t>(afterHeader, 0) / kRecordSize);
    CheckKlmHeaders(start);
    CheckDataSetNames(start);
    CheckCounts(start);
    CheckRecordsAfterHeader(afterHeader, kRecordSize, m_readersLines, m_readersLines);
}

void FileCheck::CheckPod(std::int64_t size, std::span<const std::byte> start, std::int32_t lines)
{
    const auto add = [this](CheckCode code, std::string text) {
        m_headerFindings.push_back({code, std::move(text)});
    };
    const gac::PodHeader& header = m_format.podHeader;
    m_headerStart = header.start;
    m_headerEnd = header.end;
    m_headerName = header.dataSetName;
    if (const std::optional<std::string_view> name =
            gac::PodSatelliteName(header.spacecraftId, header.start)) {
        m_spacecraft = std::string(*name);
    }
    const gac::PodArchiveHeader& archive = m_format.pod.archiveHeader;
    const std::string_view all(reinterpret_cast<const char*>(start.data()), start.size());
    if (archive.present != ReadersTakePodArchiveHeader(all)) {
        add(checkcode::kArchiveHeaderUnread,
            archive.present
                ? std::string(archive.ebcdic ? "the archive header is in EBCDIC"
                                             : "the archive header's data set name is neither "
                                               "of the readers' pattern nor 42 NULs and two "
                                               "spaces") +
                      ": readers do not take it for one, read its 122 bytes as the start of the "
                      "header record and every record 122 bytes early"
                : std::string("the first 122 bytes look to readers like an archive header: they "
                              "read the header record and every record 122 bytes late"));
        return;
    }
    m_readable = true;
    constexpr auto kPodRecord = static_cast<std::int64_t>(gac::kPodRecordSize);
    const auto headerAt = static_cast<std::int64_t>(m_format.pod.HeaderOffset());
    const std::int64_t afterHeader = size - headerAt - kPodRecord;
    // Readers take every whole record after the header record for a scan line.
    const auto records =
        static_cast<std::int32_t>(std::max<std::int64_t>(afterHeader, 0) / kPodRecord);
    m_readersLines = lines;
    m_unusedFirst = m_format.pod.blocked && records > 0;
    m_unusedLast = m_format.pod.blocked && records > lines + 1;
    CheckPodHeaders(start);
    if (header.scanCount != lines) {
        add(checkcode::kRecordCount, "the header record counts " + Lines(header.scanCount) +
                                         ", but the file holds " + Lines(lines) +
                                         ": readers warn of an unexpected number of scan lines");
    }
    if (m_unusedFirst) {
        const bool two = m_unusedLast;
        add(checkcode::kBlockedRecords,
            "the records are blocked two to 6440 bytes: readers take the scan lines to follow "
            "the header record, so they read the unused record" +
                std::string(two ? "s after the header record and at the end" : " after it") +
                " as " + (two ? "lines" : "a line") +
                (records != header.scanCount ? ", warn that they find " + Lines(records) +
                                                   " where the header record "
                                                   "counts " +
                                                   Number(header.scanCount) + ","
                                             : std::string()) +
                " and drop " + (two ? "them" : "it") + " for the number 0");
    }
    CheckRecordsAfterHeader(afterHeader, kPodRecord, records, lines);
}

void FileCheck::CheckRecordsAfterHeader(std::int64_t afterHeader, std::int64_t recordSize,
                                        std::int32_t records, std::int32_t lines)
{
    if (const std::int64_t trailing = afterHeader - std::int64_t{records} * recordSize;
        afterHeader > 0 && trailing > 0) {
        m_headerFindings.push_back(
            {checkcode::kTrailingPiece, "the last " + Number(trailing) +
                                            " bytes are not a whole scan line: readers leave them "
                                            "out"});
    }
    if (lines == 0) {
        m_headerFindings.push_back(
            {checkcode::kNoScanLines,
             "no scan line follows the header record: readers have nothing to read"});
    }
}

void FileCheck::CheckPodHeaders(std::span<const std::byte> start)
{
    const gac::PodArchiveHeader& archive = m_format.pod.archiveHeader;
    if (m_format.noPicture == gac::nopicture::kEightOrSixteenBit) {
        m_headerFindings.push_back(
            {checkcode::kNot10Bit,
             "the archive header gives " +
                 std::string(std::string_view(archive.text).substr(gac::podarchive::kWordSize, 2)) +
                 "-bit data words, but readers unpack GAC counts as 10-bit: its scan lines are "
                 "not checked"});
    }
    if (!m_spacecraft) {
        m_headerFindings.push_back(
            {checkcode::kUnknownSpacecraft,
             "the header record's spacecraft id " + Number(m_format.podHeader.spacecraftId) +
                 " names no satellite of TIROS-N to NOAA-14: readers fail on it"});
    }
    // Readers take the name as 44 bytes.
    constexpr std::size_t kReadersPodNameLength = 44;
    CheckReadersName(
        ReadersNameText(Text(start, {m_format.pod.HeaderOffset() + gac::podfield::kDataSetName,
                                     kReadersPodNameLength})),
        true);
    CheckNameSatellites(archive.present ? std::string_view(archive.text)
                                              .substr(gac::podarchive::kDataSetName,
                                                      gac::podfield::kDataSetNameLength)
                                        : std::string_view());
}

void FileCheck::CheckKlmHeaders(std::span<const std::byte> start)
{
    const gac::KlmHeader& header = m_format.header;
    if (m_format.noPicture == gac::nopicture::kEightOrSixteenBit) {
        m_headerFindings.push_back(
            {checkcode::kNot10Bit,
             "the archive header gives " + std::string(Text(start, kArchiveWordSize)) +
                 "-bit data words, but readers unpack GAC counts as 10-bit: its scan lines "
                 "are not checked"});
    }
    if (header.formatVersion < kFirstFormatVersion || header.formatVersion > kLastFormatVersion) {
        m_headerFindings.push_back(
            {checkcode::kUnknownFormatVersion,
             "the header record's format version " + Number(header.formatVersion) +
                 " is none of 1 to 5: readers lay the file out as the nearest version they "
                 "know, and quality bits may mean something else"});
    }
    if (!gac::SatelliteByKlmId(header.spacecraftId)) {
        m_headerFindings.push_back({checkcode::kUnknownSpacecraft,
                                    "the header record's spacecraft id " +
                                        Number(header.spacecraftId) +
                                        " names no satellite of NOAA-15 on: readers fail on it"});
    }
}

void FileCheck::CheckDataSetNames(std::span<const std::byte> start)
{
    std::string_view headerName =
        Text(start, {ReadersHeaderOffset(start) + gac::klmfield::kDataSetName,
                     gac::klmfield::kDataSetNameLength});
    // Readers drop the NULs that end a short name.
    headerName = headerName.substr(0, headerName.find_last_not_of('\0') + 1);
    CheckReadersName(headerName, false);
    CheckNameSatellites(m_format.archiveHeader ? Text(start, gac::archivefield::kDataSetName)
                                               : std::string_view());
}

void FileCheck::CheckReadersName(std::string_view headerName, bool pod)
{
    const auto add = [this](CheckCode code, std::string text) {
        m_headerFindings.push_back({code, std::move(text)});
    };
    std::optional<std::string_view> readersName;
    if (StartsWithReadersName(headerName)) {
        readersName = headerName;
    } else if ((readersName = FindReadersName(m_path))) {
        add(checkcode::kNameFromFileName,
            "the header record's data set name " + Quoted(headerName) +
                " is not of the form readers match: they take " + Quoted(*readersName) +
                " from the file's path instead");
    } else {
        add(checkcode::kNameUnreadable,
            "the header record's data set name " + Quoted(headerName) +
                " is not of the form readers match, nor does the file's path hold one: "
                "readers refuse the file");
    }
    if (readersName) {
        const ReadersNameParts parts = SplitReadersName(*readersName);
        if (parts.dataType != "GHRR") {
            add(checkcode::kNameRefused, "the data set name " + Quoted(*readersName) +
                                             " gives the data type " + Quoted(parts.dataType) +
                                             ", not GAC's \"GHRR\": readers refuse the file");
        } else if (pod ? !IsReadersPodCode(parts.satellite) : !IsReadersKlmCode(parts.satellite)) {
            add(checkcode::kNameRefused,
                "the data set name " + Quoted(*readersName) + " names the satellite " +
                    Quoted(parts.satellite) + ", none that readers take for " +
                    (pod ? "TIROS-N to NOAA-14" : "NOAA-15 on") + ": readers refuse the file");
        }
    }
}

void FileCheck::CheckNameSatellites(std::string_view archiveName)
{
    const auto checkSatellite = [&](std::string_view where, std::string_view name) {
        const std::string_view code = name.substr(kNameSatelliteAt, kNameSatelliteLength);
        const std::optional<gac::Satellite> named = gac::SatelliteByCode(code);
        if (m_spacecraft && (!named || named->name != *m_spacecraft)) {
            m_headerFindings.push_back(
                {checkcode::kNameSatellite,
                 std::string(where) + "'s data set name " + Quoted(name) + " names " +
                     (named ? std::string(named->name) : Quoted(code)) +
                     ", but the header record's spacecraft id " + *m_spacecraft});
        }
    };
    checkSatellite("the header record", m_headerName);
    if (!m_format.archiveHeader && !m_format.pod.archiveHeader.present) {
        return;
    }
    if (gac::HasDataSetNameForm(archiveName)) {
        m_archiveName = archiveName;
        checkSatellite("the archive header", archiveName);
    } else if (!m_pod || archiveName.find_first_not_of('\0') != std::string_view::npos) {
        // An empty name (NULs) is the POD archive header's own form of none.
        m_headerFindings.push_back(
            {checkcode::kArchiveNameForm, "the archive header's data set name " +
                                              Quoted(archiveName) + " is not of NOAA's form"});
    }
}

void FileCheck::CheckCounts(std::span<const std::byte> start)
{
    const gac::KlmHeader& header = m_format.header;
    if (header.dataRecords != m_readersLines) {
        m_headerFindings.push_back({checkcode::kRecordCount,
                                    "the header record counts " + Number(header.dataRecords) +
                                        " data records, but readers find " + Lines(m_readersLines) +
                                        ": they warn of an unexpected number of scan lines"});
    }
    if (!m_format.archiveHeader) {
        return;
    }
    const std::string_view field = Text(start, gac::archivefield::kRecordCount);
    std::int64_t count = -1;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), count);
    if (error != std::errc{} || end != field.data() + field.size() ||
        count != std::int64_t{m_readersLines} + 1) {
        m_headerFindings.push_back({checkcode::kArchiveRecordCount,
                                    "the archive header counts " + Quoted(field) +
                                        " records, but the file holds the header record and " +
                                        Lines(m_readersLines)});
    }
}

bool FileCheck::WantsLines() const
{
    return m_readable && m_format.noPicture != gac::nopicture::kEightOrSixteenBit &&
           m_readersLines > 0;
}

void FileCheck::Add(const gac::LineSummary& line)
{
    if (line.line > m_readersLines) {
        return;
    }
    // POD lines carry their number signed. Readers of either format blank a line by three bits
    // of its quality indicator word alone (a POD line's carried to the KLM bits of the same
    // meaning): do not use (31), insufficient calibration (28), no earth location (27). Its
    // scan-line quality codes and the channels' calibration flags play no part.
    constexpr std::uint32_t kReadersMask = 1U << 31U | 1U << 28U | 1U << 27U;
    const NumberedLine numbered{line.line,
                                m_pod ? std::int32_t{static_cast<std::int16_t>(line.scanLineNumber)}
                                      : std::int32_t{line.scanLineNumber},
                                Ms(line.time), (line.qualityIndicators & kReadersMask) != 0};
    m_lines.push_back(numbered);
    if (!m_first) {
        m_first = line;
    }
    m_last = line;
    if (gac::IsValidTime(m_headerStart) && gac::IsValidTime(m_headerEnd) &&
        (numbered.ms < Ms(m_headerStart) || numbered.ms > Ms(m_headerEnd))) {
        m_outside.Add(numbered);
    }
}

std::vector<Finding> FileCheck::Findings() const
{
    std::vector<Finding> findings = m_headerFindings;
    if (m_first) {
        AddHeaderTimeFindings(findings);
        AddNameTimeFindings(findings);
        AddRepairFindings(findings);
    }
    return findings;
}

void FileCheck::AddHeaderTimeFindings(std::vector<Finding>& findings) const
{
    const auto add = [&findings](CheckCode code, std::string text) {
        findings.push_back({code, std::move(text)});
    };
    const auto compare = [&](CheckCode code, std::string_view which, const gac::UtcTime& stated,
                             const gac::LineSummary& line) {
        if (!gac::IsValidTime(stated) ||
            std::llabs(Ms(stated) - Ms(line.time)) > kHeaderTimeSlackMs) {
            add(code, "the header record's " + std::string(which) + ", " +
                          (gac::IsValidTime(stated) ? gac::IsoTimeText(stated)
                                                    : std::string("not a real time")) +
                          ", is not the time of line " + Number(line.line) + ", " +
                          gac::IsoTimeText(line.time));
        }
    };
    if (!gac::IsValidTime(m_headerStart)) {
        add(checkcode::kHeaderStartInvalid,
            "the header record's start is not a real time: readers cannot anchor their repair "
            "of line times on it");
    } else {
        compare(checkcode::kHeaderStart, "start", m_headerStart, *m_first);
    }
    compare(checkcode::kHeaderEnd, "end", m_headerEnd, *m_last);
    if (m_outside.count > 0) {
        add(checkcode::kOutsideHeaderTimes,
            Lines(m_outside.count) + (m_outside.count == 1 ? " lies" : " lie") +
                " outside the header record's span, " + gac::IsoTimeText(m_headerStart) + " to " +
                gac::IsoTimeText(m_headerEnd) + ": the first is " + At(m_outside.first));
    }
}

void FileCheck::AddNameTimeFindings(std::vector<Finding>& findings) const
{
    const auto add = [&findings](CheckCode code, std::string text) {
        findings.push_back({code, std::move(text)});
    };
    const std::string expected = NameTimesOf(m_first->time, m_last->time);
    const auto checkTimes = [&](std::string_view where, std::string_view name) {
        using namespace gac::datasetname;
        const std::optional<std::int32_t> start = NameMinutes(name, kStart);
        const std::optional<std::int32_t> end = NameMinutes(name, kEnd);
        const bool agrees = name.substr(kDay, kDayLength) == expected.substr(1, kDayLength) &&
                            start && end && WithinAMinute(*start, m_first->time.msOfDay / 60'000) &&
                            WithinAMinute(*end, m_last->time.msOfDay / 60'000);
        if (!agrees) {
            add(checkcode::kNameTimes, std::string(where) + "'s data set name says " +
                                           Quoted(name.substr(kDay - 1, expected.size())) +
                                           ", its lines " + Quoted(expected));
        }
    };
    checkTimes("the header record", m_headerName);
    if (!m_archiveName.empty()) {
        checkTimes("the archive header", m_archiveName);
    }
}

void FileCheck::AddRepairFindings(std::vector<Finding>& findings) const
{
    const auto add = [&findings](CheckCode code, std::string text) {
        findings.push_back({code, std::move(text)});
    };
    std::vector<NumberedLine> lines;
    // Readers of a blocked POD file take its unused records for lines numbered 0.
    const NumberedLine unused{};
    if (m_unusedFirst) {
        lines.push_back(unused);
    }
    lines.insert(lines.end(), m_lines.begin(), m_lines.end());
    if (m_unusedLast) {
        lines.push_back(unused);
    }
    const ReadersRepair repair = FollowReadersRepair(std::move(lines), Ms(m_headerStart),
                                                     m_pod ? Numbering::Pod : Numbering::Klm);
    if (repair.tooHigh.count > 0) {
        add(checkcode::kNumberTooHigh, Lines(repair.tooHigh.count) +
                                           " numbered 15000 or above, which readers drop: the "
                                           "first is " +
                                           At(repair.tooHigh.first));
    }
    if (repair.negative.count > 0) {
        add(checkcode::kNumberNegative, Lines(repair.negative.count) +
                                            " numbered below 0, which readers drop: the first is " +
                                            At(repair.negative.first));
    }
    if (repair.astray.count > 0) {
        add(checkcode::kNumberAstray,
            Lines(repair.astray.count) +
                " numbered far off the run of the others, which readers drop: the first is " +
                At(repair.astray.first));
    }
    if (repair.beforeLowest.count > 0) {
        add(repair.rotated ? checkcode::kRotated : checkcode::kBeforeLowest,
            Lines(repair.beforeLowest.count) +
                (repair.rotated ? " stand ahead of the lowest-numbered line, and the first "
                                  "line's number follows the last one's: readers of POD files "
                                  "move them behind the others; the first is "
                                : " stand ahead of the lowest-numbered line, which readers of "
                                  "POD files drop: the first is ") +
                At(repair.beforeLowest.first));
    }
    if (repair.zero.count > 0) {
        add(checkcode::kNumberZero, Lines(repair.zero.count) +
                                        " numbered 0, which readers of POD files drop: the "
                                        "first is " +
                                        At(repair.zero.first));
    }
    if (repair.backwards) {
        const auto& [before, after] = *repair.backwards;
        const std::string where = "the numbering runs backwards at line " + Number(after.line) +
                                  " (" + Number(after.number) + " after " + Number(before.number) +
                                  ") among the lines readers keep: ";
        add(checkcode::kNumberingBackwards,
            where + (m_pod ? "readers give up repairing line times by their numbers (here " +
                                 Lines(repair.retimed.count) +
                                 " re-timed for a jump from the line before)"
                           : "readers that check the numbering give up repairing line times, "
                             "the others time lines by their numbers (here " +
                                 Lines(repair.retimed.count) + " re-timed)"));
    } else if (repair.retimed.count > 0) {
        add(checkcode::kTimesReplaced,
            "readers replace the times of " + Lines(repair.retimed.count) +
                ", more than 10 s from where their numbers place them: the first is " +
                At(repair.retimed.first));
    }
    if (!repair.anchored && !(m_pod && repair.backwards) && repair.kept > 0 &&
        gac::IsValidTime(m_headerStart)) {
        add(checkcode::kHeaderStartFar,
            "fewer than 1% of the lines start, as their numbers place them, within 6 minutes "
            "of the header record's start, " +
                gac::IsoTimeText(m_headerStart) + ": readers give up repairing line times");
    }
    if (repair.kept > 0 && repair.masked.count == repair.kept) {
        add(checkcode::kAllMasked,
            "every line readers keep carries the fatal, insufficient-calibration or "
            "no-earth-location bit: readers blank them all and make nothing of the file");
    } else if (repair.masked.count > 0) {
        add(checkcode::kMasked,
            Lines(repair.masked.count) + (repair.masked.count == 1 ? " carries" : " carry") +
                " the fatal, insufficient-calibration or no-earth-location bit: readers blank " +
                (repair.masked.count == 1 ? "its" : "their") + " values and places; the first is " +
                At(repair.masked.first));
    }
}

std::vector<Finding> CheckFile(const std::string& path)
{
    const gac::RecordFile input(path);
    std::vector<std::byte> start(gac::kDetectionBytes);
    start.resize(input.ReadAt(0, start));
    // Records are whole in the file's own size: 4608 bytes, or 3220 in a POD file.
    const gac::FileFormat format = gac::DetectFormat(start);
    const bool pod = format.format == gac::GacFormat::PodGac;
    if (gac::CountFileRecords(input, format) == 0) {
        throw gac::IoError(gac::kReadBeyondEndOfFile);
    }
    FileCheck check(path, input.Size(), start, pod ? gac::CountLines(input, format) : 0);
    if (check.WantsLines()) {
        ScanLines(input, check.Format(), {},
                  [&check](const gac::LineSummary& line, std::span<const std::uint16_t>) {
                      check.Add(line);
                  });
    }
    return check.Findings();
}

} // namespace pass
