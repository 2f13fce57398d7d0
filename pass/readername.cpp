#include "pass/readername.h"

#include <algorithm>

namespace pass {
namespace {

// 'w' a word character, '#' a digit, '?' any character but a line feed, anything else itself.
constexpr std::string_view kPattern = "www.wwww.ww?D#####.S####.E####.B#######.ww";
static_assert(kPattern.size() == kReadersNameLength);

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsWord(char c)
{
    return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool Fits(char form, char c)
{
    if (static_cast<unsigned char>(c) >= 0x80) {
        return false;
    }
    switch (form) {
    case 'w':
        return IsWord(c);
    case '#':
        return IsDigit(c);
    case '?':
        return c != '\n';
    default:
        return form == c;
    }
}

/// The piece of `name` after its `n`-th dot, up to the next one.
std::string_view Piece(std::string_view name, int n)
{
    for (int i = 0; i < n; ++i) {
        const auto dot = name.find('.');
        if (dot == std::string_view::npos) {
            return {};
        }
        name.remove_prefix(dot + 1);
    }
    return name.substr(0, name.find('.'));
}

} // namespace

bool StartsWithReadersName(std::string_view text) noexcept
{
    return text.size() >= kPattern.size() &&
           std::equal(kPattern.begin(), kPattern.end(), text.begin(), Fits);
}

std::optional<std::string_view> FindReadersName(std::string_view path) noexcept
{
    for (std::size_t at = 0; at + kPattern.size() <= path.size(); ++at) {
        if (StartsWithReadersName(path.substr(at))) {
            return path.substr(at, kPattern.size());
        }
    }
    return std::nullopt;
}

ReadersNameParts SplitReadersName(std::string_view name) noexcept
{
    return {Piece(name, 1), Piece(name, 2)};
}

} // namespace pass
