"""Reads the outputs that wholelines_outputs wrote with pygac, a Level 1b reader of its own,
and checks that each whole-line output gives every listed line, with its scan-line number and
time, and no warning about the number of lines; that the reader takes the data set name of both
headers as they stand (no name from the file's) and finds in it, and in the header's start, the
times of the lines (no timestamp mismatch); and that the record layout, for comparison, draws
the count warning (so the check would see it). Outputs that leave out the bad lines of their
input are whole-line outputs like the others: the reader must take every kept line with no
warning; so are the outputs of dedupe that leaves them out, whichever file each line comes
from.

Usage: read_with_pygac.py DIRECTORY (with tests/support on PYTHONPATH)
"""

import datetime
import os
import sys
import warnings

import numpy as np
from pygac.gac_klm import GACKLMReader

from pygac_log import collect_warnings


def read_expected(path):
    outputs = []
    with open(path) as listing:
        lines = iter(listing.read().splitlines())
        for head in lines:
            name, layout, count = head.split()
            rows = [next(lines).split() for _ in range(int(count))]
            outputs.append((name, layout, [int(r[0]) for r in rows], [int(r[1]) for r in rows]))
    return outputs


def name_times(first_ms, last_ms):
    """The data set name's day, start and end for lines from first_ms to last_ms."""
    first, last = (datetime.datetime.fromtimestamp(ms / 1000, datetime.timezone.utc)
                   for ms in (first_ms, last_ms))
    return "D%02d%03d.S%02d%02d.E%02d%02d" % (
        first.year % 100, first.timetuple().tm_yday, first.hour, first.minute,
        last.hour, last.minute)


def header_problems(reader, path, times):
    """What the headers as pygac read them say that the lines do not."""
    problems = []
    expected = name_times(times[0], times[-1])
    with open(path, "rb") as output:
        stored = output.read(512 + 64)[512 + 22:512 + 64]
    read_name = bytes(reader.head["data_set_name"])
    if read_name != stored:
        problems.append("data set name %r taken in place of the header's %r" % (read_name, stored))
    for header, name in (("header record", read_name),
                         ("archive header", bytes(reader.ars_head["data_set_name"]))):
        if name.decode(errors="replace")[12:30] != expected:
            problems.append("%s's data set name %r, expected %s" % (header, name, expected))
    start = reader.get_header_timestamp().replace(tzinfo=datetime.timezone.utc)
    if round(start.timestamp() * 1000) != times[0]:
        problems.append("header start %s is not the first line's" % start)
    return problems


def check(name, layout, numbers, times, collector):
    collector.messages.clear()
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        reader = GACKLMReader(interpolate_coords=False, adjust_clock_drift=False)
        reader.read(name)
        read_numbers = reader.scans["scan_line_number"].tolist()
        read_times = reader.get_times().astype("datetime64[ms]").astype(np.int64).tolist()
    count_warnings = [m for m in collector.messages if "scan lines, but found" in m]
    count_warnings += [str(w.message) for w in caught if "number of scanlines" in str(w.message)]
    problems = []
    if layout in ("whole", "clean"):
        if read_numbers != numbers:
            problems.append("scan-line numbers %s...%s (%d), expected %s...%s (%d)" % (
                read_numbers[:2], read_numbers[-2:], len(read_numbers),
                numbers[:2], numbers[-2:], len(numbers)))
        if read_times != times:
            problems.append("times differ from the chosen lines'")
        if count_warnings:
            problems.append("count warning: %s" % count_warnings)
        problems += header_problems(reader, name, times)
        problems += [m for m in collector.messages if "Timestamp mismatch" in m]
    elif not count_warnings or len(read_numbers) == len(numbers):
        problems.append("the record layout read without a count warning: the check sees nothing")
    if layout == "clean":
        problems += ["warning: %s" % m for m in collector.messages]
        problems += ["warning: %s" % w.message for w in caught]
    return problems


def main():
    os.chdir(sys.argv[1])
    collector = collect_warnings()
    failed = False
    outputs = read_expected("expected.txt")
    for name, layout, numbers, times in outputs:
        problems = check(name, layout, numbers, times, collector)
        print("%-60s %-8s %5d lines: %s" % (name, layout, len(numbers),
                                             "; ".join(problems) or "ok"))
        failed = failed or bool(problems)
    if len(outputs) != 10:
        print("expected ten outputs, found %d" % len(outputs))
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
