#pragma once

#include "gac/ioerror.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// The one place where the file layer meets the operating system. Everything above it speaks
// of IoError only; a port to another system replaces osfile_posix.cpp.

namespace gac {

/// What the failing call was doing; a few errors mean "disk full" only on a write.
enum class FileAction
{
    Open,
    Read,
    Write,
    Sync,   ///< making sure written bytes are on the disk; fails as a write does
    Rename, ///< putting a finished file in place under its name

    Copy ///< copying from file to file inside the system; also counts as a read and a write
};

/// Turns an operating-system error number into the error shown for it. `path` is the file
/// the call was about: a missing file is "File not found" when its directory exists and
/// "Invalid filename" when a directory on the way is missing.
IoError ErrorFromOs(int osError, const std::string& path, FileAction action);

/// Whether a finished file is on the disk before it takes its target's place.
enum class Durability
{
    Cached, ///< left to the system, as for outputs that can be written again
    Synced  ///< on the disk first, so that a power cut leaves the old file or the new one
};

/// An open file, closed when it goes out of scope.
class OsFile
{
public:
    /// Opens an existing regular file for reading only, without waiting for a writer or a
    /// device. Throws IoError: "File access denied" also for a directory, a pipe, a device or
    /// anything else that is not a regular file.
    static OsFile OpenForReading(const std::string& path);

    /// Creates a new, empty file in the directory of `target`, open for writing, that is to
    /// take the target's place once complete (PutInPlace). Where the system can, the file has
    /// no name until then, so a process that dies on the way leaves nothing behind; elsewhere
    /// it is a hidden file with a short name of its own (".tolvane-XXXXXX"), so any name the
    /// directory takes can be a target. Throws IoError: "Invalid filename" when the directory
    /// is missing, "File access denied" when it may not be written or when an existing target
    /// may not be written, judged as an open of the target for writing would judge it, or is
    /// not a regular file (a pipe, a device, a directory: none of them is opened). A symbolic
    /// link under the target's name is neither followed nor judged: PutInPlace replaces the
    /// link itself.
    static OsFile CreateReplacement(const std::string& target);

    OsFile(OsFile&& other) noexcept;
    OsFile& operator=(OsFile&& other) noexcept;
    OsFile(const OsFile&) = delete;
    OsFile& operator=(const OsFile&) = delete;
    ~OsFile();

    /// The file's size in bytes, 64-bit so that files of 4 GiB and more are measured right.
    std::int64_t Size() const;

    /// Reads up to `into.size()` bytes at `offset`; fewer only at the end of the file.
    std::size_t ReadAt(std::int64_t offset, std::span<std::byte> into) const;

    /// Appends all of `bytes`; a write that cannot put them all fails with "Disk full".
    void Append(std::span<const std::byte> bytes);

    /// Appends up to `size` bytes of `source`, from its byte `offset` on. The system copies
    /// them from file to file where it can, without passing them through this process;
    /// where it cannot (another file system, an older system), they are read and written in
    /// pieces. Returns the bytes appended: fewer than `size` only at the end of `source`.
    /// Throws IoError; a write that cannot put them all fails with "Disk full".
    std::size_t AppendFrom(const OsFile& source, std::int64_t offset, std::size_t size);

    /// Closes the file now, reporting a failure (a delayed write error) as IoError.
    void Close();

    /// Closes a file made by CreateReplacement and puts it in place of `target`, replacing
    /// an older file of that name in one step. Throws IoError; on failure the file is
    /// discarded and the older file stays as it was.
    void PutInPlace(const std::string& target, Durability durability);

    /// Closes a file made by CreateReplacement, ignoring failure, and removes it.
    void Discard() noexcept;

private:
    OsFile(int handle, std::string path, std::string temporary = {});

    std::size_t AppendByReading(const OsFile& source, std::int64_t offset, std::size_t size);

    int m_handle = -1;
    std::string m_path;
    std::string m_temporary; ///< the name a replacement has before it is in place, if any
};

/// Whether `path` names an existing directory.
bool IsDirectory(const std::string& path);

/// Whether `path` names an existing file that is not a directory.
bool IsPlainFile(const std::string& path);

/// Creates the directory `path` and every missing directory on the way to it; an existing
/// directory is no error. Throws IoError, for instance "Invalid filename" where a file stands
/// in the way.
void CreateDirectories(const std::string& path);

/// Whether the process's standard error goes to a terminal, where a person watches it.
bool StandardErrorIsTerminal() noexcept;

/// The error number that the next operating-system call of kind `action` is to report instead
/// of running, or 0 to run it. The programs always run it; test builds link a definition of
/// their own that fails calls on purpose, to reach causes that cannot be made real here (a
/// machine running as root is refused nothing).
int TakeFault(FileAction action) noexcept;

} // namespace gac
