#include "pass/readername.h"

#include <algorithm>
#include <iterator>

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

std::string ReadersNameText(std::string_view field)
{
    field = field.substr(0, field.find_last_not_of('\0') + 1);
    std::string text;
    std::copy_if(field.begin(), field.end(), std::back_inserter(text),
                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    return text;
}

bool ReadersTakePodArchiveHeader(std::string_view start) noexcept
{
    constexpr std::size_t kNameAt = 30;
    constexpr std::size_t kNameLength = 44;
    if (start.size() < kNameAt + kNameLength) {
        return false;
    }
    std::string_view name = start.substr(kNameAt, kNameLength);
    constexpr std::size_t kEmptyNulls = 42;
    if (name.substr(0, kEmptyNulls).find_first_not_of('\0') == std::string_view::npos &&
        name.substr(kEmptyNulls) == "  ") {
        return true;
    }
    name = name.substr(0, name.find_last_not_of('\0') + 1);
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) &&
           StartsWithReadersName(name);
}

ReadersNameParts SplitReadersName(std::string_view name) noexcept
{
    return {Piece(name, 1), Piece(name, 2)};
}

} // namespace pass
