#include "fixtures/realisticgac.h"
#include "gac/copyobserver.h"
#include "gac/fileformat.h"
#include "gac/recordcopier.h"
#include "pass/contrast.h"
#include "pass/linescan.h"
#include "tests/cli/archivetest.h"
#include "tests/cli/clirun.h"
#include "tests/support/outputfiles.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <spng.h>

namespace {

using clitest::Lines;
using clitest::RunCli;
using testsupport::ExpectedCopy;
using testsupport::ReadWholeFile;
using Args = std::vector<std::string>;

constexpr std::int32_t kMinute = 60'000;

gac::UtcTime At(std::int32_t year, std::int32_t day, std::int32_t hours, std::int32_t minutes)
{
    return {year, day, (hours * 60 + minutes) * kMinute};
}

void Write(const std::string& path, std::vector<fixtures::GacLine> lines)
{
    fixtures::GacFileRecipe recipe;
    recipe.lines = std::move(lines);
    fixtures::WriteRealisticGacFile(path, recipe);
}

/// A pass from 10:20:00 to 10:39:59.5 and one from 23:50 on 31 December 2005 to 00:09:59.5
/// on the new year's day, 2400 lines each, 120 a minute.
class TrimByTimeTest : public ::testing::Test
{
protected:
    TrimByTimeTest()
    {
        Write(Day(), fixtures::PassLines(At(2004, 75, 10, 20), 2400));
        Write(Night(), fixtures::PassLines(At(2005, 365, 23, 50), 2400));
    }
    std::string Day() const { return m_dir.File("day.GC"); }
    std::string Night() const { return m_dir.File("night.GC"); }

    testsupport::TempDir m_dir;
};

TEST_F(TrimByTimeTest, KeepsTheLinesFromTheFirstTimeToTheSecondAsTrimByLinesWouldWriteThem)
{
    const testsupport::TempDir out;
    const struct
    {
        std::string file;
        const char* times;
        std::int32_t start;
        std::int32_t end;
    } cases[] = {
        {Day(), "10:30-10:35", 1201, 1802},   {Day(), "10:30:01-10:30:02", 1203, 1206},
        {Day(), "09:00-10:25", 1, 602},       {Day(), "10:39:59-11:00", 2399, 2401},
        {Day(), "10:20-10:20", 1, 2},         {Night(), "23:55-00:05", 601, 1802},
        {Night(), "00:00-00:01", 1201, 1322}, {Night(), "23:00-23:50:00", 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.times);
        const testsupport::ProgramRun run =
            RunCli({"trim", c.file, "--time", c.times, "--output-dir", out.Path()});
        const std::string name = std::filesystem::path(c.file).filename().string();
        const std::string expected =
            out.File((name == "day.GC" ? "day.gc-" : "night.gc-") + std::to_string(c.start) + "-" +
                     std::to_string(c.end) + "-crop.gac");
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, expected + "\n");
        EXPECT_EQ(ReadWholeFile(expected), ExpectedCopy(ReadWholeFile(c.file), c.start, c.end));
        const testsupport::ProgramRun byLines = RunCli(
            {"trim", c.file, "--lines", std::to_string(c.start) + ":" + std::to_string(c.end),
             "--output-dir", out.File("lines")});
        EXPECT_EQ(byLines.exitCode, 0);
    }
}

TEST_F(TrimByTimeTest, WritesNothingWhenNoLineLiesInTheTime)
{
    const struct
    {
        std::string file;
        const char* times;
    } cases[] = {
        {Day(), "10:40-11:00"},
        {Day(), "09:00-10:19:59"},
        {Night(), "00:10-23:49"},
        {Night(), "10:20-10:30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.times);
        const testsupport::ProgramRun run = RunCli({"trim", c.file, "--time", c.times});
        EXPECT_EQ(run.exitCode, 3);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("tolvane-cli: " + c.file + ": no scan line lies between "),
                  std::string::npos);
    }
    EXPECT_EQ(RunCli({"trim", Night(), "--time", "00:10-23:49"}).err,
              "tolvane-cli: " + Night() +
                  ": no scan line lies between 00:10:00 and 23:49:00 UTC\n");
    EXPECT_EQ(testsupport::FilesIn(m_dir), (std::vector<std::string>{"day.GC", "night.GC"}));
}

using clitest::ArchiveTest;

