"""Reads the files that check_fixtures wrote with pygac, a Level 1b reader of its own, and
runs `tolvane-cli check --json` on each: what the reader does with a file (refuses it, warns
of the count, drops lines, re-times them, gives up its repair of times, or reads it without a
word) and the codes check gives must both be those listed in expected.txt, so check tells
beforehand what a reader will do.

Usage: check_with_pygac.py TOLVANE_CLI DIRECTORY
"""

import json
import logging
import os
import subprocess
import sys
import warnings

import numpy as np
from pygac.gac_klm import GACKLMReader
from pygac.reader import ReaderError


class Collector(logging.Handler):
    def __init__(self):
        super().__init__(logging.WARNING)
        self.messages = []

    def emit(self, record):
        self.messages.append(record.getMessage())


def reader_behaviour(name, collector):
    """What pygac does with the file, in expected.txt's words."""
    collector.messages.clear()
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        reader = GACKLMReader(interpolate_coords=False, adjust_clock_drift=False)
        try:
            reader.read(name)
        except ReaderError:
            return "refuses"
        raw = reader.to_datetime64(year=reader.scans["scan_line_year"],
                                   jday=reader.scans["scan_line_day_of_year"],
                                   msec=reader.scans["scan_line_utc_time_of_day"])
        repaired = reader.get_times()
    behaviours = []
    if any("number of scanlines" in str(w.message) for w in caught):
        behaviours.append("count-warning")
    lines = (os.path.getsize(name) - 512 - 4608) // 4608
    if len(reader.scans) != lines:
        behaviours.append("drops %d" % (lines - len(reader.scans)))
    retimed = int(np.count_nonzero(raw.astype("datetime64[ms]") != repaired.astype("datetime64[ms]")))
    if retimed:
        behaviours.append("retimes %d" % retimed)
    if any("Timestamp mismatch" in m for m in collector.messages):
        behaviours.append("gives-up")
    return ",".join(behaviours) or "reads"


def check_codes(cli, name):
    run = subprocess.run([cli, "check", "--json", name], capture_output=True, text=True)
    return ",".join(f["code"] for f in json.loads(run.stdout)["findings"])


def main():
    cli = os.path.abspath(sys.argv[1])
    os.chdir(sys.argv[2])
    collector = Collector()
    logging.getLogger().addHandler(collector)
    logging.getLogger().setLevel(logging.WARNING)
    failed = False
    with open("expected.txt") as listing:
        cases = [line.rstrip("\n").split("|") for line in listing]
    for name, reader, codes in cases:
        got_reader, got_codes = reader_behaviour(name, collector), check_codes(cli, name)
        ok = got_reader == reader and got_codes == codes
        print("%-16s reader: %-14s check: %s%s" % (
            name, got_reader, got_codes or "-",
            "" if ok else "   EXPECTED reader: %s check: %s" % (reader, codes or "-")))
        failed = failed or not ok
    if len(cases) < 10:
        print("expected ten files, found %d" % len(cases))
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
