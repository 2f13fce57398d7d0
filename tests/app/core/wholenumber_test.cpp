/*
 * Checks which texts ToWholeNumber turns into a 32-bit integer, and that the refused ones raise a
 * ConversionError quoting the text unchanged.
 */
#include "app/core/conversionerror.h"
#include "app/core/wholenumber.h"
#include "tests/support/expecterror.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ToWholeNumber, AcceptsDecimalAndHexadecimalWithinThirtyTwoBits)
{
    // A sign may stand before the hexadecimal prefix: "-$10" is -16. The lowest value is written
    // as -2147483647 - 1 because 2147483648 does not fit in an int.
    const struct
    {
        const char* text;
        std::int32_t value;
    } rows[] = {
        {"0", 0},
        {"115", 115},
        {"  205", 205},
        {"+610", 610},
        {"-8", -8},
        {"007", 7},
        {"$1F", 31},
        {"x1f", 31},
        {"X10", 16},
        {"0x7FFFFFFF", 2147483647},
        {"0XaB", 171},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(ToWholeNumber(row.text), row.value);
    }
}

TEST(ToWholeNumber, RefusesAnythingElseNamingTheTextAsRead)
{
    // Leading spaces are accepted above, but a trailing space or a leading tab is not. "$80000000"
    // is 2147483648, one past the limit, and must not wrap to a negative number.
    for (const char* text : {"", " ", "12 ", "1.5", "abc", "--5", "+-5", "- 5", "$", "0x",
                             "2147483648", "-2147483649", "$80000000", "1e3", "12\n", "\t7"}) {
        SCOPED_TRACE(text);
        // Appended: "text" + std::string makes GCC 12 warn in Release builds.
        testsupport::ExpectErrorMessage<ConversionError>(
            [&] { ToWholeNumber(text); },
            std::string("'").append(text).append("' is not a valid integer value"));
    }
}

} // namespace
} // namespace app
