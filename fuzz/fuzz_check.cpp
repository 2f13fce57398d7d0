// Whether Level 1b readers take a file of any bytes: the check reads its headers and lines as
// readers would. Every finding carries a known code with its own severity and a sentence; a
// code comes once, but for the two that name the header a data set name stands in (archive
// header, header record); some lines blanked and every line blanked exclude each other; a file
// that is not GAC gets one finding alone; a file without one whole record in its format's own
// size (4608 bytes, or a POD header record's 3220 behind its archive header) is refused as
// every command refuses it.

#include "fuzz/fuzzcheck.h"
#include "fuzz/scratchfolder.h"
#include "gac/fileformat.h"
#include "gac/ioerror.h"
#include "gac/podheader.h"
#include "gac/record.h"
#include "pass/filecheck.h"
#include "tests/support/tempdir.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

bool MayComeTwice(const pass::CheckCode& code)
{
    return code == pass::checkcode::kNameSatellite || code == pass::checkcode::kNameTimes;
}

void CheckFindings(const std::vector<pass::Finding>& findings)
{
    for (const pass::Finding& finding : findings) {
        fuzz::Check(std::ranges::find(pass::checkcode::kAll, finding.code) !=
                        pass::checkcode::kAll.end(),
                    "a known code with its severity");
        fuzz::Check(!finding.text.empty(), "a sentence");
        const auto times = std::ranges::count_if(
            findings, [&](const pass::Finding& other) { return other.code == finding.code; });
        fuzz::Check(times == 1 || (times == 2 && MayComeTwice(finding.code)), "codes once");
        fuzz::Check(finding.code != pass::checkcode::kPreKlm, "POD files are checked");
        if (finding.code == pass::checkcode::kMasked) {
            fuzz::Check(std::ranges::none_of(findings,
                                             [](const pass::Finding& other) {
                                                 return other.code == pass::checkcode::kAllMasked;
                                             }),
                        "some lines blanked or all, not both");
        }
        if (finding.code == pass::checkcode::kNotGac) {
            fuzz::Check(findings.size() == 1, "another kind of file: one finding alone");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::ClearScratchFolder();
    // Readers look in the path for a data set name where the header's does not match.
    const std::string path = fuzz::ScratchFolder() + "NSS.GHRR.NL.D04075.S1020.E1024.B1793067.GC";
    testsupport::WriteWholeFile(path, std::string(fuzz::AsText(data, size)));
    const gac::FileFormat format =
        gac::DetectFormat(std::as_bytes(std::span(data, std::min(size, gac::kDetectionBytes))));
    const std::size_t wholeRecord = format.format == gac::GacFormat::PodGac
                                        ? format.pod.HeaderOffset() + gac::kPodRecordSize
                                        : gac::kRecordBytes;
    try {
        CheckFindings(pass::CheckFile(path));
        fuzz::Check(size >= wholeRecord, "a file of one whole record at least");
    } catch (const gac::IoError& error) {
        fuzz::Check(size < wholeRecord && error.Code() == gac::kReadBeyondEndOfFile,
                    "only a file without one whole record fails");
    }
    return 0;
}
