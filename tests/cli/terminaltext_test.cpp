#include "cli/terminaltext.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalText, EscapesControlsAndBytesThatAreNotUtf8AndKeepsTheRest)
{
    const struct
    {
        const char* name;
        std::string text;
        std::string shown;
    } cases[] = {
        {"plain text", "NSS.GHRR.NN.D04075.S1020", "NSS.GHRR.NN.D04075.S1020"},
        {"UTF-8 of two, three and four bytes", "Tromsø 漢 🛰", "Tromsø 漢 🛰"},
        {"escape, bell, tab, line end, DEL", "a\x1b[2Jb\x07\t\n\x7f",
         "a\\x1b[2Jb\\x07\\x09\\x0a\\x7f"},
        {"a NUL inside", std::string("a\0b", 3), "a\\x00b"},
        {"C1 controls (CSI as U+009B)",
         "\xc2\x9b"
         "31m\xc2\x80",
         "\\xc2\\x9b31m\\xc2\\x80"},
        {"U+00A0 is printable", "\xc2\xa0", "\xc2\xa0"},
        {"stray bytes", "\xff\xfe\x80", "\\xff\\xfe\\x80"},
        {"an overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"a surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
        {"a sequence cut short",
         "\xe6\xbc"
         "x",
         "\\xe6\\xbcx"},
        {"a sequence cut by the end", "x\xf0\x9f\x9b", "x\\xf0\\x9f\\x9b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cli::TerminalText(c.text), c.shown);
    }
}

} // namespace
