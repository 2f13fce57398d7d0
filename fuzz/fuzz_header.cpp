// The header text and the details list of a file whose bytes are the fuzzer's input.

#include "fuzz/fuzzcheck.h"
#include "fuzz/scratchfolder.h"
#include "gac/fileformat.h"
#include "gac/headerdetails.h"
#include "gac/ioerror.h"
#include "gac/record.h"
#include "gac/textheader.h"
#include "tests/support/tempdir.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

// Details lines 1 to 25, then the record count.
constexpr std::size_t kDetailLines = 25;

// What the header should be: the first line of the file's first kMaxHeaderLength bytes.
std::string ExpectedHeader(std::string_view bytes)
{
    const std::string_view start = bytes.substr(0, gac::kMaxHeaderLength);
    return std::string(start.substr(0, start.find_first_of("\r\x1a")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::AsText(data, size);

    // Any text at all, longer than a header can be and with NULs in it, gives 25 lines.
    fuzz::Check(gac::HeaderDetailLines(bytes).size() == kDetailLines, "details of raw text");

    fuzz::ClearScratchFolder();
    const std::string path = fuzz::ScratchFolder() + "input.gac";
    testsupport::WriteWholeFile(path, std::string(bytes));

    const std::string header = gac::ReadTextHeader(path);
    fuzz::Check(header == ExpectedHeader(bytes), "header read from the file");

    std::vector<std::string> details{"old"};
    std::int32_t recordCount = -1;
    gac::ShowFileDetails(path, details, recordCount);
    // A POD file counts and lists its own records and headers.
    const gac::FileFormat format = gac::DetectFormat(std::as_bytes(std::span(data, size)));
    const bool pod = format.format == gac::GacFormat::PodGac;
    const auto expectedCount = pod ? gac::CountFileRecords(gac::RecordFile(path), format)
                                   : static_cast<std::int32_t>(size / gac::kRecordBytes);
    fuzz::Check(recordCount == expectedCount, "record count");
    std::vector<std::string> expected =
        pod ? gac::PodHeaderDetailLines(format) : gac::HeaderDetailLines(header);
    fuzz::Check(expected.size() == kDetailLines, "details lines of the header");
    expected.push_back(gac::RecordCountLine(expectedCount));
    fuzz::Check(details == expected, "details list");
    return 0;
}
