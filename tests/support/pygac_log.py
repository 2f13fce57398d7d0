"""What pygac logs of warning level and above, kept so that a check can tell what the reader
said of a file: pygac reports most of what it finds in a file (a count of lines that does not
match, a timestamp mismatch) in its log rather than as Python warnings.

The scripts that read files with pygac import it; ctest puts this folder on their PYTHONPATH.
"""

import logging


class Collector(logging.Handler):
    """The messages of the records it is handed, in order; clear `messages` between files."""

    def __init__(self):
        super().__init__(logging.WARNING)
        self.messages = []

    def emit(self, record):
        self.messages.append(record.getMessage())


def collect_warnings():
    """A Collector of every logger's warnings and worse, from now on."""
    collector = Collector()
    root = logging.getLogger()
    root.addHandler(collector)
    root.setLevel(logging.WARNING)
    return collector
