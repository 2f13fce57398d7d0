"""Reads the files that check_fixtures wrote with pygac, a Level 1b reader of its own (its KLM
or its POD reader), and runs `tolvane-cli check --json` on each: what the reader does with a
file (refuses it, warns of the count, drops lines, re-times them, gives up its repair of times,
blanks lines, or reads it without a word) and the codes check gives must both be those listed
in expected.txt, so check tells beforehand what a reader will do.

Usage: check_with_pygac.py TOLVANE_CLI DIRECTORY (with tests/support on PYTHONPATH)
"""

import json
import os
import subprocess
import sys
import warnings

import numpy as np
from pygac.gac_klm import GACKLMReader
from pygac.gac_pod import GACPODReader
from pygac.reader import ReaderError

from pygac_log import collect_warnings

GIVING_UP = ("Timestamp mismatch", "does not increase monotonically")


def raw_times(reader, pod):
    if pod:
        year, jday, msec = reader.decode_timestamps(reader.scans["time_code"])
    else:
        year, jday, msec = (reader.scans["scan_line_year"], reader.scans["scan_line_day_of_year"],
                            reader.scans["scan_line_utc_time_of_day"])
    return reader.to_datetime64(year=year, jday=jday, msec=msec)


def reader_behaviour(name, collector, pod, lines):
    """What pygac does with the file, in expected.txt's words; `lines` are the file's own."""
    collector.messages.clear()
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        reader = (GACPODReader if pod else GACKLMReader)(interpolate_coords=False,
                                                         adjust_clock_drift=False)
        try:
            reader.read(name)
        except ReaderError:
            return "refuses"
        raw = raw_times(reader, pod)
        repaired = reader.get_times()
    behaviours = []
    if any("number of scanlines" in str(w.message) for w in caught):
        behaviours.append("count-warning")
    if not pod:
        lines = (os.path.getsize(name) - 512 - 4608) // 4608
    if len(reader.scans) != lines:
        behaviours.append("drops %d" % (lines - len(reader.scans)))
    retimed = int(np.count_nonzero(raw.astype("datetime64[ms]") != repaired.astype("datetime64[ms]")))
    if retimed:
        behaviours.append("retimes %d" % retimed)
    if any(words in m for m in collector.messages for words in GIVING_UP):
        behaviours.append("gives-up")
    masked = int(np.count_nonzero(reader.mask))
    if masked:
        behaviours.append("masks %d" % masked)
    return ",".join(behaviours) or "reads"


def check_codes(cli, name):
    run = subprocess.run([cli, "check", "--json", name], capture_output=True, text=True)
    return ",".join(f["code"] for f in json.loads(run.stdout)["findings"])


def main():
    cli = os.path.abspath(sys.argv[1])
    os.chdir(sys.argv[2])
    collector = collect_warnings()
    failed = False
    with open("expected.txt") as listing:
        cases = [line.rstrip("\n").split("|") for line in listing]
    for name, reader, codes, form, lines in cases:
        got_reader = reader_behaviour(name, collector, form == "pod", int(lines or 0))
        got_codes = check_codes(cli, name)
        ok = got_reader == reader and got_codes == codes
        print("%-22s reader: %-22s check: %s%s" % (
            name, got_reader, got_codes or "-",
            "" if ok else "   EXPECTED reader: %s check: %s" % (reader, codes or "-")))
        failed = failed or not ok
    if sum(form == "pod" for *_, form, _ in cases) < 10 or len(cases) < 20:
        print("expected ten files of either format, found %d" % len(cases))
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
