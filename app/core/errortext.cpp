#include "app/core/errortext.h"

#include <algorithm>
#include <filesystem>

namespace app {

std::string ErrorBoxText(const std::string& message)
{
    if (message.size() > kLongestShownMessage) {
        // A box cannot show more anyway, and laying out megabytes of text takes seconds.
        return message.substr(0, kLongestShownMessage - 3) + "...";
    }
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        return message + ".";
    }
    return message;
}

std::string ApplicationTitle(const std::string& programPath)
{
    std::string title = std::filesystem::path(programPath).filename().string();
    title = title.substr(0, title.find('.'));
    if (!title.empty()) {
        std::transform(title.begin() + 1, title.end(), title.begin() + 1, [](unsigned char c) {
            return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        });
    }
    return title;
}

} // namespace app