TEST_F(ArchiveTest, InfoAddsFormatSatelliteTimesPassesAndBreaksToTheDetails)
{
    const testsupport::ProgramRun run = RunCli({"info", Pm("repeat.CF")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_GT(lines.size(), 26u);
    EXPECT_EQ(lines[25], "No of records: 2421");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 26, lines.end()),
              (std::vector<std::string>{
                  "Format: klm-gac",
                  "Satellite: NOAA-18",
                  "First scan line: 2004-03-15T15:00:00.000Z",
                  "Last scan line: 2004-03-15T15:24:59.500Z",
                  "Passes: 1",
                  "  lines 1 to 2420, 2004-03-15T15:00:00.000Z to 2004-03-15T15:24:59.500Z",
                  "Breaks: 2",
                  "  line 1501: repeat",
                  "  line 2001: time-jump",
                  "Quality: 2399 good, 1 suspect, 20 bad",
                  "  repeat: 20",
                  "  time-jump: 1",
                  "Split offered: yes",
              }));
    const testsupport::ProgramRun gap = RunCli({"info", Pm("gap.GAC")});
    EXPECT_NE(gap.out.find("\n  line 1001: gap, 10 lines missing\n"), std::string::npos) << gap.out;
}

TEST_F(ArchiveTest, ScanOffersASplitExactlyWhereSplitWritesOne)
{
    // scan finds the first pass in its one reading of the decoded lines; split reads the
    // numbers as the window does.
    const testsupport::ProgramRun scan = RunCli({"scan", "--json", m_dir.Path()});
    int offered = 0;
    for (const std::string& line : Lines(scan.out)) {
        const auto object = nlohmann::json::parse(line);
        if (object.contains("error")) {
            continue;
        }
        const std::string file = object["file"];
        SCOPED_TRACE(file);
        const testsupport::TempDir out;
        const int splitCode =
            RunCli({"split", file, "--force", "--output-dir", out.Path()}).exitCode;
        EXPECT_EQ(splitCode, object["split_offered"] ? 0 : 3);
        offered += object["split_offered"] ? 1 : 0;
    }
    EXPECT_EQ(offered, 3);
}

TEST_F(ArchiveTest, DedupeKeepsEveryMomentOnceInOrderOfTheFilesFirstTimes)
{
    const std::string first = Am("NSS.GHRR.NN.D04075.S0102.E0126.B1234567.GC");
    const std::string overlapping = Am("NSS.GHRR.NN.D04075.S0120.E0212.B1234667.WI");
    const testsupport::TempDir out;
    // Given out of order, a broken file among them. The archive's NOAA-18 files are of 2004,
    // before its launch: kept, as odd files, only when asked.
    const testsupport::ProgramRun run =
        RunCli({"dedupe", "--json", "--keep-odd", "--output-dir", out.Path(), Pm("within.HO"),
                Pm("plain.Mo"), Pm("broken.GC"), overlapping, Pm("gap.GAC"), first});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "tolvane-cli: " + Pm("broken.GC") + ": Read beyond end of file\n");
    const std::string trimmed =
        out.File("nss.ghrr.nn.d04075.s0120.e0212.b1234667.wi-841-3501-crop.gac");
    const struct
    {
        std::string file;
        nlohmann::json action;
        nlohmann::json kept;
        nlohmann::json output;
        nlohmann::json fileClass = "invalid-times";
    } expected[] = {
        {Pm("broken.GC"), nullptr, nullptr, nullptr},
        {first, "unchanged", {1, 3001}, nullptr},
        // Its first 840 lines, 01:20:00 to 01:26:59.5, are the end of the file before.
        {overlapping, "trimmed", {841, 3501}, trimmed},
        {Pm("gap.GAC"), "unchanged", {1, 2401}, nullptr},
        {Pm("plain.Mo"), "unchanged", {1, 2501}, nullptr},
        {Pm("within.HO"), "dropped", nullptr, nullptr, "redundant"},
    };
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), std::size(expected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(expected[i].file);
        const auto object = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(object["file"], expected[i].file);
        if (expected[i].action.is_null()) {
            EXPECT_EQ(object["error"], "Read beyond end of file");
            continue;
        }
        EXPECT_EQ(object["action"], expected[i].action);
        EXPECT_EQ(object["kept"], expected[i].kept);
        EXPECT_EQ(object["output"], expected[i].output);
        EXPECT_EQ(object["class"], expected[i].fileClass);
        EXPECT_EQ(object["satellite"], "NOAA-18");
    }
    EXPECT_EQ(ReadWholeFile(trimmed), ExpectedCopy(ReadWholeFile(overlapping), 841, 3501));
    EXPECT_EQ(testsupport::FilesIn(out),
              std::vector<std::string>{std::filesystem::path(trimmed).filename().string()});

    const testsupport::ProgramRun text =
        RunCli({"dedupe", "--keep-odd", "--output-dir", out.Path(), overlapping, first});
    EXPECT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(Lines(text.out),
              (std::vector<std::string>{
                  first + ": invalid-times, unchanged",
                  overlapping + ": invalid-times, trimmed, lines 841 to 3500 kept in " + trimmed}));
}

