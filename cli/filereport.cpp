#include "cli/filereport.h"

#include "gac/continuity.h"
#include "gac/headerdetails.h"
#include "gac/ioerror.h"
#include "gac/osfile.h"
#include "gac/record.h"

namespace cli {
namespace {

void RequireHeaderRecord(std::int32_t recordCount)
{
    if (recordCount == 0) {
        throw gac::IoError(gac::kReadBeyondEndOfFile);
    }
}

void AddWarnings(const std::string& path, FileReport& report)
{
    const std::int64_t extra =
        gac::OsFile::OpenForReading(path).Size() - std::int64_t{report.records} * gac::kRecordSize;
    if (extra > 0) {
        report.warnings.push_back("the last " + std::to_string(extra) +
                                  " bytes are not a whole record and are left out");
    }
    if (report.records == 1) {
        report.warnings.emplace_back("no scan lines: the file holds no record after the header");
    }
}

} // namespace

std::int32_t CountGacRecords(const std::string& path)
{
    const std::int32_t recordCount = gac::CountRecords(path);
    RequireHeaderRecord(recordCount);
    return recordCount;
}

FileReport MakeFileReport(const std::string& path)
{
    FileReport report;
    report.file = path;
    try {
        gac::ShowFileDetails(path, report.details, report.records);
        RequireHeaderRecord(report.records);
        AddWarnings(path, report);
        if (report.records >= 2) {
            report.splitOffered =
                gac::IsSplitOffered(gac::ScanFirstPass(path, report.records), report.records);
        }
    } catch (const gac::IoError& error) {
        report.error = error.what();
        report.errorCode = error.Code();
    }
    return report;
}

} // namespace cli
