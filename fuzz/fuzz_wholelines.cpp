// Whole scan lines written from a file of any bytes: its headers are read, the kept lines'
// numbers, times and places decoded, and both headers rewritten.
//
// The input: bytes 0-1 and 2-3 are the first line and the end (one past the last), unsigned;
// the rest is the file. Seeds that hold a file laid out as the archive delivers it reach the
// rewriting; others stop at the format check.

#include "fuzz/fuzzcheck.h"
#include "fuzz/scratchfolder.h"
#include "gac/copyobserver.h"
#include "gac/fileformat.h"
#include "gac/ioerror.h"
#include "gac/recordcopier.h"
#include "gac/wholelines.h"
#include "tests/support/tempdir.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

constexpr std::size_t kPlanSize = 4;
constexpr std::size_t kLine = 4608;
constexpr const char* kOlderText = "an older output";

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
    const auto kept = static_cast<std::size_t>(std::max(end - first, 0));
    fuzz::Check(written.size() >= kept * kLine, "every line written");
    const std::size_t head = written.size() - kept * kLine;
    fuzz::Check(head == kLine || head == gac::kArchiveHeaderSize + kLine, "headers' size");
    const std::size_t offset = head - kLine;
    for (std::size_t k = 0; k < kept; ++k) {
        const std::size_t at = offset + (static_cast<std::size_t>(first) + k) * kLine;
        fuzz::Check(written.compare(head + k * kLine, kLine, file, at, kLine) == 0, "line whole");
    }
    return 0;
}
