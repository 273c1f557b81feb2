#!/usr/bin/env python3
"""Checks the words OCR reads from the scanned fixtures through the command-line tools.

usage: check_ocr_words.py pgdump PGDUMP LANG FORMAT
       check_ocr_words.py pgconvert PGCONVERT LANG FORMAT
       check_ocr_words.py missing PGCONVERT LANG FORMAT

pgdump: converts page 1 of <LANG>_scan.pdf with --ocr --lang LANG as a job of FORMAT would and
reads the words of the printed page model in tree order. pgconvert: runs the job into a fresh
folder; a txt output is read as text, a docx output is opened with python-docx (its words are
then read from its paragraphs). At least 98 % of the words of <LANG>.txt must come out in
order. Exits 0 when they do, 77 (skipped) when this build has no writer for FORMAT, 1 otherwise.
missing: a copy of pgconvert in a folder whose tessdata/ lacks LANG must fail the job with a
message naming LANG.
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SKIPPED = 77
LEAST_SHARE = 0.98


def words_in_order(read, truth):
    """Share of truth found in read in the same order (longest common subsequence)."""
    previous = [0] * (len(truth) + 1)
    for word in read:
        current = [0] * (len(truth) + 1)
        for j, expected in enumerate(truth, 1):
            current[j] = previous[j - 1] + 1 if word == expected else max(previous[j],
                                                                         current[j - 1])
        previous = current
    return previous[-1] / len(truth)


def tree_words(node):
    out = []
    if isinstance(node, dict):
        if node.get("kind") == "word":
            return [node.get("text", "")]
        for key in ("items", "children", "members", "textBoxes", "item"):
            value = node.get(key)
            for child in value if isinstance(value, list) else [value]:
                out += tree_words(child)
    return out


def pgdump_words(tool, lang, fmt, scan):
    run = subprocess.run([tool, scan, "--ocr", "--lang", lang, "--format", fmt],
                         capture_output=True, check=True)
    page = json.loads(run.stdout.decode("utf-8"))["pages"][0]
    return tree_words(page)


def pgconvert_words(tool, lang, fmt, scan):
    with tempfile.TemporaryDirectory() as out:
        run = subprocess.run([tool, "--ocr", "--lang", lang, "--format", fmt, scan, out],
                             capture_output=True)
        message = (run.stdout + run.stderr).decode("utf-8", "replace")
        if "has no writer" in message:
            print("skipped: " + message.strip())
            sys.exit(SKIPPED)
        if run.returncode != 0:
            sys.exit("pgconvert failed:\n" + message)
        outputs = [os.path.join(out, name) for name in os.listdir(out)]
        if len(outputs) != 1:
            sys.exit("expected one output, found %s" % outputs)
        if fmt == "docx":
            import docx  # python3-docx: the package must open
            document = docx.Document(outputs[0])
            return " ".join(p.text for p in document.paragraphs).split()
        with open(outputs[0], encoding="utf-8") as text:
            return text.read().split()


def check_missing(tool, lang, fmt, scan):
    with tempfile.TemporaryDirectory() as folder:
        program = os.path.join(folder, "pgconvert")
        shutil.copy2(tool, program)
        os.mkdir(os.path.join(folder, "tessdata"))
        out = os.path.join(folder, "out")
        os.mkdir(out)
        run = subprocess.run([program, "--ocr", "--lang", lang, "--format", fmt, scan, out],
                             capture_output=True)
        message = (run.stdout + run.stderr).decode("utf-8", "replace")
        named = 'no OCR language data for "%s"' % lang in message
        print(message.strip())
        sys.exit(0 if run.returncode == 1 and named and not os.listdir(out) else 1)


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in ("pgdump", "pgconvert", "missing"):
        sys.exit(__doc__)
    mode, tool, lang, fmt = sys.argv[1:]
    scan = os.path.join(HERE, lang + "_scan.pdf")
    if mode == "missing":
        check_missing(tool, lang, fmt, scan)
    with open(os.path.join(HERE, lang + ".txt"), encoding="utf-8") as source:
        truth = source.read().split()
    read = (pgdump_words if mode == "pgdump" else pgconvert_words)(tool, lang, fmt, scan)
    share = words_in_order(read, truth)
    print("%s %s %s: %d words read, %.1f %% of %d in order" %
          (mode, lang, fmt, len(read), 100 * share, len(truth)))
    sys.exit(0 if share >= LEAST_SHARE else 1)


if __name__ == "__main__":
    main()
