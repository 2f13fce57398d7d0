#include "fixtures/podgac.h"
#include "fixtures/realisticgac.h"
#include "gac/ioerror.h"
#include "gac/recordbatch.h"
#include "pass/readahead.h"
#include "tests/support/expecterror.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <stop_token>
#include <utility>
#include <vector>

namespace pass {
namespace {

using testsupport::TempDir;

/// Each line handed on: its number and its bytes.
using Lines = std::vector<std::pair<std::int32_t, std::vector<std::byte>>>;

LineBytesSink Collect(Lines& lines)
{
    return [&lines](std::span<const std::byte> bytes, std::int32_t line) {
        lines.emplace_back(line, std::vector<std::byte>(bytes.begin(), bytes.end()));
    };
}

/// A KLM file of 3 batches and a bit, with an archive header, and a POD file.
struct Files
{
    TempDir dir;
    std::string klm = dir.File("klm.gac");
    std::string pod = dir.File("pod.gac");

    Files()
    {
        fixtures::GacFileRecipe recipe;
        recipe.archiveHeader = true;
        recipe.lines = fixtures::PassLines({2009, 132, 0}, 3 * gac::kRecordsPerBatch + 5);
        fixtures::WriteRealisticGacFile(klm, recipe);
        fixtures::PodFileRecipe podRecipe;
        podRecipe.lines = fixtures::PassLines({1999, 200, 0}, 150);
        fixtures::WritePodGacFile(pod, podRecipe);
    }
};

// The same lines, bytes and order as reading on the calling thread, whole files and ranges
// that start and end inside a block.
TEST(ScanLineBytesAhead, HandsOnWhatScanLineBytesHandsOnInEitherFormat)
{
    const Files files;
    const struct
    {
        const char* name;
        const std::string& path;
        LineScanOptions options;
        std::size_t lines;
    } rows[] = {
        {"KLM, every line", files.klm, {}, 3 * gac::kRecordsPerBatch + 5},
        {"KLM, a range", files.klm, {.firstLine = 30, .endLine = 140}, 110},
        {"POD, every line", files.pod, {}, 150},
        {"POD, past the end", files.pod, {.firstLine = 100, .endLine = 900}, 51},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const gac::RecordFile file(row.path);
        const gac::FileFormat format = gac::DetectFileFormat(file);
        Lines ahead;
        Lines here;
        EXPECT_TRUE(ScanLineBytesAhead(file, format, row.options, Collect(ahead)));
        EXPECT_TRUE(ScanLineBytes(file, format, row.options, Collect(here)));
        EXPECT_EQ(ahead.size(), row.lines);
        EXPECT_EQ(ahead, here);
    }
}

// A file cut short while it is read, well ahead of the lines read so far: the lines read
// before the cut are all handed on, then the reading's error comes out on the calling thread.
TEST(ScanLineBytesAhead, AReadingErrorComesAfterTheLinesReadBeforeIt)
{
    TempDir dir;
    const std::string path = dir.File("long.gac");
    fixtures::GacFileRecipe recipe;
    recipe.lines = fixtures::PassLines({2009, 132, 0}, 20 * gac::kRecordsPerBatch);
    const std::uintmax_t kept = 4608 * (10 * gac::kRecordsPerBatch + 7);
    const auto cutAtTheFirstLine = [&](Lines& lines) {
        return [&lines, &path, kept](std::span<const std::byte> bytes, std::int32_t line) {
            if (line == 1) {
                std::filesystem::resize_file(path, kept);
            }
            lines.emplace_back(line, std::vector<std::byte>(bytes.begin(), bytes.end()));
        };
    };
    Lines ahead;
    fixtures::WriteRealisticGacFile(path, recipe);
    {
        const gac::RecordFile file(path);
        testsupport::ExpectErrorWithCode<gac::IoError>(
            [&] {
                ScanLineBytesAhead(file, gac::DetectFileFormat(file), {}, cutAtTheFirstLine(ahead));
            },
            gac::kReadBeyondEndOfFile, gac::IoError(gac::kReadBeyondEndOfFile).what());
    }
    Lines here;
    fixtures::WriteRealisticGacFile(path, recipe);
    {
        const gac::RecordFile file(path);
        EXPECT_THROW(ScanLineBytes(file, gac::DetectFileFormat(file), {}, cutAtTheFirstLine(here)),
                     gac::IoError);
    }
    EXPECT_GE(here.size(), 9U * gac::kRecordsPerBatch);
    EXPECT_EQ(ahead, here);
}

// What the sink throws ends the reading at once and comes out as it was; a stop asked for
// ends it between blocks, and the scan says so.
TEST(ScanLineBytesAhead, TheSinksErrorOrAStopEndsTheReading)
{
    const Files files;
    const gac::RecordFile file(files.klm);
    const gac::FileFormat format = gac::DetectFileFormat(file);
    std::int32_t last = 0;
    EXPECT_THROW(ScanLineBytesAhead(file, format, {},
                                    [&last](std::span<const std::byte>, std::int32_t line) {
                                        last = line;
                                        if (line == 70) {
                                            throw std::runtime_error("enough");
                                        }
                                    }),
                 std::runtime_error);
    EXPECT_EQ(last, 70);

    std::stop_source stop;
    last = 0;
    EXPECT_FALSE(ScanLineBytesAhead(file, format, {.stop = stop.get_token()},
                                    [&](std::span<const std::byte>, std::int32_t line) {
                                        last = line;
                                        if (line == 10) {
                                            stop.request_stop();
                                        }
                                    }));
    EXPECT_GE(last, 10);
    EXPECT_LT(last, 3 * gac::kRecordsPerBatch);

    Lines none;
    EXPECT_THROW(ScanLineBytesAhead(file, format, {.firstLine = 0}, Collect(none)),
                 std::invalid_argument);
    EXPECT_TRUE(none.empty());
}

} // namespace
} // namespace pass
