#!/usr/bin/python3
"""Converts a PDF to DOCX, DOC or RTF twice with pgconvert and checks what a reader sees.

Usage: check_word_pages.py PGCONVERT SOURCE.pdf --format docx|doc|rtf [--layout-mode N]
                           [--pale RRGGBB]... [--gap PAGE:ABOVE:BELOW]...

- the two conversions give the same bytes (for DOCX: the same parts with the same bytes; the
  package's own entry times are left aside);
- no shape or frame id repeats within an RTF or DOC file;
- LibreOffice lays the file out on exactly the source's page count;
- --pale RRGGBB: on LibreOffice's rendering of the first page, the area of that colour (a
  filled shape or a picture without an outline) has no dark pixels around its edges;
- --gap PAGE:ABOVE:BELOW: on that page, the height from the word ABOVE down to the next word
  BELOW under it is the source's within 3 points (nothing was slipped in between).
Exits 0 when every check passes; prints what failed otherwise.
"""

import argparse
import glob
import os
import re
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from rendered_conversion import render  # noqa: E402
from source_pdf import page_count, run  # noqa: E402


def convert(pgconvert, source, fmt, mode, folder):
    os.makedirs(folder)
    options = ["--layout-mode", mode] if mode else []
    result = run([pgconvert, "--format", fmt] + options + [source, folder])
    found = glob.glob(os.path.join(folder, "*." + fmt))
    if result.returncode != 0 or len(found) != 1:
        sys.exit(f"pgconvert failed ({result.returncode}): {result.stdout}{result.stderr}")
    return found[0]


def contents(path, fmt):
    if fmt != "docx":
        with open(path, "rb") as f:
            return {"": f.read()}
    with zipfile.ZipFile(path) as z:
        return {name: z.read(name) for name in z.namelist()}


def repeated_ids(data):
    text = data.decode("ascii", "replace")
    ids = re.findall(r"\\shplid(-?\d+)", text) + re.findall(r"\{\\sn lTxid\}\{\\sv (-?\d+)\}", text)
    return sorted({i for i in ids if ids.count(i) > 1}), len(ids)


def word_tops(pdf, page):
    """(word, top) of the page's words in reading order."""
    text = run(["pdftotext", "-f", str(page), "-l", str(page), "-bbox", pdf, "-"]).stdout
    return [(w, float(y)) for y, w in re.findall(r'yMin="([\d.]+)"[^>]*>([^<]*)</word>', text)]


def gap_between(words, above, below):
    top = next((y for w, y in words if w == above), None)
    if top is None:
        return None
    return next((y - top for w, y in words if w == below and y > top), None)


def gap_problem(source, rendered, spec):
    page, above, below = spec.split(":")
    want = gap_between(word_tops(source, int(page)), above, below)
    got = gap_between(word_tops(rendered, int(page)), above, below)
    if want is None or got is None:
        return f"page {page}: no '{above}' with '{below}' under it in the source or the rendering"
    if abs(got - want) > 3:
        return f"page {page}: '{above}' to '{below}' is {got:.1f} pt; the source has {want:.1f}"
    return None


def first_page_pixels(pdf, folder):
    """(width, height, rgb bytes) of the first page at 72 dpi."""
    stem = os.path.join(folder, "page")
    run(["pdftoppm", "-r", "72", "-f", "1", "-l", "1", "-singlefile", pdf, stem])
    with open(stem + ".ppm", "rb") as f:
        data = f.read()
    magic, width, height, depth, pixels = data.split(maxsplit=4)
    assert magic == b"P6" and depth == b"255"
    return int(width), int(height), pixels


def outline_problem(image, colour):
    width, height, pixels = image
    want = tuple(int(colour[i:i + 2], 16) for i in (0, 2, 4))

    def rgb(x, y):
        at = 3 * (y * width + x)
        return pixels[at:at + 3]

    inside = [(x, y) for y in range(height) for x in range(width)
              if max(abs(a - b) for a, b in zip(rgb(x, y), want)) <= 24]
    if len(inside) < 100:
        return f"no area of colour {colour} on the first page"
    left, right = min(x for x, _ in inside), max(x for x, _ in inside)
    top, bottom = min(y for _, y in inside), max(y for _, y in inside)
    ring = set()
    for d in (1, 2, 3):
        for x in range(left - d, right + d + 1):
            ring.update({(x, top - d), (x, bottom + d)})
        for y in range(top - d, bottom + d + 1):
            ring.update({(left - d, y), (right + d, y)})
    dark = [p for p in ring if 0 <= p[0] < width and 0 <= p[1] < height and max(rgb(*p)) < 110]
    if dark:
        return (f"{len(dark)} dark pixels around the {colour} area "
                f"({left},{top})-({right},{bottom}), e.g. at {dark[0]}")
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pgconvert")
    parser.add_argument("source")
    parser.add_argument("--format", required=True, choices=["docx", "doc", "rtf"])
    parser.add_argument("--layout-mode")
    parser.add_argument("--pale", action="append", default=[])
    parser.add_argument("--gap", action="append", default=[])
    args = parser.parse_args()

    problems = []
    with tempfile.TemporaryDirectory() as folder:
        first = convert(args.pgconvert, args.source, args.format, args.layout_mode,
                        os.path.join(folder, "a"))
        second = convert(args.pgconvert, args.source, args.format, args.layout_mode,
                         os.path.join(folder, "b"))
        once, again = contents(first, args.format), contents(second, args.format)
        if once.keys() != again.keys():
            problems.append("the two conversions hold different parts")
        for name in sorted(once.keys() & again.keys()):
            if once[name] != again[name]:
                problems.append(f"the two conversions differ in {name or 'the file'}")
        if args.format != "docx":
            repeated, count = repeated_ids(once[""])
            if repeated:
                problems.append(f"{len(repeated)} of {count} shape ids repeat: {repeated[:8]}")

        rendered = render(first, folder)
        want, got = page_count(args.source), page_count(rendered)
        if got != want:
            problems.append(f"LibreOffice lays out {got} pages; the source has {want}")
        if args.pale:
            image = first_page_pixels(rendered, folder)
            for colour in args.pale:
                problem = outline_problem(image, colour)
                if problem:
                    problems.append(problem)
        for spec in args.gap:
            problem = gap_problem(args.source, rendered, spec)
            if problem:
                problems.append(problem)

    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
