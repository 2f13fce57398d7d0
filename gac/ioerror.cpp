#include "gac/ioerror.h"

#include <array>
#include <utility>

namespace gac {
namespace {

constexpr std::array<std::pair<int, const char*>, 7> kMessages{{
    {kFileNotFound, "File not found"},
    {kInvalidFilename, "Invalid filename"},
    {kTooManyOpenFiles, "Too many open files"},
    {kFileAccessDenied, "File access denied"},
    {kReadBeyondEndOfFile, "Read beyond end of file"},
    {kDiskFull, "Disk full"},
    {kInvalidNumericInput, "Invalid numeric input"},
}};

std::string UnclassifiedMessage(int code)
{
    return "I/O error " + std::to_string(code);
}

} // namespace

std::string IoErrorMessage(int code)
{
    for (const auto& [known, message] : kMessages) {
        if (known == code) {
            return message;
        }
    }
    return UnclassifiedMessage(code);
}

IoError::IoError(int code) : IoError(code, IoErrorMessage(code)) {}

IoError::IoError(int code, const std::string& message) : std::runtime_error(message), m_code(code)
{}

IoError IoError::About(std::string path) &&
{
    m_path = std::move(path);
    return std::move(*this);
}

IoError IoError::Unclassified(int osError)
{
    return {osError, UnclassifiedMessage(osError)};
}

} // namespace gac
