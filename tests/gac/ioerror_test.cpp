/*
 * Checks the two ways an I/O failure becomes an IoError: from a number of the program's own
 * scheme, and from an errno together with the path and the action that met it. ErrorFromOs gives
 * an errno a code of that scheme where one fits and otherwise keeps the errno itself. The two
 * kinds of number overlap, so a code alone does not settle the message.
 */
#include "gac/ioerror.h"
#include "gac/osfile.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

namespace gac {
namespace {

TEST(IoErrorMessage, KnownCodesHaveTheirOwnTextAndOthersAreNumbered)
{
    const struct
    {
        int code;
        const char* message;
    } rows[] = {
        {2, "File not found"},
        {3, "Invalid filename"},
        {4, "Too many open files"},
        {5, "File access denied"},
        {100, "Read beyond end of file"},
        {101, "Disk full"},
        {106, "Invalid numeric input"},
        {32, "I/O error 32"},
        {0, "I/O error 0"},
        {103, "I/O error 103"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        const IoError error(row.code);
        EXPECT_EQ(error.Code(), row.code);
        EXPECT_STREQ(error.what(), row.message);
    }
}

// EIO is 5, the number that means File access denied when given to the constructor. Unclassified
// keeps the 5 as code but must still tell it apart, so that the text is I/O error 5.
TEST(IoErrorMessage, UnclassifiedOsErrorNeverBorrowsTheMessageOfItsNumber)
{
    const IoError error = IoError::Unclassified(EIO);
    EXPECT_EQ(error.Code(), EIO);
    EXPECT_STREQ(error.what(), "I/O error 5");
}

TEST(ErrorFromOs, MapsEachErrnoToTheCauseItNames)
{
    testsupport::TempDir dir;
    const std::string inExistingDir = dir.File("file.gac");
    // ENOENT alone cannot tell a missing file from a missing directory; the path decides. The
    // parent of the first path exists and gives 2, while gone/ was never created and gives 3.
    const std::string inMissingDir = dir.File("gone/file.gac");
    const struct
    {
        const char* name;
        int osError;
        std::string path;
        // The same errno can mean different things: ENOSPC is Disk full, 101, on a write but stays
        // ENOSPC on an open, and ENXIO is 5 on an open but stays 6 on a read.
        FileAction action;
        int code;
        std::string message;
    } rows[] = {
        {"missing file", ENOENT, inExistingDir, FileAction::Open, 2, "File not found"},
        {"bare name, missing file", ENOENT, "file.gac", FileAction::Open, 2, "File not found"},
        {"missing directory", ENOENT, inMissingDir, FileAction::Open, 3, "Invalid filename"},
        {"not a directory", ENOTDIR, inExistingDir, FileAction::Open, 3, "Invalid filename"},
        {"name too long", ENAMETOOLONG, inExistingDir, FileAction::Open, 3, "Invalid filename"},
        {"process out of handles", EMFILE, inExistingDir, FileAction::Open, 4,
         "Too many open files"},
        {"system out of handles", ENFILE, inExistingDir, FileAction::Open, 4,
         "Too many open files"},
        {"no rights", EACCES, inExistingDir, FileAction::Open, 5, "File access denied"},
        {"not permitted", EPERM, inExistingDir, FileAction::Open, 5, "File access denied"},
        {"read-only volume", EROFS, inExistingDir, FileAction::Open, 5, "File access denied"},
        {"a directory", EISDIR, inExistingDir, FileAction::Open, 5, "File access denied"},
        {"pipe without a reader, socket", ENXIO, inExistingDir, FileAction::Open, 5,
         "File access denied"},
        {"no device on read", ENXIO, inExistingDir, FileAction::Read, ENXIO, "I/O error 6"},
        {"busy", EBUSY, inExistingDir, FileAction::Open, 32, "I/O error 32"},
        {"text busy", ETXTBSY, inExistingDir, FileAction::Open, 32, "I/O error 32"},
        {"no space on write", ENOSPC, inExistingDir, FileAction::Write, 101, "Disk full"},
        {"quota on write", EDQUOT, inExistingDir, FileAction::Write, 101, "Disk full"},
        {"too big on write", EFBIG, inExistingDir, FileAction::Write, 101, "Disk full"},
        {"no space on open", ENOSPC, inExistingDir, FileAction::Open, ENOSPC,
         "I/O error " + std::to_string(ENOSPC)},
        {"too big on read", EFBIG, inExistingDir, FileAction::Read, EFBIG,
         "I/O error " + std::to_string(EFBIG)},
        {"device error", EIO, inExistingDir, FileAction::Read, EIO, "I/O error 5"},
        {"interrupted", EINTR, inExistingDir, FileAction::Read, EINTR, "I/O error 4"},
        {"bad handle", EBADF, inExistingDir, FileAction::Read, EBADF, "I/O error 9"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Takes the errno as an argument, so a row needs no real failure of that kind.
        const IoError error = ErrorFromOs(row.osError, row.path, row.action);
        EXPECT_EQ(error.Code(), row.code);
        EXPECT_EQ(std::string(error.what()), row.message);
    }
}

} // namespace
} // namespace gac
