#include "gac/sharedlibrary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace gac {
namespace {

TEST(LoadedFunction, GivesTheLibrarysFunction)
{
    using Length = std::size_t (*)(const char*);
    const auto length = reinterpret_cast<Length>(LoadedFunction("libc.so.6", "strlen"));
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("coast"), 5U);
    // Loaded again, the same library gives the same function.
    EXPECT_EQ(reinterpret_cast<Length>(LoadedFunction("libc.so.6", "strlen")), length);
}

TEST(LoadedFunction, NamesTheLibraryWhenItOrTheFunctionIsMissing)
{
    struct Case
    {
        const char* library;
        const char* symbol;
        const char* says;
    };
    const Case cases[] = {
        {"libtolvane-none.so.0", "nc_open", "libtolvane-none.so.0 cannot be loaded"},
        {"libc.so.6", "tolvane_no_such_function",
         "libc.so.6 has no function tolvane_no_such_function"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.library);
        try {
            LoadedFunction(each.library, each.symbol);
            ADD_FAILURE() << "loaded";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()).rfind(each.says, 0), 0U) << error.what();
        }
    }
}

} // namespace
} // namespace gac
