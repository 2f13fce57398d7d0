#include "app/core/fileargument.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(FileArgument, TakesTheNamedFileAsItsBytesMadeAbsolute)
{
    const struct
    {
        const char* name;
        std::vector<std::string> arguments;
        std::string file;
    } rows[] = {
        {"none", {}, ""},
        {"options only", {"--help", "-v"}, ""},
        {"relative", {"pass.GC"}, "/data/gac/pass.GC"},
        {"absolute", {"/archive/pass.GC"}, "/archive/pass.GC"},
        {"through a parent", {"../pm/./pass.GC"}, "/data/pm/pass.GC"},
        {"not UTF-8", {"caf\xe9\xff.GC"}, "/data/gac/caf\xe9\xff.GC"},
        {"after an option", {"--verbose", "pass.GC"}, "/data/gac/pass.GC"},
        {"a dash name after --", {"--", "-odd.GC"}, "/data/gac/-odd.GC"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FileArgument(row.arguments, "/data/gac"), row.file);
    }
}

} // namespace
} // namespace app
