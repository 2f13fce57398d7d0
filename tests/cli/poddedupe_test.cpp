#include "fixtures/podgac.h"
#include "fixtures/realisticgac.h"
#include "gac/fileformat.h"
#include "gac/podline.h"
#include "tests/cli/clirun.h"
#include "tests/support/outputfiles.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <span>

namespace {

using clitest::Lines;
using clitest::RunCli;
using nlohmann::json;
using testsupport::ReadWholeFile;
using Args = std::vector<std::string>;

constexpr std::size_t kLine = gac::kPodRecordSize;

gac::UtcTime At(std::int32_t hours, std::int32_t minutes)
{
    return {1996, 144, (hours * 60 + minutes) * 60'000};
}

/// Line `n` of a POD file's bytes, laid out as `format` says.
std::string LineOf(const std::string& bytes, const gac::FileFormat& format, std::int32_t n)
{
    return bytes.substr(static_cast<std::size_t>(format.LineBase() + n * format.LineSize()), kLine);
}

/// A day of NOAA-14 files as two ground stations deliver them, each laid out its own way:
/// a.GC (10:00:00 to 10:06:39.5, blocked, behind an ASCII archive header), a.WI (its lines
/// again, neither blocked nor headed by an archive header) and c.GC (from 10:05, blocked,
/// behind an EBCDIC archive header; its line n is a's 600 + n).
class PodDedupeTest : public ::testing::Test
{
protected:
    void Write(const std::string& name, std::vector<fixtures::GacLine> lines,
               fixtures::PodFileRecipe recipe, const std::vector<std::int32_t>& bad) const
    {
        for (const std::int32_t line : bad) {
            lines.at(static_cast<std::size_t>(line - 1)).qualityIndicators =
                gac::podquality::kFatal;
        }
        recipe.lines = std::move(lines);
        fixtures::WritePodGacFile(File(name), recipe);
    }

    void WriteDay(const std::map<std::string, std::vector<std::int32_t>>& bad) const
    {
        const auto marked = [&bad](const char* name) {
            const auto found = bad.find(name);
            return found == bad.end() ? std::vector<std::int32_t>{} : found->second;
        };
        const auto a = fixtures::PassLines(At(10, 0), 800);
        fixtures::PodFileRecipe gc;
        Write("a.GC", a, gc, marked("a.GC"));
        fixtures::PodFileRecipe wi;
        wi.station = "WI";
        wi.archive = fixtures::PodArchive::None;
        wi.blocked = false;
        Write("a.WI", a, wi, marked("a.WI"));
        fixtures::PodFileRecipe c;
        c.archive = fixtures::PodArchive::Ebcdic;
        Write("c.GC", fixtures::PassLines(At(10, 5), 700, 601), c, marked("c.GC"));
    }

    std::string File(const std::string& name) const { return m_dir.File(name); }

    testsupport::TempDir m_dir;
};

TEST_F(PodDedupeTest, KeepsEveryMomentOnceInWholePodRecordsOfEachFilesOwnLayout)
{
    struct Row
    {
        const char* file;
        std::string action;
        json kept;
        std::int32_t replaced;
        std::int32_t leftOut;
        std::int32_t lines; ///< in its output
    };
    const struct
    {
        const char* name;
        std::map<std::string, std::vector<std::int32_t>> bad;
        Args options;
        std::vector<Row> rows; ///< in time order
    } cases[] = {
        {"records: a's line 10 from the other station's better copy, c trimmed",
         {{"a.GC", {10}}},
         {},
         {{"a.GC", "mended", {1, 801}, 1, 0, 800},
          {"a.WI", "dropped", nullptr, 0, 0, 0},
          {"c.GC", "trimmed", {201, 701}, 0, 0, 500}}},
        {"whole lines: the same, headers telling what was kept",
         {{"a.GC", {10}}},
         {"--whole-lines"},
         {{"a.GC", "mended", {1, 801}, 1, 0, 800},
          {"a.WI", "dropped", nullptr, 0, 0, 0},
          {"c.GC", "trimmed", {201, 701}, 0, 0, 500}}},
        {"bad lines dropped: a's line 10 bad in both copies, its 790 taken from c, c's 400 bad",
         {{"a.GC", {10, 790}}, {"a.WI", {10, 790}}, {"c.GC", {400}}},
         {"--whole-lines", "--drop-bad-lines"},
         {{"a.GC", "trimmed", {1, 801}, 1, 1, 799},
          {"a.WI", "dropped", nullptr, 0, 0, 0},
          {"c.GC", "trimmed", {201, 701}, 0, 1, 499}}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        WriteDay(k.bad);
        const testsupport::TempDir out;
        const std::string provenance = out.File("lines.jsonl");
        Args args{"dedupe", "--json", "--provenance", provenance, "--output-dir", out.Path()};
        args.insert(args.end(), k.options.begin(), k.options.end());
        for (const char* name : {"c.GC", "a.GC", "a.WI"}) {
            args.push_back(File(name));
        }
        const testsupport::ProgramRun run = RunCli(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::vector<std::string> lines = Lines(run.out);
        ASSERT_EQ(lines.size(), k.rows.size()) << run.out;
        const bool wholeLines = !k.options.empty();
        std::map<std::string, std::string> outputs; ///< by input
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Row& row = k.rows[i];
            SCOPED_TRACE(row.file);
            const json object = json::parse(lines[i]);
            EXPECT_EQ(object["file"], File(row.file));
            EXPECT_EQ(object["action"], row.action);
            EXPECT_EQ(object["kept"], row.kept);
            EXPECT_EQ(object["replaced"], row.replaced);
            EXPECT_EQ(object["left_out"], row.leftOut);
            if (row.action == "dropped") {
                EXPECT_EQ(object["class"], "duplicate");
                continue;
            }
            const std::string output = object["output"];
            outputs[File(row.file)] = output;
            const gac::FileFormat in = gac::DetectFileFormat(File(row.file));
            const gac::FileFormat made = gac::DetectFileFormat(output);
            ASSERT_EQ(made.format, gac::GacFormat::PodGac);
            EXPECT_EQ(made.pod.blocked, in.pod.blocked);
            EXPECT_EQ(made.pod.archiveHeader.present, in.pod.archiveHeader.present);
            EXPECT_EQ(made.pod.archiveHeader.ebcdic, in.pod.archiveHeader.ebcdic);
            const std::string bytes = ReadWholeFile(output);
            const std::string input = ReadWholeFile(File(row.file));
            const auto head = static_cast<std::size_t>(in.LineBase() + in.LineSize());
            const std::size_t fill = in.pod.blocked && row.lines % 2 != 0 ? kLine : 0;
            EXPECT_EQ(bytes.size(), head + kLine * static_cast<std::size_t>(row.lines) + fill);
            if (!wholeLines) {
                EXPECT_EQ(bytes.substr(0, head), input.substr(0, head));
                continue;
            }
            // The headers tell the lines written, whichever file each comes from.
            EXPECT_EQ(made.podHeader.scanCount, row.lines);
            const std::string firstLine = LineOf(bytes, made, 1);
            const std::string lastLine = LineOf(bytes, made, row.lines);
            const gac::LineSummary first =
                gac::SummarisePodLine(std::as_bytes(std::span(firstLine)), 1);
            const gac::LineSummary last =
                gac::SummarisePodLine(std::as_bytes(std::span(lastLine)), row.lines);
            EXPECT_EQ(made.podHeader.start, first.time);
            EXPECT_EQ(made.podHeader.end, last.time);
            const std::string name = std::string(row.file) == "a.GC"
                                         ? "NSS.GHRR.NJ.D96144.S1000.E1006.B0456767.GC"
                                         : "NSS.GHRR.NJ.D96144.S1006.E1010.B0456767.GC";
            EXPECT_EQ(made.podHeader.dataSetName, name);
            EXPECT_EQ(made.pod.archiveHeader.text.substr(gac::podarchive::kDataSetName, 42), name);
        }

        // Every line of every output is the line its provenance row names, byte for byte,
        // each read where its own file's layout has it.
        std::int32_t traced = 0;
        for (const std::string& line : Lines(ReadWholeFile(provenance))) {
            const json row = json::parse(line);
            const std::string output = row["output"];
            const std::string input = row["input"];
            const gac::FileFormat outFormat = gac::DetectFileFormat(output);
            const gac::FileFormat inFormat = gac::DetectFileFormat(input);
            const std::string outBytes = ReadWholeFile(output);
            const std::string inBytes = ReadWholeFile(input);
            const std::int32_t outputFirst = row["output_lines"][0];
            const std::int32_t inputFirst = row["input_lines"][0];
            const std::int32_t count = row["input_lines"][1].get<std::int32_t>() - inputFirst;
            for (std::int32_t i = 0; i < count; ++i) {
                ASSERT_TRUE(LineOf(outBytes, outFormat, outputFirst + i) ==
                            LineOf(inBytes, inFormat, inputFirst + i))
                    << row.dump() << " line " << i;
            }
            traced += count;
        }
        EXPECT_EQ(traced, k.rows[0].lines + k.rows[2].lines);
        EXPECT_EQ(testsupport::FilesIn(out).size(), 3U) << "two outputs and the provenance";
    }
}

TEST_F(PodDedupeTest, PodAndKlmFilesAreNeverOfOneSatellite)
{
    WriteDay({});
    fixtures::GacFileRecipe klm;
    klm.satellite = "NN";
    klm.lines = fixtures::PassLines({2010, 74, 36'000'000}, 700);
    fixtures::WriteRealisticGacFile(File("k.GC"), klm);
    const testsupport::TempDir out;
    const testsupport::ProgramRun run =
        RunCli({"dedupe", "--output-dir", out.Path(), File("a.GC"), File("k.GC")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "tolvane-cli: the files are of several satellites (NOAA-14, NOAA-18); "
                       "dedupe takes one satellite's files: nothing written\n");
    EXPECT_TRUE(testsupport::FilesIn(out).empty());
}

} // namespace
