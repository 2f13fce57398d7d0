/*
 * Forks and executes a program with its output sent to files in a temporary directory, waits for
 * it, then reads the files back. The directory lives until the function returns, after both have
 * been read.
 */
#include "tests/support/runprogram.h"

#include "tests/support/tempdir.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& directory)
{
    // Both streams go to files, so neither can fill a pipe while the other is waited on.
    const TempDir streams;
    const std::string outPath = streams.File("out");
    const std::string errPath = streams.File("err");
    std::vector<char*> argv;
    std::string name = program;
    argv.push_back(name.data());
    // execv takes pointers to mutable characters, so argv points into these copies, which must
    // stay unchanged until the fork.
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The directory changes before execv, so a relative program path is resolved from there. A
        // failed setup exits with 127, just as a failed execv does.
        if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
            ::dup2(err, 2) < 0 || (!directory.empty() && ::chdir(directory.c_str()) != 0)) {
            ::_exit(127);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ProgramRun run;
    int status = 0;
    // A program killed by a signal keeps exitCode at -1.
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        run.exitCode = WEXITSTATUS(status);
    }
    run.out = ReadWholeFile(outPath);
    run.err = ReadWholeFile(errPath);
    return run;
}

} // namespace testsupport