TEST_F(ArchiveTest, DedupeWritesNothingForFilesOfSeveralSatellites)
{
    const testsupport::TempDir out;
    const testsupport::ProgramRun run =
        RunCli({"dedupe", "--output-dir", out.File("new"),
                Am("NSS.GHRR.NN.D04075.S0102.E0126.B1234567.GC"),
                Am("NSS.GHRR.NN.D04075.S0120.E0212.B1234667.WI"),
                m_dir.File("other/NSS.GHRR.NL.D04075.S0900.E0920.B1793030.GC")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "tolvane-cli: the files are of several satellites (NOAA-16, NOAA-18); "
                       "dedupe takes one satellite's files: nothing written\n");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(testsupport::FilesIn(out).empty());
}

/// Takes a copy's progress and does nothing with it.
class NoProgress : public gac::CopyObserver
{
public:
    void SetProgress(int /*percent*/) override {}
    void HandlePendingEvents() override {}
};

TEST_F(ArchiveTest, WholeLinesWritesTheCoresWholeScanLinesForTrimSplitAndDedupe)
{
    const std::string first = Am("NSS.GHRR.NN.D04075.S0102.E0126.B1234567.GC");
    const std::string joined = Am("NSS.GHRR.NN.D04075.S0120.E0212.B1234667.WI");
    const std::string gap = Pm("gap.GAC");
    const testsupport::TempDir out;
    const testsupport::TempDir expected;
    const struct
    {
        Args args;
        std::string input;
        std::string output;
        std::int32_t start;
        std::int32_t end;
    } cases[] = {
        {{"trim", gap, "--lines", "990:1020"}, gap, "gap.gac-990-1020-crop.gac", 990, 1020},
        {{"split", joined}, joined, "nss.ghrr.nn.d04075.s0120.e0212.b1234667.wi-a.gac", 1, 2001},
        {{"split", joined}, joined, "nss.ghrr.nn.d04075.s0120.e0212.b1234667.wi-b.gac", 2001, 3501},
        {{"dedupe", "--keep-odd", joined, first},
         joined,
         "nss.ghrr.nn.d04075.s0120.e0212.b1234667.wi-841-3501-crop.gac",
         841,
         3501},
    };
    NoProgress noProgress;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        Args args = c.args;
        args.insert(args.end(), {"--whole-lines", "--output-dir", out.Path()});
        const testsupport::ProgramRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        gac::CopyRecords(c.input, c.start, c.end, expected.File(c.output), noProgress,
                         gac::OutputLayout::WholeLines);
        const std::string written = ReadWholeFile(out.File(c.output));
        EXPECT_EQ(written.size(), 512 + 4608 * std::size_t(c.end - c.start + 1));
        EXPECT_TRUE(written == ReadWholeFile(expected.File(c.output)));
    }
    // Without the option: records, as the window writes them.
    const testsupport::ProgramRun records =
        RunCli({"trim", gap, "--lines", "990:1020", "--output-dir", out.Path()});
    EXPECT_EQ(ReadWholeFile(out.File("gap.gac-990-1020-crop.gac")),
              ExpectedCopy(ReadWholeFile(gap), 990, 1020));

    const testsupport::ProgramRun unsupported =
        RunCli({"trim", Pm("headeronly.DU"), "--lines", "1:1", "--whole-lines", "--force",
                "--output-dir", out.Path()});
    EXPECT_EQ(unsupported.exitCode, 1);
    const std::string notGac = out.File("plain.GC");
    testsupport::WriteWholeFile(notGac, std::string(3 * 4608, 'x'));
    const testsupport::ProgramRun refused =
        RunCli({"trim", notGac, "--lines", "1:2", "--whole-lines", "--force"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err, "tolvane-cli: " + notGac +
                               ": Whole scan lines are written for KLM and POD GAC files only\n");
}

/// The rows of an 8-bit grey PNG, or nothing when it is not one.
std::optional<std::vector<std::vector<std::uint8_t>>> GreyRows(const std::string& path,
                                                               std::uint32_t& width)
{
    const std::string bytes = ReadWholeFile(path);
    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> context(spng_ctx_new(0), spng_ctx_free);
    spng_set_png_buffer(context.get(), bytes.data(), bytes.size());
    spng_ihdr header{};
    if (spng_get_ihdr(context.get(), &header) != 0 || header.bit_depth != 8 ||
        header.color_type != SPNG_COLOR_TYPE_GRAYSCALE) {
        return std::nullopt;
    }
    width = header.width;
    std::vector<std::uint8_t> pixels(std::size_t{header.width} * header.height);
    if (spng_decode_image(context.get(), pixels.data(), pixels.size(), SPNG_FMT_G8, 0) != 0) {
        return std::nullopt;
    }
    std::vector<std::vector<std::uint8_t>> rows;
    for (std::size_t y = 0; y < header.height; ++y) {
        const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y * header.width);
        rows.emplace_back(row, row + header.width);
    }
    return rows;
}

