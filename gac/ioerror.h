#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace gac {

/// Result codes of the file layer that have a message of their own.
inline constexpr int kFileNotFound = 2;
inline constexpr int kInvalidFilename = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kFileAccessDenied = 5;
inline constexpr int kIoErrorBusy = 32;
inline constexpr int kReadBeyondEndOfFile = 100;
inline constexpr int kDiskFull = 101;
inline constexpr int kInvalidNumericInput = 106;

/// The message that goes with a result code: "File not found" for 2 and so on, and
/// "I/O error N" for every code without a message of its own.
std::string IoErrorMessage(int code);

/// A failed file operation, carrying its numeric result code and the message shown for it.
class IoError : public std::runtime_error
{
public:
    /// An error whose message is the one of its code (see IoErrorMessage).
    explicit IoError(int code);

    /// An operating-system failure that has no message of its own: "I/O error N", code N,
    /// even where N coincides with a code that names another cause.
    static IoError Unclassified(int osError);

    int Code() const noexcept { return m_code; }

    /// The file the failure concerns, where the file layer knows it; else empty. The message
    /// never holds it, so that every front can word it its own way.
    const std::string& Path() const noexcept { return m_path; }

    /// This error, about the file at `path`.
    IoError About(std::string path) &&;

private:
    IoError(int code, const std::string& message);

    int m_code;
    std::string m_path;
};

/// An IoError met while making or writing an output, with the output's path, so that a front
/// end can tell a failed output from a failed input and name the file concerned.
class OutputError : public IoError
{
public:
    OutputError(const IoError& cause, std::string path) : IoError(cause), m_path(std::move(path)) {}

    const std::string& Path() const noexcept { return m_path; }

private:
    std::string m_path;
};

} // namespace gac
