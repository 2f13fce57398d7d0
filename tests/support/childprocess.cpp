/*
 * Runs test code in a forked child, so that the limits and identity changed for it end with that
 * child. One function forks and carries the resulting text back through a pipe; the other two hand
 * it a preparation step. Whatever the work changes in memory is lost to the parent; only its text
 * returns.
 */
#include "tests/support/childprocess.h"

#include <csignal>
#include <exception>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

std::string RunInChild(const std::function<std::string()>& prepare,
                       const std::function<std::string()>& work)
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        return "pipe failed";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string result;
        try {
            result = prepare();
            if (result.empty()) {
                result = work();
            }
        } catch (const std::exception& error) {
            result = std::string("uncaught: ") + error.what();
        }
        // _exit keeps the child from returning into the parent's test run and from flushing stdio
        // buffers copied by the fork.
        const auto written = ::write(pipeEnds[1], result.data(), result.size());
        ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string result;
    char buffer[256];
    ssize_t got = 0;
    // Read before waiting: a text larger than the pipe holds blocks the child's write until it is
    // drained. The loop ends once the child's exit closes the last write end.
    while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        result.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "child failed: " + result;
    }
    return result;
}

std::string RunWithFileSizeLimit(std::uint64_t maxFileSize,
                                 const std::function<std::string()>& work)
{
    return RunInChild(
        [maxFileSize] {
            // Past the limit the kernel sends SIGXFSZ; ignored, the write comes back short.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{maxFileSize, maxFileSize};
            return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? std::string()
                                                          : std::string("setrlimit failed");
        },
        work);
}

std::string RunAsUnprivilegedUser(const std::function<std::string()>& work)
{
    return RunInChild(
        [] {
            // Root is refused nothing by mode bits; "nobody" is refused what they forbid.
            constexpr uid_t kNobody = 65534;
            // setuid comes last, because after it the process may no longer change its groups. A
            // run that did not start as root skips all three calls.
            if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 ||
                                     ::setuid(kNobody) != 0)) {
                return std::string("cannot become an unprivileged user");
            }
            return std::string();
        },
        work);
}

} // namespace testsupport
