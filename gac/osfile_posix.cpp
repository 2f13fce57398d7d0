#include "gac/osfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace gac {
namespace {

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

/// Whether a failed creation of a file without a name means only that this system or file
/// system has no such files (EISDIR from systems that predate them).
bool RefusesUnnamedFiles(int osError) noexcept
{
    return osError == EOPNOTSUPP || osError == EISDIR || osError == EINVAL;
}

/// The hidden name a replacement has in the directory of `target` before it is put in
/// place: short, so that it fits wherever the target's name fits. The six X are to be
/// filled in.
std::string TemporaryPattern(const std::string& target)
{
    return DirectoryOf(target) + "/.tolvane-XXXXXX";
}

/// `pattern` with its six trailing X replaced by random letters and digits.
std::string FilledPattern(std::string pattern)
{
    static constexpr char kSymbols[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kSymbols - 2);
    for (std::size_t i = pattern.size() - 6; i < pattern.size(); ++i) {
        pattern[i] = kSymbols[pick(generator)];
    }
    return pattern;
}

/// Gives the unnamed file open as `handle` a fresh hidden name beside `target` and returns
/// it. Returns the OS error number through `osError` on failure.
std::string LinkBeside(int handle, const std::string& target, int& osError)
{
    const std::string pattern = TemporaryPattern(target);
    const std::string procPath = "/proc/self/fd/" + std::to_string(handle);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = FilledPattern(pattern);
        // Through /proc any user may name the file; the empty path needs a privilege and
        // serves where /proc is not mounted.
        if (::linkat(AT_FDCWD, procPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            (errno == ENOENT && ::linkat(handle, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)) {
            osError = 0;
            return name;
        }
        osError = errno;
        if (osError != EEXIST) {
            break;
        }
    }
    return {};
}

/// The error number that refuses replacing an existing `target`, or 0 where nothing does. A
/// regular file is judged by an open for writing; a pipe, device or directory is refused as
/// reading refuses it, unopened. A link is not followed: the rename replaces the link itself,
/// and what it points to, in a shared folder perhaps a pipe that someone planted to see who
/// opens it, is not ours to open.
int RefusalOfTarget(const std::string& target)
{
    struct stat info
    {};
    if (::lstat(target.c_str(), &info) != 0) {
        return errno == ENOENT ? 0 : errno;
    }
    if (S_ISLNK(info.st_mode)) {
        return 0;
    }
    if (!S_ISREG(info.st_mode)) {
        return S_ISDIR(info.st_mode) ? EISDIR : EACCES;
    }
    // Should a link or a pipe take the file's place meanwhile, it is neither followed nor
    // waited for; the file is not changed.
    const int handle =
        ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) {
        return errno == ENOENT || errno == ELOOP ? 0 : errno;
    }
    ::close(handle);
    return 0;
}

/// Throws "File access denied" and the like when an existing `target` may not be replaced
/// (see RefusalOfTarget): an output or settings file that the user protected stays.
void RefuseUnwritableTarget(const std::string& target)
{
    int osError = TakeFault(FileAction::Open);
    if (osError == 0) {
        osError = RefusalOfTarget(target);
    }
    if (osError != 0) {
        throw ErrorFromOs(osError, target, FileAction::Open);
    }
}

} // namespace

namespace {

IoError ErrorOfCause(int osError, const std::string& path, FileAction action)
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
    case ENXIO:
        // A pipe without a reader, a socket or a device without its hardware, when opened:
        // no file to write, as reading finds for everything that is not a regular file.
        if (action == FileAction::Open) {
            return IoError(kFileAccessDenied);
        }
        break;
    case EBUSY:
    case ETXTBSY:
        return IoError(kIoErrorBusy);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        if (action == FileAction::Write || action == FileAction::Sync) {
            return IoError(kDiskFull);
        }
        break;
    default:
        break;
    }
    return IoError::Unclassified(osError);
}

} // namespace

IoError ErrorFromOs(int osError, const std::string& path, FileAction action)
{
    return ErrorOfCause(osError, path, action).About(path);
}

