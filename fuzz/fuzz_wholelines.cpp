// Whole scan lines written from a file of any bytes: its headers are read, the kept lines'
// numbers, times and places decoded, and both headers rewritten. A written output holds the
// headers (512 + 4608 bytes, or 4608 without an archive header) and 4608 bytes a line, its
// counts are those of the lines written, and read back it gives the lines that were kept.
//
// The input: bytes 0-1 and 2-3 are the first line and the end (one past the last), unsigned;
// the rest is the file. Seeds that hold a file laid out as the archive delivers it reach the
// rewriting; others stop at the format check. A POD file's copy keeps its own records, the
// lines read back as kept, its header counting them and its names keeping their form.

#include "fuzz/fuzzcheck.h"
#include "fuzz/scratchfolder.h"
#include "gac/archivefields.h"
#include "gac/copyobserver.h"
#include "gac/fileformat.h"
#include "gac/ioerror.h"
#include "gac/klmheader.h"
#include "gac/podheader.h"
#include "gac/recordcopier.h"
#include "gac/wholelines.h"
#include "pass/linescan.h"
#include "tests/support/tempdir.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kPlanSize = 4;
constexpr std::size_t kLine = 4608;
constexpr const char* kOlderText = "an older output";

constexpr std::int64_t kFieldMost = 65'535;

std::span<const std::byte> Bytes(const std::string& text)
{
    return std::as_bytes(std::span(text.data(), text.size()));
}

bool SameLine(const gac::LineSummary& a, const gac::LineSummary& b)
{
    return a.scanLineNumber == b.scanLineNumber && a.time == b.time && a.nadir == b.nadir &&
           a.southbound == b.southbound && a.gapBefore == b.gapBefore;
}

/// Checks the counts that the output's headers give against the kept lines themselves.
void CheckCounts(const std::string& written, const gac::FileFormat& format,
                 const std::vector<gac::LineSummary>& kept)
{
    std::int64_t missing = 0;
    std::int64_t gaps = 0;
    for (std::size_t k = 1; k < kept.size(); ++k) {
        missing += std::max<std::int64_t>(
            std::int64_t{kept[k].scanLineNumber} - kept[k - 1].scanLineNumber - 1, 0);
        gaps += kept[k].gapBefore ? 1 : 0;
    }
    const auto lines = static_cast<std::int64_t>(kept.size());
    const gac::KlmHeader header =
        gac::ReadKlmHeader(Bytes(written).subspan(format.LineOffsetInRecord()));
    fuzz::Check(header.dataRecords == std::min(lines, kFieldMost), "data records counted");
    fuzz::Check(header.missingLines == std::min(missing, kFieldMost), "missing lines counted");
    fuzz::Check(header.dataGaps == std::min(gaps, kFieldMost), "data gaps counted");
    if (format.archiveHeader) {
        constexpr gac::TextField kRecordCount = gac::archivefield::kRecordCount;
        const std::string records = std::to_string(lines + 1);
        fuzz::Check(written.substr(kRecordCount.offset, kRecordCount.length) ==
                        std::string(kRecordCount.length - records.size(), '0') + records,
                    "archive header's records counted");
    }
}

