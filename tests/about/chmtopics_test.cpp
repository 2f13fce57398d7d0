#include "app/about/chmarchive.h"
#include "app/about/chmtopics.h"
#include "tests/support/qtprint.h"
#include "tests/support/tempdir.h"

#include <QDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kHelpFile(TOLVANE_HELP_FILE);

std::filesystem::path Fixture(const char* name)
{
    return std::string(TOLVANE_TEST_HELP_DIR) + name;
}

struct Entry
{
    std::uint16_t code;
    QByteArray data;
    int claimedLength = -1; ///< the length written into the entry when not data's own
};

QByteArray SystemObject(const std::vector<Entry>& entries)
{
    QByteArray bytes("\x03\x00\x00\x00", 4);
    for (const Entry& entry : entries) {
        const int length =
            entry.claimedLength < 0 ? static_cast<int>(entry.data.size()) : entry.claimedLength;
        bytes.append(static_cast<char>(entry.code & 0xff));
        bytes.append(static_cast<char>(entry.code >> 8));
        bytes.append(static_cast<char>(length & 0xff));
        bytes.append(static_cast<char>(length >> 8));
        bytes.append(entry.data);
    }
    return bytes;
}

QByteArray Text(const char* text)
{
    return QByteArray(text, static_cast<qsizetype>(std::char_traits<char>::length(text)) + 1);
}

struct SystemRow
{
    std::string name;
    QByteArray system;
    std::optional<QByteArray> expected;
};

TEST(SystemEntry, FindsTheEntryByLittleEndianCodeAndStopsAtItsNul)
{
    const QByteArray wide(300, 'x');
    const SystemRow rows[] = {
        {"among others",
         SystemObject({{9, Text("compiler")}, {2, Text("index.htm")}, {3, Text("Title")}}),
         QByteArray("index.htm")},
        {"after a long entry", SystemObject({{4, wide}, {2, Text("page.htm")}}),
         QByteArray("page.htm")},
        {"first of two", SystemObject({{2, Text("one.htm")}, {2, Text("two.htm")}}),
         QByteArray("one.htm")},
        {"without a NUL", SystemObject({{2, QByteArray("bare.htm")}}), QByteArray("bare.htm")},
        {"with a NUL inside", SystemObject({{2, QByteArray("in.htm\0junk", 11)}}),
         QByteArray("in.htm")},
        {"empty entry", SystemObject({{2, QByteArray()}}), QByteArray()},
        {"absent", SystemObject({{3, Text("Title")}, {0, Text("toc.hhc")}}), std::nullopt},
        {"code 0x0200 is not 2", SystemObject({{0x0200, Text("no.htm")}}), std::nullopt},
        {"length past the end", SystemObject({{3, Text("T"), 200}, {2, Text("x.htm")}}),
         std::nullopt},
        {"cut inside an entry header", SystemObject({}) + QByteArray("\x02\x00\x05", 3),
         std::nullopt},
        {"version only", SystemObject({}), std::nullopt},
        {"empty object", QByteArray(), std::nullopt},
    };
    for (const SystemRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SystemEntry(row.system, SystemCode::DefaultTopic), row.expected);
    }
}

TEST(FirstContentsTopic, TakesTheFirstLocalParameter)
{
    struct Row
    {
        std::string name;
        QByteArray contents;
        QString expected;
    };
    const Row rows[] = {
        {"usual form",
         R"(<ul><li><object type="text/sitemap"><param name="Name" value="B">)"
         R"(<param name="Local" value="beta.htm"></object><li><object type="text/sitemap">)"
         R"(<param name="Local" value="alpha.htm"></object></ul>)",
         QStringLiteral("beta.htm")},
        {"capitals and spaces", R"(<PARAM NAME = "Local"  VALUE = "sub\page.htm#top">)",
         QStringLiteral("sub\\page.htm#top")},
        {"no page named", R"(<param name="Name" value="Nothing">)", QString()},
        {"empty", QByteArray(), QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FirstContentsTopic(row.contents), row.expected);
    }
}

