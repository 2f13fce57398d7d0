// A POD file's heads and lines, decoded from the fuzzer's input as a file of that layout.

#include "fuzz/fuzzcheck.h"
#include "fuzz/scratchfolder.h"
#include "gac/fileformat.h"
#include "gac/headerdetails.h"
#include "gac/podheader.h"
#include "gac/podline.h"
#include "gac/record.h"
#include "pass/calibration.h"
#include "pass/linescan.h"
#include "pass/pixelreading.h"
#include "tests/support/tempdir.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto bytes = std::as_bytes(std::span(data, size));

    // The parsers of the heads take any bytes.
    const gac::PodArchiveHeader archive = gac::ReadPodArchiveHeader(bytes);
    fuzz::Check(!archive.present || archive.text.size() == gac::kPodArchiveHeaderSize,
                "archive header text");
    const gac::PodHeader header = gac::ReadPodHeader(bytes);
    fuzz::Check(header.dataSetName.size() <= gac::podfield::kDataSetNameLength, "name length");
    fuzz::Check(gac::EbcdicToAscii(fuzz::AsText(data, size)).size() == size, "EBCDIC text");

    const gac::FileFormat format = gac::DetectFormat(bytes);
    if (format.format != gac::GacFormat::PodGac) {
        return 0;
    }
    fuzz::Check(gac::PodHeaderDetailLines(format).size() == 25, "details lines");

    fuzz::ClearScratchFolder();
    const std::string path = fuzz::ScratchFolder() + "input.gac";
    testsupport::WriteWholeFile(path, std::string(fuzz::AsText(data, size)));
    const gac::RecordFile file(path);
    const std::int32_t lines = gac::CountLines(file, format);
    fuzz::Check(lines == 0 || format.LineBase() + (std::int64_t{lines} + 1) * format.LineSize() <=
                                  file.Size(),
                "lines lie within the file");

    std::int32_t handed = 0;
    pass::ScanLines(file, format, {.channel = 4},
                    [&](const gac::LineSummary& line, std::span<const std::uint16_t> counts) {
                        fuzz::Check(line.line == ++handed, "lines in order");
                        fuzz::Check(counts.size() == gac::kPixelsPerLine, "counts of a line");
                        for (const std::uint16_t count : counts) {
                            fuzz::Check(count < gac::kCountLevels, "10-bit counts");
                        }
                    });
    fuzz::Check(handed == lines, "every line handed");

    pass::ScanPixels(file, format, {}, [](const pass::PixelLine& line) {
        for (const auto& values : {line.values[2], line.values[3], line.values[4]}) {
            for (const float value : values) {
                fuzz::Check(std::isnan(value), "no thermal values without constants");
            }
        }
    });
    return 0;
}
