#include "fixtures/realisticgac.h"
#include "gac/ioerror.h"
#include "gac/recordcopier.h"
#include "gac/splicedcopy.h"
#include "tests/gac/progressrecorder.h"
#include "tests/support/outputfiles.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace gac {
namespace {

using testsupport::ReadWholeFile;
using testsupport::TempDir;

constexpr std::size_t kLine = 4608;

/// Two stations' copies of one pass of 300 lines: the second's lines differ from the first's
/// (each says a gap precedes it), so every spliced byte shows where it came from.
class SplicedCopyTest : public ::testing::Test
{
protected:
    SplicedCopyTest()
    {
        const std::vector<fixtures::GacLine> lines =
            fixtures::PassLines({2010, 74, 36'000'000}, 300);
        std::vector<fixtures::GacLine> flagged = lines;
        for (fixtures::GacLine& line : flagged) {
            line.gapBefore = true;
        }
        Write(First(), lines, true);
        Write(Second(), flagged, true);
        Write(Bare(), flagged, false);
    }

    void Write(const std::string& path, std::vector<fixtures::GacLine> lines,
               bool archiveHeader) const
    {
        fixtures::GacFileRecipe recipe;
        recipe.archiveHeader = archiveHeader;
        recipe.lines = std::move(lines);
        fixtures::WriteRealisticGacFile(path, recipe);
    }

    std::string First() const { return m_dir.File("first.GC"); }
    std::string Second() const { return m_dir.File("second.GC"); }
    std::string Bare() const { return m_dir.File("bare.GC"); }

    /// The first file's bytes with the spliced lines' bytes put in place of its own, each
    /// line found where its file keeps it.
    std::string Composite(std::span<const SplicedLines> spliced) const
    {
        std::string bytes = ReadWholeFile(First());
        for (const SplicedLines& lines : spliced) {
            const std::string other = ReadWholeFile(lines.input);
            const std::size_t offset = lines.lineOffset;
            for (std::int32_t i = 0; i < lines.endLine - lines.firstLine; ++i) {
                bytes.replace(
                    512 + kLine * static_cast<std::size_t>(lines.atLine + i), kLine,
                    other.substr(offset + kLine * static_cast<std::size_t>(lines.firstLine + i),
                                 kLine));
            }
        }
        return bytes;
    }

    TempDir m_dir;
};

TEST_F(SplicedCopyTest, PutsEachSplicedLineWholeWhereTheLayoutPutsTheLineItReplaces)
{
    const struct
    {
        const char* name;
        std::int32_t first;
        std::int32_t end;
        std::vector<SplicedLines> spliced;
    } cases[] = {
        {"one line inside", 10, 50, {{Second(), 512, 20, 21, 20}}},
        {"the first line", 10, 50, {{Second(), 512, 10, 11, 10}}},
        {"the last line, cut where its record ends", 10, 50, {{Second(), 512, 49, 50, 49}}},
        {"the last line of the file", 250, 301, {{Second(), 512, 300, 301, 300}}},
        {"runs of two files, one without an archive header",
         1,
         301,
         {{Bare(), 0, 100, 110, 5}, {Second(), 512, 200, 201, 150}}},
    };
    for (const auto& c : cases) {
        const std::string composite = Composite(c.spliced);
        for (const OutputLayout layout : {OutputLayout::Records, OutputLayout::WholeLines}) {
            const bool whole = layout == OutputLayout::WholeLines;
            SCOPED_TRACE(std::string(c.name) + (whole ? ", whole lines" : ", records"));
            gactest::ProgressRecorder progress;
            WriteSplicedUnnamed(RecordFile(First()), 512, c.first, c.end, c.spliced,
                                m_dir.File("out.gac"), progress, layout)
                ->Commit();
            const std::string written = ReadWholeFile(m_dir.File("out.gac"));
            const std::size_t body = kLine * static_cast<std::size_t>(c.end - c.first);
            // Unspliced, the same layout holds the same headers.
            CopyRecords(First(), c.first, c.end, m_dir.File("plain.gac"), progress, layout);
            const std::string plain = ReadWholeFile(m_dir.File("plain.gac"));
            ASSERT_EQ(written.size(), plain.size());
            const std::size_t head = plain.size() - body;
            EXPECT_TRUE(written.substr(0, head) == plain.substr(0, head));
            const std::size_t from = (whole ? 512 : 0) + kLine * static_cast<std::size_t>(c.first);
            EXPECT_TRUE(written.substr(head) == composite.substr(from, body));
            EXPECT_FALSE(written == plain);
        }
    }
}

TEST_F(SplicedCopyTest, ReportsProgressByBytesAndRefusesLinesItCannotPlace)
{
    gactest::ProgressRecorder progress;
    const RecordFile first(First());
    const std::vector<SplicedLines> one{{Second(), 512, 100, 101, 100}};
    WriteSplicedUnnamed(first, 512, 1, 201, one, m_dir.File("out.gac"), progress)->Commit();
    // 200 records' bytes in pieces of at most 64 records: up to the spliced line, the line,
    // the rest.
    EXPECT_EQ(progress.log,
              (std::vector<std::string>{"progress 0", "progress 32", "events", "progress 49",
                                        "events", "progress 50", "events", "progress 82", "events",
                                        "progress 100", "events"}));

    const struct
    {
        const char* name;
        std::vector<SplicedLines> spliced;
    } refused[] = {
        {"before the first line", {{Second(), 512, 5, 6, 0}}},
        {"past the end", {{Second(), 512, 5, 7, 200}}},
        {"overlapping", {{Second(), 512, 5, 8, 20}, {Second(), 512, 5, 6, 22}}},
        {"no line", {{Second(), 512, 5, 5, 20}}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(
            WriteSplicedUnnamed(first, 512, 1, 201, c.spliced, m_dir.File("bad.gac"), progress),
            std::invalid_argument);
    }
    const std::vector<SplicedLines> beyond{{Second(), 512, 301, 302, 100}};
    EXPECT_THROW(
        {
            try {
                WriteSplicedUnnamed(first, 512, 1, 201, beyond, m_dir.File("bad.gac"), progress);
            } catch (const IoError& error) {
                EXPECT_STREQ(error.what(), "Read beyond end of file");
                throw;
            }
        },
        IoError);
    EXPECT_FALSE(std::filesystem::exists(m_dir.File("bad.gac")));
}

} // namespace
} // namespace gac
