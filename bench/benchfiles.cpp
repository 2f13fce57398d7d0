#include "bench/benchfiles.h"

#include "bench/system.h"
#include "fixtures/gacwriter.h"

namespace bench {
namespace {

constexpr std::int64_t kRecordSize = 4608;
// Real files end in a 512-byte piece after their last scan line.
constexpr std::size_t kTrailingBytes = 512;

fixtures::PassDescription Description(const std::string& orbit, std::int32_t records)
{
    return {.satellite = "NN",
            .yyddd = "09132",
            .start = "0712",
            .end = "0853",
            .orbit = orbit,
            .station = "GC",
            .scanLines = records - 1};
}

BenchFile Make(const std::string& orbit, std::int32_t records, std::int32_t firstPass)
{
    const fixtures::ArchiveHeader header = fixtures::RealisticHeader(Description(orbit, records));
    BenchFile file;
    file.name = header.Text().substr(30, 42);
    file.orbit = orbit;
    file.records = records;
    file.firstPass = firstPass;
    file.bytes = records * kRecordSize + static_cast<std::int64_t>(kTrailingBytes);
    // The check reads record 0, the first pass, and the record that breaks it, if there is one.
    file.bytesToBreak = std::min<std::int64_t>(firstPass + 2, records) * kRecordSize;
    return file;
}

} // namespace

BenchFile SinglePass()
{
    return Make("01702", 13000, 12999);
}

BenchFile BrokenInTheMiddle()
{
    return Make("01703", 13000, 6500);
}

BenchFile TenOrbits()
{
    return Make("01704", 130000, 65000);
}

void Write(const std::string& directory, const BenchFile& file)
{
    const fixtures::ArchiveHeader header =
        fixtures::RealisticHeader(Description(file.orbit, file.records));
    const std::int32_t scanLines = file.records - 1;
    const std::int32_t secondPass = scanLines - file.firstPass;
    std::vector<std::uint16_t> lines = fixtures::Pass(1, file.firstPass);
    if (secondPass > 0) {
        lines = fixtures::Joined(std::move(lines), fixtures::Pass(1, secondPass));
    }
    const std::string path = directory + file.name;
    fixtures::WriteGacFile(path, header.Text(), lines, kTrailingBytes);
    FlushToDisk(path);
}

} // namespace bench
