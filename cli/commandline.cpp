#include "cli/commandline.h"

#include "cli/commands.h"
#include "cli/linerange.h"
#include "cli/timerange.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <optional>
#include <string>

namespace cli {
namespace {

constexpr const char* kProgramFooter =
    R"(Exit codes: 0 all done; 1 wrong usage; 2 an input could not be read or is not GAC;
3 nothing to do; 4 an output could not be written; 5 check found an error.

Examples:
  tolvane-cli info NSS.GHRR.NN.D04075.S1020.E1208.B1234567.GC
  tolvane-cli lines pass.GC | grep -v ' good '
  tolvane-cli scan --json /archive/noaa18 > noaa18.jsonl
  tolvane-cli trim pass.GC --lines 1201:4801 --output-dir trimmed
  tolvane-cli trim pass.GC --time 9:05-9:20 --output-dir trimmed
  tolvane-cli trim pass.GC --time 2004-03-15T10:22:00Z/2004-03-15T10:24:00Z
  tolvane-cli split joined.GC
  tolvane-cli dedupe --output-dir dedup /archive/noaa18/2004/*.GC
  tolvane-cli quicklook pass.GC -o pass.png
  tolvane-cli pixels pass.GC --lines 2000:2010 --json > pixels.jsonl
  tolvane-cli check /archive/noaa18/2004/*.GC
Run 'tolvane-cli COMMAND --help' for a command's options.)";

constexpr const char* kInfoFooter =
    R"(Prints the window's 26 details lines (the last is the record count), then the format,
satellite, first and last scan-line time (UTC), each pass and each break of the scan lines,
the lines' quality (how many are good, suspect and bad, and how many carry each flag: see
tolvane-cli lines --help), whether a split is offered and any warnings. With --json one
object per file on one line: file, records, details, format, satellite, scan_lines,
first_time, last_time, passes, breaks, quality, split_offered, warnings, or file and error
for a file that could not be read.

Examples:
  tolvane-cli info pass.GC
  tolvane-cli info --json *.GC | jq .records)";

constexpr const char* kLinesFooter =
    R"(Prints one row per scan line, as it is read: the line (the window's record number), the
scan-line number the line holds, its UTC time, its verdict and its flags. The verdict is bad
for a line unusable as it stands (do-not-use, time-sequence-error, no-earth-location, a
repeat of a line already seen, time-backward), suspect for a line with any other flag, good
for a line without flags. Flags come from the line's quality indicators, its scan-line
quality codes and the calibration quality of channels 3B, 4 and 5, read as the file's
format version lays them out, and from how the line follows the one before it (new-pass,
gap, repeat, out-of-sequence, time-jump, time-backward). Text rows split into five fields
at their spaces, the flags joined by commas ("-" for none); with --json one object a line:
file, line, scan_line_number, time, verdict, flags, southbound, clock_drift_corrected,
channel3 ("3b", "3a", "transition" or "unknown"). KLM GAC files (NOAA-15 on, Metop) and POD
GAC files (TIROS-N, NOAA-6 to NOAA-14) of 10-bit data only.

Examples:
  tolvane-cli lines pass.GC
  tolvane-cli lines --json pass.GC | jq -c 'select(.verdict == "bad")')";

constexpr const char* kTrimFooter =
    R"(Writes record 0 and records START to END - 1 as <name>-START-END-crop.gac, byte for byte
what the window's OK writes for that range. Any 1 <= START < END <= record count.
With --time (UTC), START is the first line at or after the first time and END one past the
last line at or before the second. Times of day (H:MM or H:MM:SS) select by the lines' time
of day, and an end before the start runs across midnight; an ISO 8601 interval of two UTC
date-times (YYYY-MM-DDTHH:MM:SSZ/YYYY-MM-DDTHH:MM:SSZ) selects by date and time, so it can
span days or pick one of two passes of a day. No line in that time: nothing written, exit 3.
A file whose format is unknown (not a GAC file) is refused, exit 2, unless --force is given,
which copies its records as the window does. With --whole-lines the output holds the archive
header, the header record and each scan line whole, the headers telling what was kept, as
Level 1b readers want it (KLM and POD GAC files; a POD file's in its own 3220-byte records
and blocking); --drop-bad-lines then also leaves out the lines judged bad by their quality
flags or by how they follow the lines before them (judged from line 1 on), the headers'
counts and times telling what was kept; when every line of the range is bad, nothing is
written, exit 3.
The output goes beside the input unless --output-dir is given (created when missing), and
is written whole or not at all. Prints the output's path.

Examples:
  tolvane-cli trim pass.GC --lines 1:2401
  tolvane-cli trim pass.GC --lines 6001:9001 --output-dir /tmp/cuts
  tolvane-cli trim pass.GC --time 23:55-00:10:30
  tolvane-cli trim pass.GC --time 2004-03-15T23:50:00Z/2004-03-16T00:20:00Z)";

constexpr const char* kSplitFooter =
    R"(Writes the first pass as <name>-a.gac and the rest as <name>-b.gac, byte for byte what
the window's Yes writes. Where the window would offer no split (no break in the scan-line
numbering, or a first pass too short), writes nothing, says why and exits with 3.
--whole-lines lays both out as trim --whole-lines does, and --drop-bad-lines leaves out the
lines judged bad as trim's does. Both halves are written completely
before either takes its name: when one cannot be written, neither is. A file whose format is
unknown is refused unless --force is given, as for trim. Prints the paths written.

Examples:
  tolvane-cli split joined.GC
  tolvane-cli split joined.GC --output-dir halves)";

constexpr const char* kScanFooter =
    R"(Searches folders recursively for the window's GAC names (*.CF, *.DU, ..., *.WI, *.GAC,
any case); files named directly are taken as they are. One line per file: scan lines, first
and last time, passes, breaks by kind, lines by verdict and flags by count, whether a split
is offered, warnings. With --json one object per file on one line, with the keys of info's
but details. A file or folder that cannot be read, or a path that does not exist, is
reported on stderr (with --json also as an object with file and error) and the scan goes
on; the exit code is then 2.

Examples:
  tolvane-cli scan /archive/noaa18/2004
  tolvane-cli scan --json a.GC /archive > all.jsonl)";

constexpr const char* kDedupeFooter =
    R"(Takes the files, all of one satellite, in order of their first scan-line time, so that
every moment is kept once. Files are classed first: duplicate (the same first and last
time as an earlier file: another station's copy), redundant (every line at or before the
latest time the earlier files reach), too-short (under 50 lines or 5 minutes), too-long
(over 120 minutes), invalid-times (times that run backward or fall outside the satellite's
life). Duplicate and redundant files are never written; the odd ones (too-short, too-long,
invalid-times) only with --keep-odd, which makes them take part as ordinary files do.
Every other file drops the lines whose time is at or before the latest time of the files
before it: a file that loses lines is written as trim writes it
(<name>-START-END-crop.gac: trimmed); one that loses none is left alone (unchanged). Where
two files hold a line of the same time, the copies are compared byte for byte; where they
differ, the better copy (good over suspect over bad) is kept, the earlier file's on a tie,
so a file whose line is replaced is written too (mended). One line per file says what it
is and what became of it; with --json the object of scan with class, action, kept ([START,
END]), output, overlap ({lines, identical, differing}), replaced, left_out and duplicate_of
added. --provenance FILE writes one JSON object per run of kept lines: output,
output_lines, input, input_lines. Files of several satellites, or two outputs of one name
(files of one name from different folders written into one --output-dir): an error, exit 1,
nothing written. --whole-lines lays outputs out as trim --whole-lines does; with it,
--drop-bad-lines leaves out of each output the lines whose kept copy is judged bad (bad in
every copy), counted in left_out: a file that loses lines so is written (trimmed), one
that would keep none is not. POD files (NOAA-14 and older) are written as whole POD records
in each file's own layout; POD and KLM files are never of one satellite.

Examples:
  tolvane-cli dedupe /archive/noaa18/2010/075/*.GC --output-dir dedup
  tolvane-cli dedupe --json day/*.GC | jq -r 'select(.output) | .output'
  tolvane-cli dedupe --provenance lines.jsonl --output-dir dedup day/*.GC)";

constexpr const char* kCheckFooter =
    R"(Tells whether Level 1b readers will take each file as it stands: its header record's
counts and times against the scan lines, the data set names (archive header and header
record) against the satellite, the lines' times and the pattern readers match, scan-line
numbers that readers drop or that upset their repair of line times, a trailing piece, lines
outside the header's times, data that are not 10-bit and an unknown format version. One line
per finding, FILE: SEVERITY: CODE: sentence, nothing for a file where nothing is found; with
--json one object per file on one line: file and findings (code, severity, text), or file
and error for a file that could not be read. Severities: error (readers refuse the file,
misread it or give lines wrong times), warning (they take it but warn, drop lines, replace
times or fall back on the file's name), note (taken as a sound file, but not as NOAA makes
them). Exit 5 when any finding is an error, 2 when a file could not be read (the higher
when both), 0 otherwise.

Examples:
  tolvane-cli check NSS.GHRR.NN.D04075.S1020.E1208.B1234567.GC
  tolvane-cli check --json /archive/noaa18/2004/*.GC | jq -c 'select(.findings != [])')";

constexpr const char* kTimeForms =
    "H:MM[:SS]-H:MM[:SS] or YYYY-MM-DDTHH:MM[:SS]Z/YYYY-MM-DDTHH:MM[:SS]Z";

constexpr const char* kQuicklookFooter =
    R"(Draws the pass in one channel as an 8-bit grey PNG: 409 pixels wide, one row per scan
line, the counts stretched as the window stretches them (from the 1st to the 99th percentile
of the file's counts). High counts are white: bright scenes in channels 1, 2 and 3A, cold
ones (clouds, ice) in 3B, 4 and 5. --channel rgb draws channels 1, 2 and 4 as red, green
and blue, each stretched on its own counts, so that clouds and ice are white, vegetation
green and warm sea dark (a day scene). --grid draws latitude and longitude lines every 10
degrees in yellow, from every pixel's place, and --coastlines the pixels the coastlines of
the gmt-gshhg-low package (low resolution) pass through in magenta, both in an RGB PNG.
--north-up turns a pass that flies south (its last line south of its first) so that north
is at the top: rows bottom to top, pixels right to left. --width N scales the picture down
to N pixels across and the rows to match, each pixel the mean of the counts it covers, as
the window combines lines; the marks are kept where any pixel covered has one. Files whose
lines cannot be drawn are refused with the reason.

Examples:
  tolvane-cli quicklook pass.GC -o pass.png
  tolvane-cli quicklook pass.GC -o pass-ch2.png --channel 2
  tolvane-cli quicklook pass.GC -o pass-rgb.png --channel rgb --grid
  tolvane-cli quicklook pass.GC -o small.png --coastlines --north-up --width 200)";

constexpr const char* kPixelsFooter =
    R"(Prints, for each scan line START to END - 1 as it is read, its number, UTC time and, for
each of its 409 pixels, the latitude and longitude (degrees, four decimals; from the line's
51 tie points, interpolated in Earth-centred x/y/z) and every channel's calibrated value (two
decimals): channels 1, 2 and 3A as reflectance in percent, 3B, 4 and 5 as brightness
temperature in kelvin, from the coefficients each line carries and the header record's
constants. Channel 3 is 3a or 3b as the line says; a value that cannot be computed (no
coefficients, a line in transition between 3A and 3B, no earth location) is "-" in the table
and null in JSON. With --json one object a line:
{"line": N, "time": "...Z", "lat": [409], "lon": [409], "channels": {"1": [409], "2": [409],
"3a" or "3b": [409], "4": [409], "5": [409]}}. Any 1 <= START < END <= record count; memory
does not grow with the range. KLM and POD GAC files of 10-bit data only; of a POD file
(TIROS-N, NOAA-6 to NOAA-14) only channels 1 and 2 carry values, from its lines' own slope
and intercept.

Examples:
  tolvane-cli pixels pass.GC --lines 6000:6001
  tolvane-cli pixels pass.GC --lines 1:12001 --json | jq -c '.channels["4"][204]')";

/// The first argument that looked like an option but named none, on the command line or the
/// command given; nothing when there is none.
std::optional<std::string> UnknownOption(const CLI::App& app)
{
    for (const std::string& argument : app.remaining(true)) {
        if (argument.size() > 1 && argument.starts_with('-')) {
            return argument;
        }
    }
    return std::nullopt;
}

} // namespace

int RunCommandLine(int argc, const char* const* argv, const Console& console)
{
    CLI::App app("tolvane-cli: lists, judges, trims, splits, deduplicates, draws, locates and "
                 "checks NOAA AVHRR Level 1b GAC files",
                 "tolvane-cli");
    app.footer(kProgramFooter);
    app.set_version_flag("--version", std::string("tolvane-cli ") + TOLVANE_VERSION,
                         "print the program's version and exit");
    app.require_subcommand(1);

    bool json = false;
    std::vector<std::string> files;
    std::string file;
    std::string lines;
    std::string times;
    std::string outputDir;
    std::string picture;
    std::string channelName = "4";
    bool grid = false;
    bool coastlines = false;
    bool northUp = false;
    std::int32_t width = gac::kPixelsPerLine;
    bool wholeLines = false;
    bool force = false;
    bool keepOdd = false;
    std::string provenance;
    bool dropBadLines = false;
    constexpr const char* kDropBadLinesHelp =
        "with --whole-lines: leave out the lines judged bad, the headers telling what was kept";
    constexpr const char* kWholeLinesHelp =
        "each scan line whole, the headers telling what was kept, for Level 1b readers";
    constexpr const char* kForceHelp =
        "copy the records of a file whose format is unknown rather than refuse it";

    CLI::App* info = app.add_subcommand("info", "List a file's header details and record count");
    info->footer(kInfoFooter);
    info->add_flag("--json", json, "one JSON object per file, one per line");
    info->add_option("FILE", files, "GAC files")->required();

    CLI::App* linesCommand =
        app.add_subcommand("lines", "Judge each scan line: verdict and flags, one row a line");
    linesCommand->footer(kLinesFooter);
    linesCommand->add_flag("--json", json, "one JSON object per scan line, one per line");
    linesCommand->add_option("FILE", file, "the GAC file")->required();

    CLI::App* trim = app.add_subcommand("trim", "Write a range of lines as a file of its own");
    trim->footer(kTrimFooter);
    trim->add_option("FILE", file, "the GAC file")->required();
    CLI::Option* linesOption =
        trim->add_option("--lines", lines, "START:END, the records START to END - 1")
            ->type_name("START:END");
    trim->add_option("--time", times, "the lines from the first time to the second, UTC")
        ->type_name("H:MM[:SS]-H:MM[:SS]|START/END")
        ->excludes(linesOption);
    trim->add_flag("--whole-lines", wholeLines, kWholeLinesHelp);
    trim->add_flag("--drop-bad-lines", dropBadLines, kDropBadLinesHelp);
    trim->add_flag("--force", force, kForceHelp);
    trim->add_option("--output-dir", outputDir, "where the output goes (default: beside FILE)");

    CLI::App* split = app.add_subcommand("split", "Write the two passes of a joined file");
    split->footer(kSplitFooter);
    split->add_option("FILE", file, "the GAC file")->required();
    split->add_option("--output-dir", outputDir, "where the outputs go (default: beside FILE)");
    split->add_flag("--whole-lines", wholeLines, kWholeLinesHelp);
    split->add_flag("--drop-bad-lines", dropBadLines, kDropBadLinesHelp);
    split->add_flag("--force", force, kForceHelp);

    CLI::App* scan = app.add_subcommand("scan", "Summarise every GAC file under folders");
    scan->footer(kScanFooter);
    scan->add_flag("--json", json, "one JSON object per file, one per line");
    scan->add_option("PATH", files, "folders and files")->required();

    CLI::App* dedupe =
        app.add_subcommand("dedupe", "Drop the lines that earlier files already hold");
    dedupe->footer(kDedupeFooter);
    dedupe->add_flag("--json", json, "one JSON object per file, one per line");
    dedupe->add_option("--output-dir", outputDir, "where outputs go (default: beside each file)");
    dedupe->add_flag("--whole-lines", wholeLines, kWholeLinesHelp);
    dedupe->add_flag("--drop-bad-lines", dropBadLines, kDropBadLinesHelp);
    dedupe->add_flag("--keep-odd", keepOdd, "keep too-short, too-long and invalid-times files");
    dedupe
        ->add_option("--provenance", provenance,
                     "write where each kept line comes from, JSON Lines, to FILE")
        ->type_name("FILE");
    dedupe->add_option("FILE", files, "GAC files of one satellite")->required();

    CLI::App* check = app.add_subcommand("check", "Tell whether Level 1b readers take files");
    check->footer(kCheckFooter);
    check->add_flag("--json", json, "one JSON object per file, one per line");
    check->add_option("FILE", files, "GAC files")->required();

    CLI::App* quicklook = app.add_subcommand("quicklook", "Draw a file's pass as a PNG");
    quicklook->footer(kQuicklookFooter);
    quicklook->add_option("FILE", file, "the GAC file")->required();
    quicklook->add_option("-o,--output", picture, "the PNG to write")->required();
    quicklook
        ->add_option("--channel", channelName,
                     "the channel drawn, 1 to 5 (default 4), or rgb: 1, 2 and 4 as red, green "
                     "and blue")
        ->type_name("1..5|rgb")
        ->check(CLI::IsMember({"1", "2", "3", "4", "5", "rgb"}));
    quicklook->add_flag("--grid", grid, "latitude and longitude lines every 10 degrees");
    quicklook->add_flag("--coastlines", coastlines, "the coastlines, in magenta");
    quicklook->add_flag("--north-up", northUp,
                        "turn a southbound pass so that north is at the top");
    quicklook
        ->add_option("--width", width,
                     "pixels across, 1 to 409 (default 409), the rows scaled to match")
        ->type_name("N")
        ->check(CLI::Range(1, static_cast<int>(gac::kPixelsPerLine)));

    CLI::App* pixels = app.add_subcommand(
        "pixels", "Print every pixel's place and calibrated values for a range of lines");
    pixels->footer(kPixelsFooter);
    pixels->add_option("FILE", file, "the GAC file")->required();
    pixels->add_option("--lines", lines, "START:END, the lines START to END - 1")
        ->type_name("START:END")
        ->required();
    pixels->add_flag("--json", json, "one JSON object per scan line, one per line");

    const auto isCommand = [&](const char* name) {
        return std::ranges::any_of(
            std::array{info, linesCommand, trim, split, scan, dedupe, quicklook, pixels, check},
            [name](const CLI::App* command) { return command->get_name() == name; });
    };
    if (argc > 1 && argv[1][0] != '-' && !isCommand(argv[1])) {
        console.Report("", std::string("'") + argv[1] +
                               "' is not a command: info, lines, trim, split, scan, dedupe, "
                               "quicklook, pixels or check");
        console.err << "Run 'tolvane-cli --help' for usage.\n";
        return static_cast<int>(ExitCode::Usage);
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help, console.out, console.err);
    } catch (const CLI::CallForAllHelp& help) {
        return app.exit(help, console.out, console.err);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version, console.out, console.err);
    } catch (const CLI::ParseError& error) {
        // An option the command does not know is named first: whatever else went wrong
        // (a missing FILE) most likely follows from it.
        const std::optional<std::string> unknown = UnknownOption(app);
        console.Report("", unknown ? "unknown option " + *unknown : std::string(error.what()));
        console.err << "Run 'tolvane-cli --help' for usage.\n";
        return static_cast<int>(ExitCode::Usage);
    }

    if (dropBadLines && !wholeLines) {
        console.Report("", "--drop-bad-lines needs --whole-lines");
        console.err << "Run 'tolvane-cli --help' for usage.\n";
        return static_cast<int>(ExitCode::Usage);
    }
    const OutputOptions output{
        .dir = outputDir,
        .layout = wholeLines ? gac::OutputLayout::WholeLines : gac::OutputLayout::Records,
        .force = force,
        .dropBadLines = dropBadLines,
    };
    ExitCode code = ExitCode::Done;
    if (info->parsed()) {
        code = RunInfo(files, json, console);
    } else if (linesCommand->parsed()) {
        code = RunLines(file, json, console);
    } else if (trim->parsed()) {
        TrimRequest request;
        request.file = file;
        request.output = output;
        if (lines.empty() && times.empty()) {
            console.Report("", "trim: --lines or --time is required");
            return static_cast<int>(ExitCode::Usage);
        }
        if (!times.empty()) {
            request.time = ParseTimeRange(times);
            if (!request.time) {
                console.Report("", "--time: '" + times + "' is not " + kTimeForms);
                return static_cast<int>(ExitCode::Usage);
            }
        } else {
            request.lines = ParseLineRange(lines);
            if (!request.lines) {
                console.Report("", "--lines: '" + lines + "' is not START:END");
                return static_cast<int>(ExitCode::Usage);
            }
        }
        code = RunTrim(request, console);
    } else if (split->parsed()) {
        code = RunSplit(file, output, console);
    } else if (scan->parsed()) {
        code = RunScan(files, json, console);
    } else if (dedupe->parsed()) {
        code = RunDedupe({.files = files,
                          .output = output,
                          .json = json,
                          .keepOdd = keepOdd,
                          .provenance = provenance},
                         console);
    } else if (quicklook->parsed()) {
        code = RunQuicklook(file, picture,
                            {.channel = channelName == "rgb" ? 0 : std::stoi(channelName),
                             .grid = grid,
                             .coastlines = coastlines,
                             .northUp = northUp,
                             .width = width},
                            console);
    } else if (pixels->parsed()) {
        const std::optional<LineRange> range = ParseLineRange(lines);
        if (!range) {
            console.Report("", "--lines: '" + lines + "' is not START:END");
            return static_cast<int>(ExitCode::Usage);
        }
        code = RunPixels(file, *range, json, console);
    } else if (check->parsed()) {
        code = RunCheck(files, json, console);
    }
    return static_cast<int>(code);
}

} // namespace cli
