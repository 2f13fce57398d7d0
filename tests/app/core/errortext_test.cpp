/*
 * Checks two small text functions: ErrorBoxText, which closes a message with a full stop or cuts
 * it to length, and ApplicationTitle, which makes a title from a program's path.
 */
#include "app/core/errortext.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// A slash at the end gets a full stop too, while a bracket, a space or an exclamation mark does
// not, and an empty message stays empty.
TEST(ErrorBoxText, EndsInAFullStopAfterALetterOrDigitOnly)
{
    const struct
    {
        const char* message;
        const char* shown;
    } rows[] = {
        {"File not found", "File not found."},
        {"I/O error 32", "I/O error 32."},
        {"'' is not a valid integer value", "'' is not a valid integer value."},
        {"Done.", "Done."},
        {"Really!", "Really!"},
        {"(see above)", "(see above)"},
        {"trailing space ", "trailing space "},
        {"slash/", "slash/."},
        {"", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        EXPECT_EQ(ErrorBoxText(row.message), row.shown);
    }
}

TEST(ErrorBoxText, CutsALongMessageToWhatABoxCanShow)
{
    const std::string number(5'000'000, '7');
    const std::string shown = ErrorBoxText("'" + number + "' is not a valid integer value");
    // The opening quote and 996 sevens are 997 characters; the three dots make 1000.
    EXPECT_EQ(shown, std::string(1, '\'') + std::string(996, '7') + "...");
    EXPECT_EQ(shown.size(), 1000U);

    const std::string longest(1000, 'x');
    // The limit applies before the full stop is added: 1000 characters stay whole and are shown as
    // 1001, while 1001 are cut to 997 and the dots.
    EXPECT_EQ(ErrorBoxText(longest), longest + ".");
    EXPECT_EQ(ErrorBoxText(longest + "y"), std::string(997, 'x') + "...");
}

TEST(ApplicationTitle, IsTheProgramNameCutAtItsFirstDotWithTheRestLowered)
{
    // Dots in folder names do not count, and the first letter keeps its case, so tOLVANE becomes
    // tolvane and TOLVANE.EXE becomes Tolvane.
    const struct
    {
        const char* path;
        const char* title;
    } rows[] = {
        {"/usr/bin/tolvane", "tolvane"},
        {"/opt/TOLVANE.EXE", "Tolvane"},
        {"Tolvane.v2.exe", "Tolvane"},
        {"/x.y/tOLVANE", "tolvane"},
        {"", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(ApplicationTitle(row.path), row.title);
    }
}

} // namespace
} // namespace app
