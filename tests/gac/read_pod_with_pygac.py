"""Reads the POD files that pod_fixtures wrote with pygac, a Level 1b reader of its own, and
checks that it finds in each the lines the pass library found: their scan-line numbers, times,
nadir places and channel-4 counts, that the header's start is the first line's, and that it
warns of nothing where the file is not blocked. The whole-line crops and split halves the
library wrote are read the same way: every kept line, the header's count and start theirs.

pygac 1.7.1 (Debian 12) takes the scan lines to start one record after the header record, so
in a blocked file it reads the unused record as a line (and drops it for its number 0), with a
count warning; that warning is expected there. It cannot read an EBCDIC archive header (it
takes the file to have none), so that file is handed to it with the archive header decoded
from code page 500 by Python's own codec, which checks the encoding independently.

Usage: read_pod_with_pygac.py DIRECTORY
"""

import io
import logging
import os
import sys
import warnings

import numpy as np
from pygac.gac_pod import GACPODReader

ARCHIVE_HEADER_SIZE = 122
NADIR = 25


class Collector(logging.Handler):
    def __init__(self):
        super().__init__(logging.WARNING)
        self.messages = []

    def emit(self, record):
        self.messages.append(record.getMessage())


def read_expected(path):
    files = []
    with open(path) as listing:
        lines = iter(listing.read().splitlines())
        for head in lines:
            name, layout, count = head.split()
            rows = [[int(v) for v in next(lines).split()] for _ in range(int(count))]
            files.append((name, layout, rows))
    return files


def file_object(name):
    with open(name, "rb") as f:
        data = f.read()
    if name.startswith("ebcdic-archive."):
        data = data[:ARCHIVE_HEADER_SIZE].decode("cp500").encode("ascii") + data[ARCHIVE_HEADER_SIZE:]
    return io.BytesIO(data)


def check(name, layout, rows, collector):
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
    if int(reader.head["number_of_scans"]) != len(rows):
        problems.append("the header counts %d lines" % reader.head["number_of_scans"])
    all_warnings = collector.messages + [str(w.message) for w in caught]
    if layout == "unblocked" and all_warnings:
        problems.append("warnings: %s" % all_warnings)
    return problems


def main():
    os.chdir(sys.argv[1])
    collector = Collector()
    logging.getLogger().addHandler(collector)
    logging.getLogger().setLevel(logging.WARNING)
    failed = False
    files = read_expected("expected.txt")
    for name, layout, rows in files:
        problems = check(name, layout, rows, collector)
        print("%-60s %-9s %3d lines: %s" % (name, layout, len(rows), "; ".join(problems) or "ok"))
        failed = failed or bool(problems)
    if len(files) != 15:
        print("expected fifteen files, found %d" % len(files))
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
