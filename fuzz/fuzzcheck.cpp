#include "fuzz/fuzzcheck.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

void Check(bool ok, std::string_view what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()),
                     what.data());
        std::abort();
    }
}

std::string_view AsText(const std::uint8_t* data, std::size_t size) noexcept
{
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzz
