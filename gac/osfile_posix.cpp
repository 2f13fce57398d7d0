#include "gac/osfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace gac {
namespace {

std::optional<testing::InjectedFault> armedFault;

/// The armed fault for `action`, consumed, or 0.
int TakeFault(FileAction action) noexcept
{
    if (armedFault && armedFault->action == action) {
        if (armedFault->callsBefore > 0) {
            --armedFault->callsBefore;
            return 0;
        }
        const int osError = armedFault->osError;
        armedFault.reset();
        return osError;
    }
    return 0;
}

/// Whether a failed copy between files means only that the system cannot copy between
/// these two, so that reading and writing will do instead.
bool CannotCopyBetween(int osError) noexcept
{
    return osError == EXDEV || osError == EINVAL || osError == ENOSYS || osError == EOPNOTSUPP ||
           osError == ETXTBSY;
}

/// The piece a copy by reading and writing moves at a time.
constexpr std::size_t kCopyPiece = std::size_t{256} * 1024;

std::string DirectoryOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

IoError ErrorFromOs(int osError, const std::string& path, FileAction action)
{
    switch (osError) {
    case ENOENT:
        return IoError(IsDirectory(DirectoryOf(path)) ? kFileNotFound : kInvalidFilename);
    case ENOTDIR:
    case ENAMETOOLONG:
        return IoError(kInvalidFilename);
    case EMFILE:
    case ENFILE:
        return IoError(kTooManyOpenFiles);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return IoError(kFileAccessDenied);
    case EBUSY:
    case ETXTBSY:
        return IoError(kIoErrorBusy);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        if (action == FileAction::Write) {
            return IoError(kDiskFull);
        }
        break;
    default:
        break;
    }
    return IoError::Unclassified(osError);
}

OsFile::OsFile(int handle, std::string path) : m_handle(handle), m_path(std::move(path)) {}

OsFile::OsFile(OsFile&& other) noexcept
    : m_handle(std::exchange(other.m_handle, -1)), m_path(std::move(other.m_path))
{}

OsFile& OsFile::operator=(OsFile&& other) noexcept
{
    if (this != &other) {
        if (m_handle >= 0) {
            ::close(m_handle);
        }
        m_handle = std::exchange(other.m_handle, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

OsFile::~OsFile()
{
    if (m_handle >= 0) {
        ::close(m_handle);
    }
}

OsFile OsFile::OpenForReading(const std::string& path)
{
    int osError = TakeFault(FileAction::Open);
    int handle = -1;
    if (osError == 0) {
        handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        osError = handle < 0 ? errno : 0;
    }
    if (osError == 0) {
        // open() accepts a directory for reading; a directory is no file to read records from.
        struct stat info
        {};
        if (::fstat(handle, &info) == 0 && S_ISDIR(info.st_mode)) {
            ::close(handle);
            osError = EISDIR;
        }
    }
    if (osError != 0) {
        throw ErrorFromOs(osError, path, FileAction::Open);
    }
    return {handle, path};
}

OsFile OsFile::CreateBeside(const std::string& target, std::string& path)
{
    const auto slash = target.find_last_of('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string pattern = target.substr(0, nameStart) + "." + target.substr(nameStart) + ".XXXXXX";
    int osError = TakeFault(FileAction::Open);
    int handle = -1;
    if (osError == 0) {
        handle = ::mkostemp(pattern.data(), O_CLOEXEC);
        osError = handle < 0 ? errno : 0;
    }
    if (osError != 0) {
        throw ErrorFromOs(osError, pattern, FileAction::Open);
    }
    // mkstemp creates the file readable by its owner only; an output is an ordinary file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(handle, 0666 & ~mask);
    path = pattern;
    return {handle, path};
}

std::int64_t OsFile::Size() const
{
    struct stat info
    {};
    const int osError = TakeFault(FileAction::Read);
    if (osError != 0 || ::fstat(m_handle, &info) != 0) {
        throw ErrorFromOs(osError != 0 ? osError : errno, m_path, FileAction::Read);
    }
    return static_cast<std::int64_t>(info.st_size);
}

std::size_t OsFile::ReadAt(std::int64_t offset, std::span<std::byte> into) const
{
    std::size_t done = 0;
    while (done < into.size()) {
        int osError = TakeFault(FileAction::Read);
        ssize_t got = -1;
        if (osError == 0) {
            got = ::pread(m_handle, into.data() + done, into.size() - done,
                          static_cast<off_t>(offset) + static_cast<off_t>(done));
            osError = got < 0 ? errno : 0;
        }
        if (osError == EINTR) {
            continue;
        }
        if (osError != 0) {
            throw ErrorFromOs(osError, m_path, FileAction::Read);
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

void OsFile::Append(std::span<const std::byte> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        int osError = TakeFault(FileAction::Write);
        ssize_t put = -1;
        if (osError == 0) {
            put = ::write(m_handle, bytes.data() + done, bytes.size() - done);
            osError = put < 0 ? errno : 0;
        }
        if (osError == EINTR) {
            continue;
        }
        if (osError != 0) {
            throw ErrorFromOs(osError, m_path, FileAction::Write);
        }
        if (put == 0) {
            throw IoError(kDiskFull);
        }
        done += static_cast<std::size_t>(put);
    }
}

std::size_t OsFile::AppendFrom(const OsFile& source, std::int64_t offset, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        // A copy's failures are reported as its writing's, except those of reading as such.
        FileAction action = FileAction::Write;
        int osError = TakeFault(FileAction::Copy);
        if (osError == 0) {
            osError = TakeFault(FileAction::Read);
            action = osError != 0 ? FileAction::Read : FileAction::Write;
        }
        if (osError == 0) {
            osError = TakeFault(FileAction::Write);
        }
        ssize_t copied = -1;
        if (osError == 0) {
            auto from = static_cast<off_t>(offset) + static_cast<off_t>(done);
            copied = ::copy_file_range(source.m_handle, &from, m_handle, nullptr, size - done, 0);
            osError = copied < 0 ? errno : 0;
        }
        if (osError == EINTR) {
            continue;
        }
        // Nothing copied can also be a file that shows no size (as under /proc): reading
        // tells that apart from the real end of the source.
        if (copied == 0 || CannotCopyBetween(osError)) {
            return done +
                   AppendByReading(source, offset + static_cast<std::int64_t>(done), size - done);
        }
        if (osError != 0) {
            throw ErrorFromOs(osError, action == FileAction::Read ? source.m_path : m_path, action);
        }
        done += static_cast<std::size_t>(copied);
    }
    return done;
}

std::size_t OsFile::AppendByReading(const OsFile& source, std::int64_t offset, std::size_t size)
{
    std::vector<std::byte> piece(std::min(size, kCopyPiece));
    std::size_t done = 0;
    while (done < size) {
        const std::span<std::byte> room =
            std::span(piece).first(std::min(size - done, piece.size()));
        const std::size_t got = source.ReadAt(offset + static_cast<std::int64_t>(done), room);
        Append(room.first(got));
        done += got;
        if (got < room.size()) {
            break;
        }
    }
    return done;
}

void OsFile::Close()
{
    if (m_handle < 0) {
        return;
    }
    const int handle = std::exchange(m_handle, -1);
    int osError = TakeFault(FileAction::Write);
    if (::close(handle) != 0 && osError == 0) {
        osError = errno;
    }
    if (osError != 0 && osError != EINTR) {
        throw ErrorFromOs(osError, m_path, FileAction::Write);
    }
}

void ReplaceFile(const std::string& from, const std::string& to)
{
    int osError = TakeFault(FileAction::Rename);
    if (osError == 0 && std::rename(from.c_str(), to.c_str()) != 0) {
        osError = errno;
    }
    if (osError != 0) {
        throw ErrorFromOs(osError, to, FileAction::Rename);
    }
}

void RemoveFileQuietly(const std::string& path) noexcept
{
    ::unlink(path.c_str());
}

bool IsDirectory(const std::string& path)
{
    struct stat info
    {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsPlainFile(const std::string& path)
{
    struct stat info
    {};
    return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool StandardErrorIsTerminal() noexcept
{
    return ::isatty(STDERR_FILENO) == 1;
}

namespace testing {

void InjectFault(InjectedFault fault) noexcept
{
    if (fault.osError == 0) {
        armedFault.reset();
    } else {
        armedFault = fault;
    }
}

} // namespace testing
} // namespace gac
