#include "cli/commandline.h"
#include "cli/commands.h"
#include "fixtures/realisticgac.h"
#include "gac/fileformat.h"
#include "pass/contrast.h"
#include "tests/support/childprocess.h"
#include "tests/support/outputfiles.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

using testsupport::ReadWholeFile;
using Args = std::vector<std::string>;

constexpr std::int32_t kMsPerLine = 500;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif

/// How a run of tolvane-cli's commands ended, in this process or in a child.
struct CliRun
{
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Runs the command line in this process, so that a child made for a fault can run it too.
CliRun RunHere(const Args& args)
{
    std::vector<const char*> argv{"tolvane-cli"};
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    std::ostringstream out;
    std::ostringstream err;
    const cli::Console console{out, err, false};
    const int code = cli::RunCommandLine(static_cast<int>(argv.size()), argv.data(), console);
    return {code, out.str(), err.str()};
}

/// A child's run, carried over its pipe as text: the code, then stdout and stderr, each after
/// a NUL.
std::string Packed(const CliRun& run)
{
    return std::to_string(run.exitCode) + '\0' + run.out + '\0' + run.err;
}

CliRun Unpacked(const std::string& text)
{
    const std::size_t first = text.find('\0');
    const std::size_t second = text.find('\0', first + 1);
    if (second == std::string::npos) {
        return {-1, "", text}; // how the child failed
    }
    return {std::stoi(text.substr(0, first)), text.substr(first + 1, second - first - 1),
            text.substr(second + 1)};
}

/// Runs the command line in a child that has `free` descriptors left to open.
CliRun RunWithFreeDescriptors(int free, const Args& args)
{
    return Unpacked(testsupport::RunInChild(
        [free] {
            // Descriptors are handed out lowest first: the lowest free one counts those in use.
            const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            ::close(lowest);
            const rlimit limit{static_cast<rlim_t>(lowest + free),
                               static_cast<rlim_t>(lowest + free)};
            return ::setrlimit(RLIMIT_NOFILE, &limit) == 0 ? std::string()
                                                           : std::string("setrlimit failed");
        },
        [&args] { return Packed(RunHere(args)); }));
}

/// Files that each fault case needs: three overlapping crops of one orbit, two of them named
/// alike in different folders; two passes joined; a tree of folders to scan, one of them
/// closed to every user but root.
class FaultsTest : public ::testing::Test
{
protected:
    FaultsTest()
    {
        const gac::UtcTime start{2004, 75, 3'600'000};
        Write("c.GC", fixtures::PassLines(start, 1000, 1));
        Write("d1/x.GC", fixtures::PassLines(Later(start, 500), 1000, 501));
        Write("d2/x.GC", fixtures::PassLines(Later(start, 1000), 1000, 1001));
        Write("joined.GC", fixtures::Joined(fixtures::PassLines(start, 300),
                                            fixtures::PassLines(Later(start, 12'000), 700)));
        Write("tree/a.GC", fixtures::PassLines(start, 10));
        Write("tree/deep/er/still/b.GC", fixtures::PassLines(start, 10));
        Write("tree/locked/c.GC", fixtures::PassLines(start, 10));
        // Open to the unprivileged user that the permission case runs as.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir.Path())) {
            ::chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
        }
        ::chmod(m_dir.Path().c_str(), 0755);
        ::chmod(File("tree/locked").c_str(), 0);
    }
    ~FaultsTest() override { ::chmod(File("tree/locked").c_str(), 0755); }

    static gac::UtcTime Later(gac::UtcTime time, std::int32_t lines)
    {
        time.msOfDay += lines * kMsPerLine;
        return time;
    }

    void Write(const std::string& name, std::vector<fixtures::GacLine> lines) const
    {
        std::filesystem::create_directories(std::filesystem::path(File(name)).parent_path());
        fixtures::GacFileRecipe recipe;
        recipe.lines = std::move(lines);
        fixtures::WriteRealisticGacFile(File(name), recipe);
    }

    std::string File(const std::string& name) const { return m_dir.File(name); }

    testsupport::TempDir m_dir;
};

TEST_F(FaultsTest, EachFaultIsReportedAndLeavesNoOutputHalfDoneOrReplaced)
{
    const std::string crop = "x.gc-501-1001-crop.gac";
    const auto jsonRow = [](const std::string& file, const std::string& error) {
        return nlohmann::ordered_json({{"file", file}, {"error", error}}).dump() + "\n";
    };
    const struct
    {
        const char* name;
        std::function<void()> prepare; ///< the fault, set up before the run
        std::function<CliRun()> run;
        int exitCode;
        std::string err;                          ///< a part of stderr
        std::function<void(const CliRun&)> check; ///< what the folders hold afterwards
        /// The sanitizers' own checks open descriptors (a pipe to probe memory), so a run
        /// without any to spare says nothing about the program there.
        bool needsSpareDescriptors = false;
    } cases[] = {
        {"dedupe: inputs of one name from two folders, one output folder", [] {},
         [&] {
             return RunHere({"dedupe", File("c.GC"), File("d1/x.GC"), File("d2/x.GC"),
                             "--output-dir", File("out")});
         },
         1,
         "tolvane-cli: " + File("out/" + crop) + ": the output of both " + File("d1/x.GC") +
             " and " + File("d2/x.GC") + ": nothing written\n",
         [&](const CliRun& run) {
             EXPECT_EQ(run.out, "");
             EXPECT_FALSE(std::filesystem::exists(File("out")));
         }},
        {"dedupe: an output that is one of the inputs",
         [&] {
             std::filesystem::create_directories(File("again"));
             std::filesystem::copy_file(File("d1/x.GC"), File("again/" + crop));
         },
         [&] {
             return RunHere({"dedupe", File("c.GC"), File("d1/x.GC"), File("again/" + crop),
                             "--output-dir", File("again")});
         },
         1,
         ": the output of " + File("d1/x.GC") + " would replace the input " +
             File("again/" + crop) + ": nothing written\n",
         [&](const CliRun&) {
             EXPECT_EQ(ReadWholeFile(File("again/" + crop)), ReadWholeFile(File("d1/x.GC")));
         }},
        {"scan: no descriptor left to read a folder", [] {},
         [&] {
             return RunWithFreeDescriptors(0, {"scan", "--json", File("tree"), File("d1")});
         },
         2, "tolvane-cli: " + File("tree") + ": Too many open files\n",
         [&](const CliRun& run) {
             EXPECT_EQ(run.out, jsonRow(File("tree"), "Too many open files") +
                                    jsonRow(File("d1"), "Too many open files"));
         },
         true},
        {"scan: one descriptor is enough for a deep tree", [] {},
         [&] {
             return RunWithFreeDescriptors(1, {"scan", File("tree/deep")});
         },
         0, "",
         [&](const CliRun& run) {
             EXPECT_EQ(run.out.find(File("tree/deep/er/still/b.GC") + ": NOAA-16, 10 lines"), 0u)
                 << run.out;
         },
         true},
        {"scan: a folder it may not read", [] {},
         [&] {
             return Unpacked(testsupport::RunAsUnprivilegedUser([&] {
                 return Packed(RunHere({"scan", "--json", File("tree")}));
             }));
         },
         2, "tolvane-cli: " + File("tree/locked") + ": File access denied\n",
         [&](const CliRun& run) {
             std::vector<std::string> files;
             std::istringstream rows(run.out);
             for (std::string row; std::getline(rows, row);) {
                 const auto object = nlohmann::json::parse(row);
                 std::string file = object["file"].get<std::string>();
                 if (object.contains("error")) {
                     file.append(" ").append(object["error"].get<std::string>());
                 }
                 files.push_back(std::move(file));
             }
             EXPECT_EQ(files,
                       (std::vector<std::string>{File("tree/a.GC"), File("tree/deep/er/still/b.GC"),
                                                 File("tree/locked") + " File access denied"}));
         }},
        {"trim: an output folder that may not be written",
         [&] { std::filesystem::create_directory(File("readonly")); },
         [&] {
             ::chmod(File("readonly").c_str(), 0555);
             return Unpacked(testsupport::RunAsUnprivilegedUser([&] {
                 return Packed(RunHere(
                     {"trim", File("c.GC"), "--lines", "1:5", "--output-dir", File("readonly")}));
             }));
         },
         4, "tolvane-cli: " + File("readonly/c.gc-1-5-crop.gac") + ": File access denied\n",
         [&](const CliRun& run) { EXPECT_EQ(run.out, ""); }},
        {"quicklook: the input shrinks between its readings", [] {},
         [&] {
             const std::string file = File("c.GC");
             const gac::RecordFile input(file);
             const gac::FileFormat format = gac::DetectFileFormat(input);
             std::filesystem::resize_file(file, 512 + 4608 * 501);
             std::ostringstream out;
             std::ostringstream err;
             const int code = static_cast<int>(cli::DrawQuicklook(
                 input, file, format, 4, pass::GreyMap{}, 1000, File("c.png"), {out, err, false}));
             return CliRun{code, out.str(), err.str()};
         },
         2, "tolvane-cli: " + File("c.GC") + ": Read beyond end of file\n",
         [&](const CliRun& run) {
             EXPECT_EQ(run.out, "");
             EXPECT_FALSE(std::filesystem::exists(File("c.png")));
         }},
        {"split: the second half does not fit",
         [&] {
             std::filesystem::create_directories(File("halves"));
             testsupport::WriteWholeFile(File("halves/joined.gc-b.gac"), "older");
         },
         [&] {
             // The first half (301 records) fits below the limit, the second (701) does not.
             return Unpacked(testsupport::RunWithFileSizeLimit(2'000'000, [&] {
                 return Packed(
                     RunHere({"split", File("joined.GC"), "--output-dir", File("halves")}));
             }));
         },
         4, "tolvane-cli: " + File("halves/joined.gc-b.gac") + ": Disk full\n",
         [&](const CliRun& run) {
             EXPECT_EQ(run.out, "");
             EXPECT_EQ(std::distance(std::filesystem::directory_iterator(File("halves")),
                                     std::filesystem::directory_iterator()),
                       1);
             EXPECT_EQ(ReadWholeFile(File("halves/joined.gc-b.gac")), "older");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsSpareDescriptors && kSanitized) {
            continue;
        }
        c.prepare();
        const CliRun run = c.run();
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        if (c.err.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        }
        c.check(run);
    }
}

} // namespace
