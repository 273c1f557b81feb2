#!/usr/bin/python3
"""A committed fixture is what its maker script writes: runs MAKER with a fresh folder as its
one argument and compares each named file it writes there with the file of that name next to
the maker, byte for byte.

Usage: check_fixture_maker.py MAKER FILE...
"""
import filecmp
import os
import subprocess
import sys
import tempfile


def main():
    if len(sys.argv) < 3:
        print(__doc__)
        return 2
    maker, names = sys.argv[1], sys.argv[2:]
    committed = os.path.dirname(os.path.abspath(maker))
    failures = []
    with tempfile.TemporaryDirectory(prefix="fixture-maker-") as folder:
        subprocess.run([sys.executable, maker, folder], check=True)
        for name in names:
            made = os.path.join(folder, name)
            if not os.path.isfile(made):
                failures.append(name + ": not written by " + os.path.basename(maker))
            elif not filecmp.cmp(made, os.path.join(committed, name), shallow=False):
                failures.append(name + ": differs from what " + os.path.basename(maker) +
                                " writes")
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
