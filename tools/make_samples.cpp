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

        const fixtures::PassDescription single{.satellite = "NP",
                                               .yyddd = "09132",
                                               .start = "0712",
                                               .end = "0853",
                                               .orbit = "01702",
                                               .station = "GC",
                                               .scanLines = 12081};
        write(single, fixtures::Pass(1, single.scanLines));

        const fixtures::PassDescription joined{.satellite = "NN",
                                               .yyddd = "04075",
                                               .start = "1020",
                                               .end = "1334",
                                               .orbit = "04412",
                                               .station = "WI",
                                               .scanLines = 5000 + 4000};
        write(joined, fixtures::Joined(fixtures::Pass(1, 5000), fixtures::Pass(1, 4000)));

        const fixtures::PassDescription tooShort{.satellite = "M2",
                                                 .yyddd = "12151",
                                                 .start = "2301",
                                                 .end = "2302",
                                                 .orbit = "28870",
                                                 .station = "SV",
                                                 .scanLines = 180};
        write(tooShort, fixtures::Pass(1, tooShort.scanLines));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
