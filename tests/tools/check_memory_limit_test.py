#!/usr/bin/python3
"""The memory-limit check's comparison of pgdump's page models: under a limit a page may differ
from the one printed without it only where a warning says that memory ran out on that very page.
"""
import contextlib
import io
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_memory_limit import check_pages_differ_where_memory_ran_out  # noqa: E402


def model(*pages):
    return json.dumps({"document": "report.pdf", "pageCount": 3, "pages": list(pages)})


WHOLE = [{"page": 1, "items": ["a", "b"]}, {"page": 2, "items": ["c"]}]
SHORT_1 = [{"page": 1, "items": ["a"]}, {"page": 2, "items": ["c"]}]
SHORT_2 = [{"page": 1, "items": ["a", "b"]}, {"page": 2, "items": []}]
WARNING_1 = "pgdump: page 1: memory ran out while the page was read; what was read is kept\n"
WARNING_2 = WARNING_1.replace("page 1", "page 2")
OTHER_1 = "pgdump: page 1: the page cannot be read (cycle in page tree); the page is left empty\n"

# Pages printed, warnings, whether the check passes.
CASES = [
    ("the same pages", WHOLE, "", True),
    ("page 1 shorter, its warning", SHORT_1, WARNING_1, True),
    ("page 1 shorter, no warning", SHORT_1, "", False),
    ("page 1 shorter, page 2's warning", SHORT_1, WARNING_2, False),
    ("page 2 shorter, page 1's warning", SHORT_2, WARNING_1, False),
    ("page 1 shorter, a warning not of memory", SHORT_1, OTHER_1, False),
    ("a page missing", WHOLE[:1], WARNING_1 + WARNING_2, False),
]


def passes(printed, warnings):
    with contextlib.redirect_stdout(io.StringIO()):
        try:
            check_pages_differ_where_memory_ran_out(model(*WHOLE), printed, warnings)
        except SystemExit:
            return False
    return True


def main():
    failures = [name for name, pages, warnings, expected in CASES
                if passes(model(*pages), warnings) != expected]
    failures += ["an unfinished model"] if passes(model(*WHOLE)[:-3], WARNING_1) else []
    for name in failures:
        print("FAIL: " + name)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
