#include "gac/textheader.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

namespace gac {
namespace {

std::string HeaderOf(const std::string& bytes)
{
    testsupport::TempDir dir;
    const std::string path = dir.File("header.gac");
    testsupport::WriteWholeFile(path, bytes);
    return ReadTextHeader(path);
}

TEST(ReadTextHeader, EndsAtTheFirstLineEndOrAfterTwoHundredCharacters)
{
    const std::string letters(300, 'h');
    const struct
    {
        const char* name;
        std::string bytes;
        std::string header;
    } rows[] = {
        {"empty file", "", ""},
        {"carriage return after 9 characters", "123456789\r\nmore", "123456789"},
        {"Ctrl-Z as the 100th byte", std::string(99, 'z') + "\x1a" + letters, std::string(99, 'z')},
        {"line feed kept as a character", "abcd\nefgh" + letters,
         ("abcd\nefgh" + letters).substr(0, 200)},
        {"no line end in 300 bytes", letters, letters.substr(0, 200)},
        {"carriage return at byte 201 is too late", std::string(200, 'a') + "\r",
         std::string(200, 'a')},
        {"short file without line end", "ABC", "ABC"},
        {"carriage return first", "\rABC", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HeaderOf(row.bytes), row.header);
    }
}

TEST(HeaderField, IsTakenByPositionAndCutShortAtTheEnd)
{
    const std::string header = "0123456789";
    EXPECT_EQ(HeaderField(header, {0, 3}), "012");
    EXPECT_EQ(HeaderField(header, {8, 4}), "89");
    EXPECT_EQ(HeaderField(header, {9, 1}), "9");
    EXPECT_EQ(HeaderField(header, {10, 1}), "");
    EXPECT_EQ(HeaderField(header, archivefield::kMotion), "");
    EXPECT_EQ(HeaderField(" padded ", {0, 8}), " padded ");
}

} // namespace
} // namespace gac
