#include "pass/filereport.h"

#include "gac/fileformat.h"
#include "gac/headerdetails.h"
#include "gac/ioerror.h"
#include "gac/record.h"
#include "pass/continuity.h"
#include "pass/linescan.h"
#include "pass/splitnote.h"

#include <utility>

namespace pass {
namespace {

void RequireHeaderRecord(std::int32_t recordCount)
{
    if (recordCount == 0) {
        throw gac::IoError(gac::kReadBeyondEndOfFile);
    }
}

void AddWarnings(const gac::RecordFile& input, const gac::FileFormat& format, FileReport& report)
{
    const bool pod = format.format == gac::GacFormat::PodGac;
    const std::int64_t recordsEnd =
        pod ? format.LineBase() + std::int64_t{report.records} * format.LineSize()
            : std::int64_t{report.records} * gac::kRecordSize;
    const std::int64_t extra = input.Size() - recordsEnd;
    // Behind an archive header the last scan line ends that header's length past the last
    // whole record, and a blocked POD file of an odd number of lines ends with an unused
    // record: the archive's own layouts, not worth a warning on every file.
    const bool archiveLayout =
        pod ? format.pod.blocked && extra == format.LineSize()
            : format.archiveHeader && extra == static_cast<std::int64_t>(gac::kArchiveHeaderSize);
    if (extra > 0 && !archiveLayout) {
        report.warnings.push_back("the last " + std::to_string(extra) +
                                  " bytes are not a whole record and are left out");
    }
    if (report.records == 1) {
        report.warnings.emplace_back("no scan lines: the file holds no record after the header");
    }
}

/// The decoded lines' part in the continuity check: its first pass, and whether the numbers it
/// follows are those the lines were decoded with.
struct DecodedFirstPass
{
    FirstPass firstPass;
    bool fromLineNumbers = false;
};

/// Decodes and judges every scan line for the passes, breaks and quality, and follows the
/// numbers the continuity check reads in the same pass, so the file is read once: a POD file's
/// lines' own numbers; in a KLM file the two bytes 512 into each record, which are the lines'
/// numbers behind an archive header and other bytes of the lines without one.
DecodedFirstPass DecodeLines(const gac::RecordFile& input, const gac::FileFormat& format,
                             const LineWatch& watch, FileReport& report)
{
    LineJudge judge(format.QualityVersion());
    FirstPassFinder firstPass;
    const bool pod = format.format == gac::GacFormat::PodGac;
    const LineSink see = [&](const gac::LineSummary& line, std::span<const std::uint16_t>) {
        const LineQuality quality = judge.Judge(line);
        report.quality.Add(quality);
        if (pod) {
            firstPass.Add(line.scanLineNumber);
        }
        if (watch.see) {
            watch.see(line, quality);
        }
    };
    if (pod) {
        ScanLines(input, format, {.digests = watch.digests}, see);
    } else {
        LineHandler handler(format, 0, see, watch.digests);
        ScanRecords(input, {}, [&](gac::RecordView record, std::int32_t line) {
            firstPass.Add(gac::ScanLineNumber(record));
            handler.Hand(record, line);
        });
    }
    report.passes = judge.Passes();
    report.decoded = true;
    return {firstPass.Result(), pod || format.LineOffsetInRecord() == gac::kArchiveHeaderSize};
}

} // namespace

std::optional<gac::UtcTime> FileReport::FirstTime() const
{
    if (passes.passes.empty()) {
        return std::nullopt;
    }
    return passes.passes.front().firstTime;
}

std::optional<gac::UtcTime> FileReport::LastTime() const
{
    if (passes.passes.empty()) {
        return std::nullopt;
    }
    return passes.passes.back().lastTime;
}

std::int32_t CountGacRecords(const gac::RecordFile& input)
{
    const std::int32_t recordCount = gac::CountFileRecords(input, gac::DetectFileFormat(input));
    RequireHeaderRecord(recordCount);
    return recordCount;
}

std::string WhyNotDecoded(const gac::FileFormat& format)
{
    if (format.format == gac::GacFormat::Unknown) {
        return format.noPicture;
    }
    if (format.noPicture == gac::nopicture::kEightOrSixteenBit) {
        return format.noPicture;
    }
    return {};
}

FileReport MakeFileReport(const std::string& path, const LineWatch& watch)
{
    FileReport report;
    report.file = path;
    try {
        const gac::RecordFile input(path);
        gac::ShowFileDetails(input, report.details, report.records);
        RequireHeaderRecord(report.records);
        const gac::FileFormat format = gac::DetectFileFormat(input);
        report.format = gac::FormatName(format.format);
        report.fileFormat = format;
        report.satellite = format.satellite;
        AddWarnings(input, format, report);
        if (report.records < 2) {
            return report;
        }
        const std::string notDecoded = WhyNotDecoded(format);
        std::optional<FirstPass> firstPass;
        if (notDecoded.empty()) {
            if (!format.CanDraw()) {
                report.warnings.push_back(format.noPicture);
            }
            const DecodedFirstPass decoded = DecodeLines(input, format, watch, report);
            firstPass = decoded.firstPass;
            // Where the decoded numbers are the ones the check reads, say where a gap splits.
            if (std::string note =
                    decoded.fromLineNumbers
                        ? SplitAtGapNote(report.passes, firstPass->firstLine, report.records)
                        : std::string();
                !note.empty()) {
                report.warnings.push_back(std::move(note));
            }
        } else {
            report.warnings.push_back("scan lines not decoded: " + notDecoded);
            firstPass = ScanFirstPass(input, report.records);
        }
        report.splitOffered = IsSplitOffered(*firstPass, report.records);
    } catch (const gac::IoError& error) {
        report.error = error.what();
        report.errorCode = error.Code();
    }
    return report;
}

} // namespace pass
