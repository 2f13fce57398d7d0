#include "fixtures/realisticgac.h"
#include "gac/bigendian.h"
#include "gac/fileformat.h"
#include "gac/record.h"
#include "gac/scanline.h"
#include "pass/picturereading.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace pass {
namespace {

using testsupport::TempDir;

constexpr gac::UtcTime kTenTwenty{2004, 75, 37'200'000};
constexpr std::int32_t kLines = 511;

/// The count that every channel of pixel `pixel` (0 to 408) of line `line` holds: all of 1 to
/// 1023 over the lines, a missing 0 now and then, so that the means of rows take every
/// fraction.
std::uint16_t CountOf(std::int32_t line, std::size_t pixel)
{
    const auto mixed = (static_cast<std::size_t>(line) * 389 + pixel * 97) % 1031;
    return static_cast<std::uint16_t>(mixed < 1024 ? mixed : 1023 - pixel % 7);
}

/// A file of kLines lines whose counts are CountOf's.
std::string WriteFile(const TempDir& dir)
{
    const std::string path = dir.File("pass.gac");
    fixtures::WriteRealisticGacFile(path, {.lines = fixtures::PassLines(kTenTwenty, kLines)});
    std::string bytes = testsupport::ReadWholeFile(path);
    const auto writable = std::as_writable_bytes(std::span(bytes));
    for (std::int32_t line = 1; line <= kLines; ++line) {
        const std::size_t start =
            gac::kArchiveHeaderSize + gac::kRecordBytes * static_cast<std::size_t>(line);
        for (std::size_t w = 0; w < gac::scanfield::kSensorWords; ++w) {
            std::uint32_t word = 0;
            for (std::size_t i = 3 * w; i < 3 * w + 3; ++i) {
                const std::size_t pixel = std::min(i / gac::kChannels, gac::kPixelsPerLine - 1);
                word = word << 10U | CountOf(line, pixel);
            }
            gac::PutU32(writable, start + gac::scanfield::kSensorData + 4 * w, word);
        }
    }
    testsupport::WriteWholeFile(path, bytes);
    return path;
}

// Rows of one line, of a few, of 255 and 256 lines (either side of where the means are worked
// out another way) and of all: each pixel's mean as MeanCount gives it of the lines' non-zero
// counts.
TEST(ReadPictureLines, GivesEachRowTheMeansOfItsLinesCounts)
{
    const TempDir dir;
    const std::string path = WriteFile(dir);
    const gac::FileFormat format = gac::DetectFileFormat(path);
    for (const std::int32_t rows : {kLines, 100, 2, 1}) {
        SCOPED_TRACE(rows);
        LineTable lines;
        CountHistogram histogram;
        std::vector<std::uint16_t> means(static_cast<std::size_t>(rows) * gac::kPixelsPerLine);
        ASSERT_EQ(
            ReadPictureLines(path, format, nullptr, {}, {kLines, rows, lines, means, histogram}),
            PictureReading::Finished);
        for (std::int32_t row = 0; row < rows; ++row) {
            for (std::size_t pixel = 0; pixel < gac::kPixelsPerLine; ++pixel) {
                std::uint64_t sum = 0;
                std::uint64_t counted = 0;
                for (std::int32_t line = FirstLineOfRow(row, rows, kLines);
                     line < FirstLineOfRow(row + 1, rows, kLines); ++line) {
                    sum += CountOf(line, pixel);
                    counted += CountOf(line, pixel) != 0 ? 1 : 0;
                }
                ASSERT_EQ(means[static_cast<std::size_t>(row) * gac::kPixelsPerLine + pixel],
                          MeanCount(sum, counted))
                    << "row " << row << ", pixel " << pixel + 1;
            }
        }
    }
}

} // namespace
} // namespace pass
