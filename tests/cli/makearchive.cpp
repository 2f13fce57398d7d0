// Writes a small archive of GAC files for the command-line tests, the parallel run and the
// cluster run: a day's files of one satellite in two folders, among them joined passes, a pass
// with a gap, a first pass too short to split off, a header-only file and a broken file.

#include "fixtures/gacwriter.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

namespace {

void Write(const std::filesystem::path& path, const fixtures::PassDescription& pass,
           const std::vector<std::uint16_t>& lines, std::size_t trailing = 0)
{
    std::filesystem::create_directories(path.parent_path());
    fixtures::WriteGacFile(path.string(), fixtures::RealisticHeader(pass).Text(), lines, trailing);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 1;
    }
    try {
        using fixtures::Joined;
        using fixtures::Pass;
        const std::filesystem::path dir(argv[1]);
        const fixtures::PassDescription pass{.start = "0102", .end = "0250"};
        Write(dir / "am/NSS.GHRR.NN.D04075.S0102.E0250.B1234567.GC", pass, Pass(1, 3000));
        Write(dir / "am/NSS.GHRR.NN.D04075.S0243.E0437.B1234667.WI",
              {.start = "0243", .end = "0437"}, Joined(Pass(1, 2000), Pass(1, 1500)), 100);
        Write(dir / "am/short.SV", {.start = "0430", .end = "0612"},
              Joined(Pass(40, 20), Pass(1, 2000)));
        Write(dir / "pm/gap.GAC", {.start = "1420", .end = "1601"},
              Joined(Pass(1, 1000), Pass(1011, 1400)));
        Write(dir / "pm/headeronly.DU", {.start = "1600", .end = "1600"}, {});
        Write(dir / "pm/plain.Mo", {.start = "1700", .end = "1830"}, Pass(7, 2500));
        std::ofstream(dir / "pm/broken.GC") << "not a GAC file";
        std::ofstream(dir / "pm/notes.txt") << "not listed";
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
