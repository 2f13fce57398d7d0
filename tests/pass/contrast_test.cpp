#include "fixtures/realisticgac.h"
#include "pass/contrast.h"
#include "pass/linescan.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace pass {
namespace {

std::vector<std::uint16_t> Range(int first, int last)
{
    std::vector<std::uint16_t> counts(static_cast<std::size_t>(last - first + 1));
    std::iota(counts.begin(), counts.end(), static_cast<std::uint16_t>(first));
    return counts;
}

TEST(CountHistogram, FindsPercentilesAndLeavesMissingCountsOut)
{
    CountHistogram histogram;
    EXPECT_EQ(histogram.Percentile(0.5), 0);
    histogram.Add(Range(101, 200)); // 100 counts
    histogram.Add(std::vector<std::uint16_t>(50, 0));
    histogram.Add(std::vector<std::uint16_t>{5000});
    EXPECT_EQ(histogram.Total(), 101);
    EXPECT_EQ(histogram.Percentile(0.0), 101);
    EXPECT_EQ(histogram.Percentile(0.01), 102);
    EXPECT_EQ(histogram.Percentile(0.5), 151);
    EXPECT_EQ(histogram.Percentile(0.99), 200);
    EXPECT_EQ(histogram.Percentile(1.0), 1023);
}

TEST(CountHistogram, CountsAHighCountAsTheHighestWhereverItStandsInALine)
{
    // A line's counts go by fours, and the last of 409 stands alone.
    for (const std::size_t at :
         {std::size_t{0}, std::size_t{201}, std::size_t{407}, gac::kPixelsPerLine - 1}) {
        std::vector<std::uint16_t> line(gac::kPixelsPerLine, 10);
        line[at] = 5000;
        CountHistogram histogram;
        histogram.Add(line);
        histogram.Add(Range(1023, 1023));
        EXPECT_EQ(histogram.Total(), 410) << at;
        EXPECT_EQ(histogram.Percentile(408.0 / 410.0), 10) << at;
        EXPECT_EQ(histogram.Percentile(409.0 / 410.0), 1023) << at;
    }
}

// Hundreds of millions of counts, more than a histogram keeps between two folds into its
// totals, lines that straddle a fold, and two such histograms added up.
TEST(CountHistogram, KeepsEveryCountOfAFileWithoutEnd)
{
    std::vector<std::uint16_t> line(gac::kPixelsPerLine);
    for (std::size_t pixel = 0; pixel < line.size(); ++pixel) {
        line[pixel] = static_cast<std::uint16_t>(1 + pixel % 400); // 1 to 9 twice
    }
    constexpr std::int64_t kLines = 1'500'000;
    CountHistogram histogram;
    CountHistogram other;
    histogram.Add(Range(600, 600));
    for (std::int64_t n = 0; n < kLines; ++n) {
        (n % 2 == 0 ? histogram : other).Add(line);
    }
    other.Add(Range(1000, 1000));
    histogram.Add(other);
    const std::int64_t total = kLines * std::int64_t{gac::kPixelsPerLine} + 2;
    const auto fraction = [total](double counts) { return counts / static_cast<double>(total); };
    EXPECT_EQ(histogram.Total(), total);
    EXPECT_EQ(histogram.Percentile(0.0), 1);
    EXPECT_EQ(histogram.Percentile(fraction(kLines * 18 - 0.5)), 9);
    EXPECT_EQ(histogram.Percentile(fraction(kLines * 18 + 0.5)), 10);
    EXPECT_EQ(histogram.Percentile(fraction(static_cast<double>(total) - 1.5)), 600);
    EXPECT_EQ(histogram.Percentile(1.0), 1000);
}

TEST(StretchContrast, MapsThe1stTo99thPercentileOntoBlackToWhite)
{
    CountHistogram histogram;
    histogram.Add(Range(1, 1000));
    const GreyMap grey = StretchContrast(histogram);
    // The 1st percentile is 10, the 99th 990.
    const struct
    {
        std::uint16_t count;
        int grey;
    } rows[] = {{0, 0},     {1, 0},     {10, 0},    {11, 0},     {500, 128},
                {501, 128}, {989, 255}, {990, 255}, {1023, 255}, {600, 154}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        EXPECT_EQ(grey[row.count], row.grey);
    }
    for (std::size_t count = 1; count < grey.size(); ++count) {
        ASSERT_GE(grey[count], grey[count - 1]) << count;
    }
}

TEST(StretchContrast, HandlesOneCountAndNone)
{
    CountHistogram one;
    one.Add(std::vector<std::uint16_t>(10, 400));
    const GreyMap flat = StretchContrast(one);
    EXPECT_EQ(flat[399], 0);
    EXPECT_EQ(flat[400], 255);
    EXPECT_EQ(flat[0], 0);
    const GreyMap none = StretchContrast(CountHistogram{});
    EXPECT_EQ(none[0], 0);
    EXPECT_EQ(none[1023], 255);
    EXPECT_EQ(none[512], 128);
}

TEST(StretchContrast, ShowsColdCloudsWhiterThanTheWarmSeaInTheThermalChannel)
{
    // Channel 4 of a realistic pass: its coldest tenth (cloud tops) must come out lighter
    // than its warmest tenth (sea and land) once stretched.
    testsupport::TempDir dir;
    fixtures::GacFileRecipe recipe;
    recipe.lines = fixtures::PassLines({2004, 75, 36'000'000}, 400);
    const std::string path = dir.File("in.gac");
    fixtures::WriteRealisticGacFile(path, recipe);
    CountHistogram histogram;
    std::vector<std::uint16_t> all;
    ScanLines(path, gac::DetectFileFormat(path), {.channel = 4},
              [&](const gac::LineSummary&, std::span<const std::uint16_t> counts) {
                  histogram.Add(counts);
                  all.insert(all.end(), counts.begin(), counts.end());
              });
    const GreyMap grey = StretchContrast(histogram);
    EXPECT_LT(histogram.Percentile(0.05) + 100, histogram.Percentile(0.95))
        << "the pass should hold both clouds and clear ground";
    EXPECT_EQ(grey[histogram.Percentile(0.005)], 0);
    EXPECT_EQ(grey[histogram.Percentile(0.995)], 255);
}

} // namespace
} // namespace pass
