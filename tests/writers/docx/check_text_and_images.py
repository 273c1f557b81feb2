#!/usr/bin/python3
"""Converts a PDF to plain text and to JPEG page images with pgconvert and checks both.

Usage: check_text_and_images.py PGCONVERT SOURCE.pdf

- txt (with --show-page-number): UTF-8 with exactly one byte-order mark at the start, only
  "\\r\\n" line ends, one header "<28 *> Page n<28 *>" per page in order, and the source's words
  (pdftotext -raw) in order;
- image: 1.jpeg ... n.jpeg, each decoded by djpeg at the page size in points times 96 / 72.
Exits 0 when every check passes; prints what failed otherwise.
"""

import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from source_pdf import page_sizes  # noqa: E402

STARS = "*" * 28


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, **kwargs)


def check_text(pgconvert, source, out, env):
    failures = []
    run([pgconvert, "--format", "txt", "--show-page-number", source, out], env=env)
    name = os.path.splitext(os.path.basename(source))[0] + ".txt"
    path = os.path.join(out, name)
    if not os.path.exists(path):
        return ["no text file"]
    data = open(path, "rb").read()
    if not data.startswith(b"\xef\xbb\xbf") or data.count(b"\xef\xbb\xbf") != 1:
        failures.append("not exactly one byte-order mark, at the start")
    if data.count(b"\n") != data.count(b"\r\n"):
        failures.append("a line end that is not \\r\\n")
    text = data[3:].decode("utf-8")
    headers = re.findall(r"^\*{28} Page (\d+)\*{28}\r$", text, re.M)
    pages = len(page_sizes(source))
    if headers != [str(n) for n in range(1, pages + 1)]:
        failures.append(f"page headers {headers} for {pages} pages")
    words = [w for w in text.split() if not w.startswith(STARS) and w != "Page"
             and not re.fullmatch(r"\d+\*{28}", w)]
    expected = run(["pdftotext", "-raw", source, "-"]).stdout.decode().split()
    if words != expected:
        failures.append(f"words differ:\n  {expected}\n  {words}")
    return failures


def check_images(pgconvert, source, out, env):
    failures = []
    run([pgconvert, "--format", "image", source, out], env=env)
    folder = os.path.join(out, os.path.splitext(os.path.basename(source))[0])
    sizes = page_sizes(source)
    names = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
    expected_names = sorted(f"{n}.jpeg" for n in range(1, len(sizes) + 1))
    if names != expected_names:
        return [f"images {names}, expected {expected_names}"]
    for n, (width, height) in enumerate(sizes, start=1):
        decoded = run(["djpeg", "-pnm", os.path.join(folder, f"{n}.jpeg")]).stdout
        match = re.match(rb"P[56]\s+(\d+)\s+(\d+)", decoded)
        expected = (round(width * 96 / 72), round(height * 96 / 72))
        got = (int(match.group(1)), int(match.group(2))) if match else None
        if got is None or abs(got[0] - expected[0]) > 1 or abs(got[1] - expected[1]) > 1:
            failures.append(f"{n}.jpeg decodes at {got}, expected {expected}")
    return failures


def main():
    pgconvert, source = sys.argv[1], sys.argv[2]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    with tempfile.TemporaryDirectory() as out:
        failures = check_text(pgconvert, source, out, env)
        failures += check_images(pgconvert, source, out, env)
    for failure in failures:
        print(f"{source}: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