/// The pixels of an 8-bit RGB PNG, row after row, three bytes a pixel; nothing when it is not
/// one.
std::optional<std::vector<std::uint8_t>> ColourPixels(const std::string& path, std::uint32_t& width,
                                                      std::uint32_t& height)
{
    const std::string bytes = ReadWholeFile(path);
    std::unique_ptr<spng_ctx, decltype(&spng_ctx_free)> context(spng_ctx_new(0), spng_ctx_free);
    spng_set_png_buffer(context.get(), bytes.data(), bytes.size());
    spng_ihdr header{};
    if (spng_get_ihdr(context.get(), &header) != 0 || header.bit_depth != 8 ||
        header.color_type != SPNG_COLOR_TYPE_TRUECOLOR) {
        return std::nullopt;
    }
    width = header.width;
    height = header.height;
    std::vector<std::uint8_t> pixels(std::size_t{header.width} * header.height * 3);
    if (spng_decode_image(context.get(), pixels.data(), pixels.size(), SPNG_FMT_RGB8, 0) != 0) {
        return std::nullopt;
    }
    return pixels;
}

/// The rows the picture should have: each line's counts through the stretch of the file's.
std::vector<std::vector<std::uint8_t>> ExpectedRows(const std::string& path, int channel)
{
    const gac::FileFormat format = gac::DetectFileFormat(path);
    pass::CountHistogram histogram;
    std::vector<std::vector<std::uint16_t>> counts;
    pass::ScanLines(path, format, {.channel = channel},
                    [&](const gac::LineSummary&, std::span<const std::uint16_t> line) {
                        histogram.Add(line);
                        counts.emplace_back(line.begin(), line.end());
                    });
    const pass::GreyMap grey = pass::StretchContrast(histogram);
    std::vector<std::vector<std::uint8_t>> rows;
    for (const auto& line : counts) {
        std::vector<std::uint8_t>& row = rows.emplace_back();
        for (const std::uint16_t count : line) {
            row.push_back(grey[count]);
        }
    }
    return rows;
}

