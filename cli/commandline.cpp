#include "cli/commandline.h"

#include "cli/commands.h"
#include "cli/linerange.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>

namespace cli {
namespace {

constexpr const char* kProgramFooter =
    R"(Exit codes: 0 all done; 1 wrong usage; 2 an input could not be read or is not GAC;
3 nothing to do; 4 an output could not be written.

Examples:
  tolvane-cli info NSS.GHRR.NN.D04075.S1020.E1208.B1234567.GC
  tolvane-cli scan --json /archive/noaa18 > noaa18.jsonl
  tolvane-cli trim pass.GC --lines 1201:4801 --output-dir trimmed
  tolvane-cli split joined.GC
Run 'tolvane-cli COMMAND --help' for a command's options.)";

constexpr const char* kInfoFooter =
    R"(Prints the window's 26 details lines (the last is the record count); with --json one
object per file on one line: file, records, details, scan_lines, split_offered, warnings, or
file and error for a file that could not be read.

Examples:
  tolvane-cli info pass.GC
  tolvane-cli info --json *.GC | jq .records)";

constexpr const char* kTrimFooter =
    R"(Writes record 0 and records START to END - 1 as <name>-START-END-crop.gac, byte for byte
what the window's OK writes for that range. Any 1 <= START < END <= record count.
The output goes beside the input unless --output-dir is given (created when missing), and
is written whole or not at all. Prints the output's path.

Examples:
  tolvane-cli trim pass.GC --lines 1:2401
  tolvane-cli trim pass.GC --lines 6001:9001 --output-dir /tmp/cuts)";

constexpr const char* kSplitFooter =
    R"(Writes the first pass as <name>-a.gac and the rest as <name>-b.gac, byte for byte what
the window's Yes writes. Where the window would offer no split (no break in the scan-line
numbering, or a first pass too short), writes nothing, says why and exits with 3.
Prints the paths written.

Examples:
  tolvane-cli split joined.GC
  tolvane-cli split joined.GC --output-dir halves)";

constexpr const char* kScanFooter =
    R"(Searches folders recursively for the window's GAC names (*.CF, *.DU, ..., *.WI, *.GAC,
any case); files named directly are taken as they are. One line per file: scan lines,
whether a split is offered, warnings. With --json one object per file on one line: file,
records, scan_lines, split_offered, warnings (or error). A file that fails is reported on
stderr and the scan goes on; the exit code is then 2.

Examples:
  tolvane-cli scan /archive/noaa18/2004
  tolvane-cli scan --json a.GC /archive > all.jsonl)";

} // namespace

int RunCommandLine(int argc, const char* const* argv, const Console& console)
{
    CLI::App app("tolvane-cli: lists, trims and splits NOAA AVHRR Level 1b GAC files",
                 "tolvane-cli");
    app.footer(kProgramFooter);
    app.require_subcommand(1);

    bool json = false;
    std::vector<std::string> files;
    std::string file;
    std::string lines;
    std::string outputDir;

    CLI::App* info = app.add_subcommand("info", "List a file's header details and record count");
    info->footer(kInfoFooter);
    info->add_flag("--json", json, "one JSON object per file, one per line");
    info->add_option("FILE", files, "GAC files")->required();

    CLI::App* trim = app.add_subcommand("trim", "Write a range of lines as a file of its own");
    trim->footer(kTrimFooter);
    trim->add_option("FILE", file, "the GAC file")->required();
    trim->add_option("--lines", lines, "START:END, the records START to END - 1")
        ->required()
        ->type_name("START:END");
    trim->add_option("--output-dir", outputDir, "where the output goes (default: beside FILE)");

    CLI::App* split = app.add_subcommand("split", "Write the two passes of a joined file");
    split->footer(kSplitFooter);
    split->add_option("FILE", file, "the GAC file")->required();
    split->add_option("--output-dir", outputDir, "where the outputs go (default: beside FILE)");

    CLI::App* scan = app.add_subcommand("scan", "Summarise every GAC file under folders");
    scan->footer(kScanFooter);
    scan->add_flag("--json", json, "one JSON object per file, one per line");
    scan->add_option("PATH", files, "folders and files")->required();

    const auto isCommand = [&](const char* name) {
        return std::ranges::any_of(
            std::array{info, trim, split, scan},
            [name](const CLI::App* command) { return command->get_name() == name; });
    };
    if (argc > 1 && argv[1][0] != '-' && !isCommand(argv[1])) {
        console.Report("", std::string("'") + argv[1] +
                               "' is not a command: info, trim, split or scan");
        console.err << "Run 'tolvane-cli --help' for usage.\n";
        return static_cast<int>(ExitCode::Usage);
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help, console.out, console.err);
    } catch (const CLI::CallForAllHelp& help) {
        return app.exit(help, console.out, console.err);
    } catch (const CLI::ParseError& error) {
        console.Report("", error.what());
        console.err << "Run 'tolvane-cli --help' for usage.\n";
        return static_cast<int>(ExitCode::Usage);
    }

    ExitCode code = ExitCode::Done;
    if (info->parsed()) {
        code = RunInfo(files, json, console);
    } else if (trim->parsed()) {
        const std::optional<LineRange> range = ParseLineRange(lines);
        if (!range) {
            console.Report("", "--lines: '" + lines + "' is not START:END");
            return static_cast<int>(ExitCode::Usage);
        }
        code = RunTrim({file, range->start, range->end, outputDir}, console);
    } else if (split->parsed()) {
        code = RunSplit(file, outputDir, console);
    } else if (scan->parsed()) {
        code = RunScan(files, json, console);
    }
    return static_cast<int>(code);
}

} // namespace cli
