"""Reads the POD files that pod_fixtures wrote with pygac, a Level 1b reader of its own, and
checks that it finds in each the lines the pass library found: their scan-line numbers, times,
nadir places and channel-4 counts, that the header's start and end are the first and last
line's, that the data set names of the header record and of a named archive header (read here
as ASCII or code page 500, whichever has NOAA's form) give the first line's day and the first
and last line's hour and minute, and that it warns of nothing where the file is not blocked.
The outputs the library wrote (whole-line crops, split halves, the lines not judged bad, the
outputs of dedupe) are read the same way: every kept line, the header's count, times and names
theirs, and its count of data gaps that of the kept lines, the first excepted, flagged as
following one.

pygac 1.7.1 (Debian 12) takes the scan lines to start one record after the header record, so
in a blocked file it reads the unused record as a line (and drops it for its number 0), with a
count warning; that warning is expected there. It cannot read an EBCDIC archive header (it
takes the file to have none), so that file is handed to it with the archive header decoded
from code page 500 by Python's own codec, which checks the encoding independently.

Usage: read_pod_with_pygac.py DIRECTORY (with tests/support on PYTHONPATH)
"""

import datetime
import io
import os
import re
import sys
import warnings

import numpy as np
from pygac.gac_pod import GACPODReader

from pygac_log import collect_warnings

ARCHIVE_HEADER_SIZE = 122
NADIR = 25
HEADER_NAME = 40
ARCHIVE_NAME = 30
NAME_LENGTH = 42
GAP_BEFORE = 1 << 29
NAME_FORM = re.compile(r"NSS\.GHRR\.[A-Z0-9]{2}\.D\d{5}\.S\d{4}\.E\d{4}\.B\d{7}\.[A-Z0-9]{2}$")


def read_expected(path):
    files = []
    with open(path) as listing:
        lines = iter(listing.read().splitlines())
        for head in lines:
            name, role, layout, count = head.split()
            rows = [[int(v) for v in next(lines).split()] for _ in range(int(count))]
            files.append((name, role, layout, rows))
    return files


def read_name(raw):
    """The data set name in `raw` as ASCII or code page 500, whichever has NOAA's form."""
    for encoding in ("ascii", "cp500"):
        try:
            name = raw.decode(encoding)
        except UnicodeDecodeError:
            continue
        if NAME_FORM.match(name):
            return name
    return None


def archive_is_ebcdic(data):
    name = data[ARCHIVE_NAME:ARCHIVE_NAME + NAME_LENGTH]
    return read_name(name) is not None and not NAME_FORM.match(name.decode("latin-1"))


def file_object(name):
    with open(name, "rb") as f:
        data = f.read()
    if archive_is_ebcdic(data):
        data = data[:ARCHIVE_HEADER_SIZE].decode("cp500").encode("ascii") + data[ARCHIVE_HEADER_SIZE:]
    return io.BytesIO(data)


def name_of_lines(rows):
    """The day, start and end a data set name gives for these lines: D96144.S1020.E1020."""
    first, last = (datetime.datetime(1970, 1, 1) + datetime.timedelta(milliseconds=row[1])
                   for row in (rows[0], rows[-1]))
    return first.strftime("D%y%j.S%H%M.") + last.strftime("E%H%M")


def name_problems(name, reader, rows):
    """What the data set names of the file say that its lines do not."""
    with open(name, "rb") as f:
        data = f.read()
    places = [("header record", (ARCHIVE_HEADER_SIZE if reader.tbm_head else 0) + HEADER_NAME)]
    if reader.tbm_head and data[ARCHIVE_NAME:ARCHIVE_NAME + NAME_LENGTH] != bytes(NAME_LENGTH):
        places.append(("archive header", ARCHIVE_NAME))
    problems = []
    for what, at in places:
        read = read_name(data[at:at + NAME_LENGTH])
        if read is None or read[12:30] != name_of_lines(rows):
            problems.append("the %s names %s, not %s" % (what, read, name_of_lines(rows)))
    return problems


def check(name, role, layout, rows, collector):
    collector.messages.clear()
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        reader = GACPODReader(interpolate_coords=False, adjust_clock_drift=False)
        reader.read(name, fileobj=file_object(name))
        numbers = reader.scans["scan_line_number"].tolist()
        # The packed times as they stand: pygac's own correction of times does not run across
        # a restart of the numbering (it says so), and is not what is compared here.
        year, jday, msec = reader.decode_timestamps(reader.scans["time_code"])
        times = reader.to_datetime64(year=year, jday=jday, msec=msec).astype(
            "datetime64[ms]").astype(np.int64).tolist()
        places = reader.scans["earth_location"][:, 2 * NADIR:2 * NADIR + 2].tolist()
        ch4 = reader.get_counts()[:, :, 3].sum(axis=1).astype(np.int64).tolist()
        start = reader.get_header_timestamp()
        year, jday, msec = reader.decode_timestamps(reader.head["end_time"])
        end = reader.to_datetime64(year=year, jday=jday, msec=msec).astype(
            "datetime64[ms]").astype(np.int64)
        gaps = int(np.count_nonzero(reader.scans["quality_indicators"][1:] & GAP_BEFORE))
    problems = []
    expected = list(zip(*rows)) if rows else [[]] * 5
    for what, read, want in (("numbers", numbers, expected[0]), ("times", times, expected[1]),
                             ("places", [tuple(p) for p in places],
                              list(zip(expected[2], expected[3]))),
                             ("channel-4 counts", ch4, expected[4])):
        if list(read) != list(want):
            problems.append("%s differ: %s... against %s..." % (what, list(read)[:3], list(want)[:3]))
    start_ms = int(np.datetime64(start, "ms").astype(np.int64))
    if rows and start_ms != rows[0][1]:
        problems.append("header start %s is not the first line's" % start)
    if rows and int(end) != rows[-1][1]:
        problems.append("header end %s is not the last line's" % end)
    if rows:
        problems += name_problems(name, reader, rows)
    if int(reader.head["number_of_scans"]) != len(rows):
        problems.append("the header counts %d lines" % reader.head["number_of_scans"])
    if role == "output" and int(reader.head["number_of_data_gaps"]) != gaps:
        problems.append("the header counts %d data gaps, the lines %d" % (
            reader.head["number_of_data_gaps"], gaps))
    all_warnings = collector.messages + [str(w.message) for w in caught]
    if layout == "unblocked" and all_warnings:
        problems.append("warnings: %s" % all_warnings)
    return problems


def main():
    os.chdir(sys.argv[1])
    collector = collect_warnings()
    failed = False
    files = read_expected("expected.txt")
    for name, role, layout, rows in files:
        problems = check(name, role, layout, rows, collector)
        print("%-72s %-6s %-9s %3d lines: %s" % (name, role, layout, len(rows),
                                                "; ".join(problems) or "ok"))
        failed = failed or bool(problems)
    if len(files) != 25:
        print("expected twenty-five files, found %d" % len(files))
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
