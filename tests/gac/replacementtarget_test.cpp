// What stands under an output's name before the output takes its place: a pipe, a socket, a
// directory, or a link that someone else planted in a shared folder.

#include "gac/replacementfile.h"
#include "tests/support/childprocess.h"
#include "tests/support/expecterror.h"
#include "tests/support/outputfiles.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace gac {
namespace {

using testsupport::FilesIn;
using testsupport::ReadWholeFile;
using testsupport::TempDir;

constexpr uid_t kNobody = 65534;

std::span<const std::byte> Bytes(const std::string& text)
{
    return std::as_bytes(std::span(text));
}

void Replace(const std::string& target)
{
    ReplacementFile file(target);
    file.Append(Bytes("new"));
    file.Commit();
}

/// The outcome of Replace as text: "replaced", or the error's code and message.
std::string ReplaceOutcome(const std::string& target)
{
    try {
        Replace(target);
        return "replaced";
    } catch (const IoError& error) {
        return std::to_string(error.Code()) + " " + error.what();
    }
}

/// The reading end of a pipe, held open while it lives, so that a writer's open of the pipe
/// neither fails nor waits, and shows afterwards.
class PipeReader
{
public:
    explicit PipeReader(const std::string& path)
        : m_handle(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {}
    PipeReader(const PipeReader&) = delete;
    PipeReader& operator=(const PipeReader&) = delete;
    ~PipeReader() { ::close(m_handle); }

    bool IsOpen() const { return m_handle >= 0; }

    /// Whether a writer has opened the pipe, and closed it again, since the reader opened it:
    /// Linux then reports a hang-up to the reader.
    bool WriterCame() const
    {
        pollfd state{m_handle, POLLIN, 0};
        return ::poll(&state, 1, 0) == 1 && (state.revents & POLLHUP) != 0;
    }

private:
    int m_handle;
};

/// The kind of file at `path`, not following a link: 'f' regular, 'p' pipe, 's' socket,
/// 'd' directory, 'l' link, '-' none.
char KindAt(const std::string& path)
{
    struct stat info
    {};
    if (::lstat(path.c_str(), &info) != 0) {
        return '-';
    }
    switch (info.st_mode & S_IFMT) {
    case S_IFREG:
        return 'f';
    case S_IFIFO:
        return 'p';
    case S_IFSOCK:
        return 's';
    case S_IFDIR:
        return 'd';
    case S_IFLNK:
        return 'l';
    default:
        return '?';
    }
}

/// Binds a socket to `path`, leaving its name behind, and returns its handle.
int BindSocket(const std::string& path)
{
    const int handle = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    return handle;
}

TEST(ReplacementTarget, WhatIsNoRegularFileIsRefusedUnopenedAsReadingRefusesIt)
{
    TempDir dir;
    const std::string target = dir.File("tolvane.cfg");
    const struct
    {
        const char* name;
        char kind;
        bool reader; ///< a pipe whose reading end is open
    } rows[] = {
        {"pipe without a reader", 'p', false},
        {"pipe with a reader", 'p', true},
        {"socket", 's', false},
        {"directory", 'd', false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        int socket = -1;
        switch (row.kind) {
        case 'p':
            ASSERT_EQ(::mkfifo(target.c_str(), 0666), 0);
            break;
        case 's':
            socket = BindSocket(target);
            break;
        default:
            ASSERT_EQ(::mkdir(target.c_str(), 0777), 0);
        }
        {
            std::optional<PipeReader> reader;
            if (row.reader) {
                reader.emplace(target);
            }
            EXPECT_EQ(ReplaceOutcome(target), "5 File access denied");
            if (reader) {
                ASSERT_TRUE(reader->IsOpen());
                EXPECT_FALSE(reader->WriterCame());
            }
        }
        EXPECT_EQ(KindAt(target), row.kind);
        EXPECT_EQ(FilesIn(dir), std::vector<std::string>{"tolvane.cfg"});
        if (socket >= 0) {
            ::close(socket);
        }
        ::unlink(target.c_str());
        ::rmdir(target.c_str());
    }
}

TEST(ReplacementTarget, LinkPlantedUnderTheNameInASharedFolderIsReplacedNeverOpened)
{
    // A folder all may write in, where each may remove only their own files, as /tmp.
    TempDir shared;
    ASSERT_EQ(::chmod(shared.Path().c_str(), 01777), 0);
    const std::string target = shared.File("out.gac");
    TempDir elsewhere;
    ASSERT_EQ(::chmod(elsewhere.Path().c_str(), 0755), 0);
    const std::string pipe = elsewhere.File("pipe");
    const std::string theirs = elsewhere.File("theirs.gac");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0666), 0);
    testsupport::WriteWholeFile(theirs, "theirs");
    const struct
    {
        const char* name;
        std::string pointsTo;
        bool reader;       ///< the pipe's reading end is open while the output is written
        bool unprivileged; ///< written by a user who may not remove the link
        const char* outcome;
        char kindAfter; ///< what the output's name then holds
    } rows[] = {
        {"to a pipe with a reader", pipe, true, false, "replaced", 'f'},
        {"to a pipe without a reader", pipe, false, false, "replaced", 'f'},
        {"to a file of theirs", theirs, false, false, "replaced", 'f'},
        {"to nothing", elsewhere.File("gone"), false, false, "replaced", 'f'},
        // The sticky folder keeps the link; the pipe still sees no open.
        {"someone else's, to a pipe with a reader", pipe, true, true, "5 File access denied", 'l'},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(::symlink(row.pointsTo.c_str(), target.c_str()), 0);
        // Planted by a user other than the one who writes.
        const uid_t planter = row.unprivileged ? 0 : kNobody;
        ASSERT_EQ(::lchown(target.c_str(), planter, planter), 0);
        {
            std::optional<PipeReader> reader;
            if (row.reader) {
                reader.emplace(pipe);
            }
            const std::function<std::string()> write = [&] { return ReplaceOutcome(target); };
            EXPECT_EQ(row.unprivileged ? testsupport::RunAsUnprivilegedUser(write) : write(),
                      row.outcome);
            if (reader) {
                ASSERT_TRUE(reader->IsOpen());
                EXPECT_FALSE(reader->WriterCame()) << "the pipe behind the link was opened";
            }
        }
        EXPECT_EQ(KindAt(target), row.kindAfter);
        if (row.kindAfter == 'f') {
            EXPECT_EQ(ReadWholeFile(target), "new");
        }
        EXPECT_EQ(KindAt(pipe), 'p');
        EXPECT_EQ(ReadWholeFile(theirs), "theirs");
        EXPECT_EQ(FilesIn(shared), std::vector<std::string>{"out.gac"});
        ::unlink(target.c_str());
    }
}

} // namespace
} // namespace gac
