// Writes a folder of sample GAC files to try the program on: a single pass, two passes joined
// in one file, and a file too short to trim.

#include "fixtures/gacwriter.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIRECTORY\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path dir(argv[1]);
        std::filesystem::create_directories(dir);
        const auto write = [&dir](const fixtures::PassDescription& pass,
                                  const std::vector<std::uint16_t>& lines) {
            const fixtures::ArchiveHeader header = fixtures::RealisticHeader(pass);
            const std::string name = header.Text().substr(30, 42);
            // Real files end in a 512-byte piece after their last scan line.
            fixtures::WriteGacFile((dir / name).string(), header.Text(), lines, 512);
        };

        fixtures::PassDescription single;
        single.satellite = "NP";
        single.yyddd = "09132";
        single.start = "0712";
        single.end = "0853";
        single.orbit = "01702";
        single.station = "GC";
        single.scanLines = 12081;
        write(single, fixtures::Pass(1, single.scanLines));

        fixtures::PassDescription joined;
        joined.satellite = "NN";
        joined.yyddd = "04075";
        joined.start = "1020";
        joined.end = "1334";
        joined.orbit = "04412";
        joined.station = "WI";
        joined.scanLines = 5000 + 4000;
        write(joined, fixtures::Joined(fixtures::Pass(1, 5000), fixtures::Pass(1, 4000)));

        fixtures::PassDescription shortPass;
        shortPass.satellite = "M2";
        shortPass.yyddd = "12151";
        shortPass.start = "2301";
        shortPass.end = "2302";
        shortPass.orbit = "28870";
        shortPass.station = "SV";
        shortPass.scanLines = 180;
        write(shortPass, fixtures::Pass(1, shortPass.scanLines));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