// The composite's red, green and blue are channels 1, 2 and 4, each stretched on its own
// counts as the grey picture of that channel is; the grid is yellow over the same picture.
TEST_F(ArchiveTest, QuicklookDrawsTheCompositeAndTheGridInColour)
{
    const std::string joined = Am("NSS.GHRR.NN.D04075.S0120.E0212.B1234667.WI");
    const testsupport::TempDir out;
    const std::array<std::vector<std::vector<std::uint8_t>>, 3> expected{
        ExpectedRows(joined, 1), ExpectedRows(joined, 2), ExpectedRows(joined, 4)};
    const struct
    {
        const char* name;
        Args options;
        std::array<std::size_t, 3> channels; ///< which of `expected` each colour shows
        bool grid;
    } cases[] = {
        {"rgb", {"--channel", "rgb"}, {0, 1, 2}, false},
        {"rgb-grid", {"--channel", "rgb", "--grid"}, {0, 1, 2}, true},
        {"grid", {"--grid"}, {2, 2, 2}, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const std::string png = out.File(std::string(row.name) + ".png");
        Args args{"quicklook", joined, "-o", png};
        args.insert(args.end(), row.options.begin(), row.options.end());
        const testsupport::ProgramRun run = RunCli(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, png + "\n");
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        const auto pixels = ColourPixels(png, width, height);
        ASSERT_TRUE(pixels);
        ASSERT_EQ(width, 409u);
        ASSERT_EQ(height, 3500u);
        std::size_t yellow = 0;
        for (std::size_t y = 0; y < height; ++y) {
            for (std::size_t x = 0; x < width; ++x) {
                const std::uint8_t* rgb = pixels->data() + (y * width + x) * 3;
                if (row.grid && rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 0) {
                    ++yellow;
                    continue;
                }
                for (std::size_t c = 0; c < 3; ++c) {
                    ASSERT_EQ(rgb[c], expected[row.channels[c]][y][x])
                        << "line " << y + 1 << " pixel " << x + 1 << " colour " << c;
                }
            }
        }
        // A pass of 29 minutes crosses a good many lines of 10 degrees, none without the grid.
        if (row.grid) {
            EXPECT_GT(yellow, 3500u);
        }
    }
}

/// A channel's counts of every line of a file, their stretch, and whether the file's pass
/// flies south (its last line south of its first).
struct FileCounts
{
    std::vector<std::vector<std::uint16_t>> lines;
    pass::GreyMap grey{};
    bool southbound = false;
};

FileCounts CountsOf(const std::string& path, int channel)
{
    FileCounts file;
    pass::CountHistogram histogram;
    std::vector<std::int32_t> latitudes;
    pass::ScanLines(path, gac::DetectFileFormat(path), {.channel = channel},
                    [&](const gac::LineSummary& line, std::span<const std::uint16_t> counts) {
                        histogram.Add(counts);
                        file.lines.emplace_back(counts.begin(), counts.end());
                        latitudes.push_back(line.nadir.latitude);
                    });
    file.grey = pass::StretchContrast(histogram);
    file.southbound = latitudes.back() < latitudes.front();
    return file;
}

/// The picture `width` pixels across: each pixel the rounded mean of the non-zero counts of
/// the lines and pixels it covers (row r covering lines ceil(r n / rows) on), through the grey.
std::vector<std::vector<std::uint8_t>> ScaledDown(const FileCounts& file, std::size_t width,
                                                  std::size_t rows)
{
    const std::size_t n = file.lines.size();
    const auto start = [](std::size_t i, std::size_t parts, std::size_t whole) {
        return (i * whole + parts - 1) / parts;
    };
    std::vector<std::vector<std::uint8_t>> picture(rows, std::vector<std::uint8_t>(width));
    for (std::size_t row = 0; row < rows; ++row) {
        for (std::size_t column = 0; column < width; ++column) {
            std::uint64_t sum = 0;
            std::uint64_t counted = 0;
            for (std::size_t line = start(row, rows, n); line < start(row + 1, rows, n); ++line) {
                for (std::size_t pixel = start(column, width, 409);
                     pixel < start(column + 1, width, 409); ++pixel) {
                    const std::uint16_t count = file.lines[line][pixel];
                    sum += count;
                    counted += count != 0 ? 1 : 0;
                }
            }
            picture[row][column] = file.grey[counted == 0 ? 0 : (sum + counted / 2) / counted];
        }
    }
    return picture;
}

// North up turns a southbound pass end to end, --width scales it down as the window combines
// lines, and coastlines are magenta over the same picture; all three together too.
TEST_F(ArchiveTest, QuicklookTurnsNorthUpScalesDownAndMarksCoastlines)
{
    const std::string joined = Am("NSS.GHRR.NN.D04075.S0120.E0212.B1234667.WI");
    const testsupport::TempDir out;
    const FileCounts file = CountsOf(joined, 4);
    ASSERT_TRUE(file.southbound);
    const std::vector<std::vector<std::uint8_t>> whole = ScaledDown(file, 409, 3500);
    std::vector<std::vector<std::uint8_t>> turned(whole.rbegin(), whole.rend());
    for (auto& row : turned) {
        std::reverse(row.begin(), row.end());
    }
    const std::array<std::uint8_t, 3> magenta{255, 0, 255};
    const struct
    {
        const char* name;
        Args options;
        std::uint32_t width;
        std::uint32_t height;
        bool coast;
        /// The picture without marks, or nothing where only its size is checked.
        std::optional<std::vector<std::vector<std::uint8_t>>> expected;
    } cases[] = {
        {"north-up", {"--north-up"}, 409, 3500, false, turned},
        {"width", {"--width", "100"}, 100, 856, false, ScaledDown(file, 100, 856)},
        {"width-1", {"--width", "1"}, 1, 9, false, ScaledDown(file, 1, 9)},
        {"coastlines", {"--coastlines"}, 409, 3500, true, whole},
        {"all", {"--coastlines", "--north-up", "--width", "200"}, 200, 1711, true, std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const std::string png = out.File(std::string(test.name) + ".png");
        Args args{"quicklook", joined, "-o", png};
        args.insert(args.end(), test.options.begin(), test.options.end());
        const testsupport::ProgramRun run = RunCli(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, png + "\n");
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::vector<std::uint8_t> rgb;
        if (test.coast) {
            rgb = ColourPixels(png, width, height).value_or(rgb);
        } else {
            const auto rows = GreyRows(png, width);
            ASSERT_TRUE(rows);
            height = static_cast<std::uint32_t>(rows->size());
            for (const auto& row : *rows) {
                for (const std::uint8_t grey : row) {
                    rgb.insert(rgb.end(), {grey, grey, grey});
                }
            }
        }
        ASSERT_EQ(width, test.width);
        ASSERT_EQ(height, test.height);
        ASSERT_EQ(rgb.size(), std::size_t{width} * height * 3);
        std::size_t coast = 0;
        for (std::size_t y = 0; y < height; ++y) {
            for (std::size_t x = 0; x < width; ++x) {
                const std::uint8_t* pixel = rgb.data() + (y * width + x) * 3;
                if (std::equal(magenta.begin(), magenta.end(), pixel)) {
                    ++coast;
                    continue;
                }
                if (test.expected) {
                    const std::uint8_t grey = (*test.expected)[y][x];
                    ASSERT_EQ(pixel[0], grey) << "row " << y << " pixel " << x;
                    ASSERT_EQ(pixel[1], grey) << "row " << y << " pixel " << x;
                }
            }
        }
        // Half an orbit crosses coasts, a picture without them shows none.
        if (test.coast) {
            EXPECT_GT(coast, width);
        } else {
            EXPECT_EQ(coast, 0U);
        }
    }
}

TEST_F(ArchiveTest, QuicklookDrawsOneStretchedRowPerScanLine)
{
    const std::string joined = Am("NSS.GHRR.NN.D04075.S0120.E0212.B1234667.WI");
    const testsupport::TempDir out;
    for (const int channel : {4, 2}) {
        SCOPED_TRACE(channel);
        const std::string png = out.File("ch" + std::to_string(channel) + ".png");
        Args args{"quicklook", joined, "-o", png};
        if (channel != 4) {
            args.insert(args.end(), {"--channel", std::to_string(channel)});
        }
        const testsupport::ProgramRun run = RunCli(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, png + "\n");
        std::uint32_t width = 0;
        const auto rows = GreyRows(png, width);
        ASSERT_TRUE(rows);
        EXPECT_EQ(width, 409u);
        EXPECT_EQ(rows->size(), 3500u);
        EXPECT_TRUE(*rows == ExpectedRows(joined, channel));
    }
    EXPECT_NE(ReadWholeFile(out.File("ch4.png")), ReadWholeFile(out.File("ch2.png")));

    const testsupport::ProgramRun missingFolder =
        RunCli({"quicklook", joined, "-o", out.File("no/such/folder.png")});
    EXPECT_EQ(missingFolder.exitCode, 4);
    EXPECT_EQ(missingFolder.err,
              "tolvane-cli: " + out.File("no/such/folder.png") + ": Invalid filename\n");
    const testsupport::ProgramRun headerOnly =
        RunCli({"quicklook", Pm("headeronly.DU"), "-o", out.File("h.png")});
    EXPECT_EQ(headerOnly.exitCode, 2);
    EXPECT_EQ(testsupport::FilesIn(out), (std::vector<std::string>{"ch2.png", "ch4.png"}));
}

} // namespace