TEST(TopicPath, RootsTheTopicWithForwardSlashes)
{
    const std::pair<QString, QString> rows[] = {
        {QStringLiteral("index.htm"), QStringLiteral("/index.htm")},
        {QStringLiteral("/index.htm"), QStringLiteral("/index.htm")},
        {QStringLiteral("sub\\page.htm#part"), QStringLiteral("/sub/page.htm#part")},
        {QStringLiteral(" index.htm "), QStringLiteral("/index.htm")},
        {QString(), QString()},
    };
    for (const auto& [topic, expected] : rows) {
        SCOPED_TRACE(topic.toStdString());
        EXPECT_EQ(TopicPath(topic), expected);
    }
}

TEST(DefaultTopic, FallsBackFromDefaultTopicToContentsToFirstPage)
{
    struct Row
    {
        std::string name;
        std::filesystem::path file;
        QString topic;
        QString title;
    };
    const Row rows[] = {
        {"the program's help file", kHelpFile, QStringLiteral("/index.htm"),
         QStringLiteral("Tolvane Help")},
        {"contents, no default topic", Fixture("contentsonly.chm"), QStringLiteral("/beta.htm"),
         QStringLiteral("Contents only")},
        {"default topic not in the file", Fixture("gonedefault.chm"), QStringLiteral("/beta.htm"),
         QString()},
        {"pages only: first by name", Fixture("pagesonly.chm"), QStringLiteral("/alpha.htm"),
         QString()},
        {"no file", Fixture("absent.chm"), QString(), QString()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const ChmArchive archive(row.file);
        EXPECT_EQ(DefaultTopic(archive), row.topic);
        EXPECT_EQ(HelpTitle(archive), row.title);
    }
}

TEST(ChmArchive, ReadsObjectsWhateverTheirLetterCase)
{
    const ChmArchive archive(Fixture("pagesonly.chm"));
    ASSERT_TRUE(archive.IsOpen());
    const auto page = archive.Read(QStringLiteral("/beta.htm"));
    ASSERT_TRUE(page.has_value());
    EXPECT_TRUE(page->startsWith("<html><head><title>Page beta</title>"));
    EXPECT_EQ(archive.Read(QStringLiteral("/BETA.HTM")), page);
    EXPECT_TRUE(archive.Contains(QStringLiteral("/Gamma.htm")));

    EXPECT_EQ(archive.Read(QStringLiteral("/delta.htm")), std::nullopt);
    EXPECT_FALSE(archive.Contains(QStringLiteral("/delta.htm")));
    EXPECT_EQ(archive.Pages(),
              QStringList({QStringLiteral("/alpha.htm"), QStringLiteral("/beta.htm"),
                           QStringLiteral("/gamma.htm")}));
}

TEST(ChmArchive, FilesThatAreNoHelpFilesGiveAnArchiveThatIsNotOpen)
{
    const testsupport::TempDir dir;
    testsupport::WriteWholeFile(dir.File("empty.chm"), "");
    testsupport::WriteWholeFile(dir.File("text.chm"), std::string(5000, 'x'));
    testsupport::WriteWholeFile(dir.File("cut.chm"),
                                testsupport::ReadWholeFile(TOLVANE_HELP_FILE).substr(0, 40));
    QDir(QString::fromStdString(dir.Path())).mkdir(QStringLiteral("folder.chm"));

    for (const char* name : {"absent.chm", "empty.chm", "text.chm", "cut.chm", "folder.chm"}) {
        SCOPED_TRACE(name);
        const ChmArchive archive(dir.File(name));
        EXPECT_FALSE(archive.IsOpen());
        EXPECT_EQ(archive.Read(QStringLiteral("/#SYSTEM")), std::nullopt);
        EXPECT_FALSE(archive.Contains(QStringLiteral("/index.htm")));
        EXPECT_TRUE(archive.Pages().isEmpty());
        EXPECT_EQ(DefaultTopic(archive), QString());
    }
}

} // namespace
