#include "cli/commandline.h"
#include "gac/osfile.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const cli::Console console{std::cout, std::cerr, gac::StandardErrorIsTerminal()};
    try {
        return cli::RunCommandLine(argc, argv, console);
    } catch (const std::exception& error) {
        console.Report("", error.what());
        return 2;
    }
}