class Quiet : public gac::CopyObserver
{
public:
    void SetProgress(int percent) override
    {
        fuzz::Check(percent >= 0 && percent <= 100, "progress within 0 to 100");
    }
    void HandlePendingEvents() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < kPlanSize) {
        return 0;
    }
    const std::int32_t first = data[0] << 8 | data[1];
    const std::int32_t end = data[2] << 8 | data[3];
    const std::string file(fuzz::AsText(data + kPlanSize, size - kPlanSize));

    fuzz::ClearScratchFolder();
    const std::string input = fuzz::ScratchFolder() + "in.gac";
    const std::string output = fuzz::ScratchFolder() + "out.gac";
    testsupport::WriteWholeFile(input, file);
    testsupport::WriteWholeFile(output, kOlderText);
    Quiet quiet;
    try {
        gac::CopyRecords(input, first, end, output, quiet, gac::OutputLayout::WholeLines);
    } catch (const gac::IoError& error) {
        fuzz::Check(error.Code() == gac::kReadBeyondEndOfFile, "only missing bytes fail");
        fuzz::Check(testsupport::ReadWholeFile(output) == kOlderText, "older output kept");
        return 0;
    } catch (const gac::WholeLinesUnsupported&) {
        fuzz::Check(testsupport::ReadWholeFile(output) == kOlderText, "older output kept");
        return 0;
    } catch (const std::invalid_argument&) {
        fuzz::Check(first < 1, "only line 0 is refused");
        return 0;
    }

    // The lines are the input's own, whole, behind headers as long as the input's.
    const std::string written = testsupport::ReadWholeFile(output);
    const gac::FileFormat format = gac::DetectFileFormat(input);
    if (format.format == gac::GacFormat::PodGac) {
        // A POD file's copy is made of its own records: the kept lines read back as they were.
        const std::vector<gac::LineSummary> lines = pass::CollectLines(input, format);
        const gac::FileFormat outputFormat = gac::DetectFileFormat(output);
        if (outputFormat.format != format.format ||
            outputFormat.pod.blocked != format.pod.blocked) {
            // A first line holding neither number nor time looks like a blocked file's unused
            // record: only then may the copy be told apart from its input.
            fuzz::Check(end > first && std::all_of(written.begin() + static_cast<std::ptrdiff_t>(
                                                                         format.pod.HeaderOffset() +
                                                                         gac::kPodRecordSize),
                                                   written.begin() + static_cast<std::ptrdiff_t>(
                                                                         format.pod.HeaderOffset() +
                                                                         gac::kPodRecordSize + 8),
                                                   [](char c) { return c == '\0'; }),
                        "POD copy told as its input");
            return 0;
        }
        const std::vector<gac::LineSummary> back = pass::CollectLines(output, outputFormat);
        const auto kept = static_cast<std::size_t>(std::max(end - first, 0));
        // A last line holding neither number nor time cannot be told from the record that
        // fills a blocked file's last block, in the input as in the output.
        fuzz::Check(back.size() == kept || back.size() + 1 == kept,
                    "as many POD lines read back as kept");
        for (std::size_t k = 0; k < back.size(); ++k) {
            const auto at = static_cast<std::size_t>(first - 1) + k;
            fuzz::Check(at >= lines.size() || SameLine(back[k], lines[at]),
                        "POD line read back as kept");
        }
        // The header counts the lines written; names keep NOAA's form and their encoding, as
        // only digits are written into them.
        fuzz::Check(outputFormat.podHeader.scanCount ==
                        std::min(static_cast<std::int64_t>(kept), kFieldMost),
                    "POD lines counted");
        fuzz::Check(!gac::HasDataSetNameForm(format.podHeader.dataSetName) ||
                        (gac::HasDataSetNameForm(outputFormat.podHeader.dataSetName) &&
                         outputFormat.podHeader.ebcdicName == format.podHeader.ebcdicName),
                    "POD header record's name keeps its form");
        const auto archiveName = [](const gac::FileFormat& pod) {
            return std::string_view(pod.pod.archiveHeader.text)
                .substr(gac::podarchive::kDataSetName, gac::podfield::kDataSetNameLength);
        };
        fuzz::Check(!format.pod.archiveHeader.present ||
                        (outputFormat.pod.archiveHeader.present &&
                         outputFormat.pod.archiveHeader.ebcdic == format.pod.archiveHeader.ebcdic &&
                         gac::HasDataSetNameForm(archiveName(format)) ==
                             gac::HasDataSetNameForm(archiveName(outputFormat))),
                    "POD archive header keeps its name's form");
        return 0;
    }
    const auto kept = static_cast<std::size_t>(std::max(end - first, 0));
    const std::size_t head = format.LineOffsetInRecord() + kLine;
    fuzz::Check(written.size() == head + kept * kLine, "headers and whole lines, nothing more");
    for (std::size_t k = 0; k < kept; ++k) {
        const std::size_t at =
            format.LineOffsetInRecord() + (static_cast<std::size_t>(first) + k) * kLine;
        fuzz::Check(written.compare(head + k * kLine, kLine, file, at, kLine) == 0, "line whole");
    }

    // Read back as any file is read, the output gives the kept lines, and its headers count them.
    const std::vector<gac::LineSummary> lines = pass::CollectLines(input, format);
    const gac::FileFormat outputFormat = gac::DetectFileFormat(output);
    fuzz::Check(outputFormat.format == format.format &&
                    outputFormat.archiveHeader == format.archiveHeader,
                "output's format told as the input's");
    const std::vector<gac::LineSummary> back = pass::CollectLines(output, outputFormat);
    fuzz::Check(back.size() == kept, "as many lines read back as kept");
    for (std::size_t k = 0; k < kept; ++k) {
        fuzz::Check(SameLine(back[k], lines[static_cast<std::size_t>(first - 1) + k]),
                    "line read back as kept");
    }
    CheckCounts(written, format, back);
    return 0;
}
