#!/usr/bin/python3
"""Compares the outputs of two pgconvert builds on every PDF under tests/data, in the given
formats (the spreadsheets with both table methods): a change that must not change output leaves every file byte for
byte as it was. ZIP packages are compared entry by entry (names, order, methods and contents;
their entry times differ from run to run), and EPUB's random book identifier is masked.

Usage: compare_pgconvert.py BEFORE/pgconvert AFTER/pgconvert [FORMAT ...]
  FORMAT: docx pptx xlsx csv txt epub image rtf doc (default: all of them)
Exits 0 when every output and exit code is identical, 1 otherwise.
"""

import os
import re
import subprocess
import sys
import tempfile
import zipfile

FORMATS = ["docx", "pptx", "xlsx", "csv", "txt", "epub", "image", "rtf", "doc"]
BOOK_ID = re.compile(rb"urn:uuid:[0-9a-fA-F-]{36}")


def zip_view(path):
    with zipfile.ZipFile(path) as archive:
        return [(info.filename, info.compress_type, BOOK_ID.sub(b"urn:uuid:ID",
                                                             archive.read(info.filename)))
                for info in archive.infolist()]


def outputs(folder):
    """{relative path: comparable content} of every file below the folder."""
    found = {}
    for root, _, files in os.walk(folder):
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                head = f.read(4)
            if head == b"PK\x03\x04":
                try:
                    found[os.path.relpath(path, folder)] = zip_view(path)
                    continue
                except zipfile.BadZipFile:
                    pass
            with open(path, "rb") as f:
                found[os.path.relpath(path, folder)] = f.read()
    return found


def convert(pgconvert, pdf, options, folder):
    os.makedirs(folder)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    done = subprocess.run([pgconvert, *options, pdf, folder], capture_output=True, env=env,
                          timeout=600)
    return done.returncode, outputs(folder)


def main(argv):
    if len(argv) < 2:
        print(__doc__)
        return 2
    before, after = (os.path.abspath(p) for p in argv[:2])
    formats = argv[2:] or FORMATS
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    pdfs = sorted(os.path.join(d, f) for d, _, files in os.walk(root) for f in files
                  if f.endswith(".pdf"))
    runs = differ = 0
    with tempfile.TemporaryDirectory() as scratch:
        for pdf in pdfs:
            for output_format in formats:
                # Only the spreadsheets have table methods.
                methods = ("1", "2") if output_format in ("xlsx", "csv") else ("2",)
                for method in methods:
                    options = ["--format", output_format, "--table-method", method]
                    runs += 1
                    place = os.path.join(scratch, str(runs))
                    first = convert(before, pdf, options, os.path.join(place, "before"))
                    second = convert(after, pdf, options, os.path.join(place, "after"))
                    if first != second:
                        differ += 1
                        print(f"differs: {os.path.relpath(pdf, root)} {' '.join(options)} "
                              f"(exit {first[0]}, {second[0]})", flush=True)
                    subprocess.run(["rm", "-rf", place])
    print(f"{len(pdfs)} PDFs, {runs} runs, {differ} differ")
    return 0 if differ == 0 else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