OsFile::OsFile(int handle, std::string path, std::string temporary)
    : m_handle(handle), m_path(std::move(path)), m_temporary(std::move(temporary))
{}

OsFile::OsFile(OsFile&& other) noexcept
    : m_handle(std::exchange(other.m_handle, -1)), m_path(std::move(other.m_path)),
      m_temporary(std::move(other.m_temporary))
{}

OsFile& OsFile::operator=(OsFile&& other) noexcept
{
    if (this != &other) {
        if (m_handle >= 0) {
            ::close(m_handle);
        }
        m_handle = std::exchange(other.m_handle, -1);
        m_path = std::move(other.m_path);
        m_temporary = std::move(other.m_temporary);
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
        // Not blocking: opening a pipe would otherwise wait for a writer, for ever.
        handle = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        osError = handle < 0 ? errno : 0;
    }
    if (osError == 0) {
        // open() accepts directories, pipes and devices for reading; none of them is a
        // file to read records or settings from.
        struct stat info
        {};
        if (::fstat(handle, &info) != 0) {
            osError = errno;
        } else if (!S_ISREG(info.st_mode)) {
            osError = S_ISDIR(info.st_mode) ? EISDIR : EACCES;
        } else if (::fcntl(handle, F_SETFL, 0) != 0) {
            osError = errno;
        }
        if (osError != 0) {
            ::close(handle);
        }
    }
    if (osError != 0) {
        throw ErrorFromOs(osError, path, FileAction::Open);
    }
    return {handle, path};
}

OsFile OsFile::CreateReplacement(const std::string& target)
{
    RefuseUnwritableTarget(target);
    int osError = TakeFault(FileAction::Open);
    int handle = -1;
    if (osError == 0) {
        handle = ::open(DirectoryOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        osError = handle < 0 ? errno : 0;
    }
    if (osError == 0) {
        return {handle, target};
    }
    if (!RefusesUnnamedFiles(osError)) {
        throw ErrorFromOs(osError, target, FileAction::Open);
    }
    std::string temporary = TemporaryPattern(target);
    handle = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (handle < 0) {
        throw ErrorFromOs(errno, target, FileAction::Open);
    }
    // mkstemp creates the file readable by its owner only; an output is an ordinary file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(handle, 0666 & ~mask);
    return {handle, target, temporary};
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
            throw IoError(kDiskFull).About(m_path);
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

void OsFile::PutInPlace(const std::string& target, Durability durability)
{
    try {
        if (durability == Durability::Synced) {
            int osError = TakeFault(FileAction::Sync);
            if (osError == 0 && ::fsync(m_handle) != 0) {
                osError = errno;
            }
            if (osError != 0) {
                throw ErrorFromOs(osError, target, FileAction::Sync);
            }
        }
        if (m_temporary.empty()) {
            // The file gets a name only now that it is complete; rename() below then
            // replaces an older target in one step, which linking to the target cannot.
            int osError = TakeFault(FileAction::Rename);
            std::string name;
            if (osError == 0) {
                name = LinkBeside(m_handle, target, osError);
            }
            if (osError != 0) {
                throw ErrorFromOs(osError, target, FileAction::Rename);
            }
            m_temporary = std::move(name);
        }
        Close();
        int osError = TakeFault(FileAction::Rename);
        if (osError == 0 && std::rename(m_temporary.c_str(), target.c_str()) != 0) {
            osError = errno;
        }
        if (osError != 0) {
            throw ErrorFromOs(osError, target, FileAction::Rename);
        }
        m_temporary.clear();
    } catch (...) {
        Discard();
        throw;
    }
}

void OsFile::Discard() noexcept
{
    if (m_handle >= 0) {
        ::close(std::exchange(m_handle, -1));
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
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

void CreateDirectories(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        throw ErrorFromOs(error.value(), path, FileAction::Write);
    }
}

bool StandardErrorIsTerminal() noexcept
{
    return ::isatty(STDERR_FILENO) == 1;
}

// Weak, so that a test build's own definition takes its place when linked in.
[[gnu::weak]] int TakeFault(FileAction /*action*/) noexcept
{
    return 0;
}

} // namespace gac
