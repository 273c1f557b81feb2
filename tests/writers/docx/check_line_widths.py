#!/usr/bin/python3
"""Converts a PDF of prose with pgconvert and checks that LibreOffice sets its lines as wide as
the source does.

Usage: check_line_widths.py PGCONVERT SOURCE.pdf [--format docx|rtf] [--tolerance 0.005]
                            [--line-tolerance 0.01] [--show]

Both the source and LibreOffice's PDF export of the output are read with pdftotext
-bbox-layout. A line of the source is matched with the line of the export that holds the same
words. For the matched lines of five words or more, the mean width of the export's lines
(from the first word's left edge to the last word's right edge, or the page's right edge where
the last word runs past it) must be the source's within the tolerance (a share of the source's
width), and each line's within the line tolerance (a line's own steps of spacing and scale
round it): a line set short or long shows at its right end, where justified and ragged text
alike should end.
Lines that LibreOffice broke elsewhere are not matched and not counted; at least half of the
source's lines must match. Exits 0 when every check passes; prints what failed otherwise.
"""

import argparse
import glob
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from office_profile import office_profile  # noqa: E402
from source_pdf import normalised, run  # noqa: E402

PAGE = re.compile(r'<page width="([\d.]+)"[^>]*>(.*?)</page>', re.S)
LINE = re.compile(r"<line [^>]*>(.*?)</line>", re.S)
WORD = re.compile(r'<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>')
MIN_WORDS = 5


def lines_of(pdf):
    """(words, width) of every line, page by page in order; a line ends at its page's right
    edge at the latest (a glyph cut by the edge shows only up to it)."""
    text = run(["pdftotext", "-bbox-layout", pdf, "-"]).stdout
    found = []
    for page_width, page in PAGE.findall(text):
        for body in LINE.findall(page):
            words = WORD.findall(body)
            if not words:
                continue
            right = min(float(words[-1][1]), float(page_width))
            found.append((tuple(normalised([w[2] for w in words])), right - float(words[0][0])))
    return found


def export(pgconvert, source, fmt, out):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = run([pgconvert, "--format", fmt, source, out], env=env)
    found = glob.glob(os.path.join(out, "*." + fmt))
    if result.returncode != 0 or len(found) != 1:
        sys.exit(f"pgconvert failed ({result.returncode}): {result.stdout}{result.stderr}")
    profile = tempfile.mkdtemp(dir=out)
    run(["soffice", office_profile(profile), "--headless",
         "--convert-to", "pdf", "--outdir", out, found[0]])
    pdf = os.path.splitext(found[0])[0] + ".pdf"
    if not os.path.exists(pdf):
        sys.exit("LibreOffice did not convert it")
    return pdf


def matched_ratios(source_lines, output_lines):
    """(words, ratio) of the source's lines found whole in the output, in the source's order."""
    widths = {}
    for words, width in output_lines:
        widths.setdefault(words, []).append(width)
    ratios = []
    for words, width in source_lines:
        if len(words) < MIN_WORDS or width <= 0 or not widths.get(words):
            continue
        ratios.append((words, widths[words].pop(0) / width))
    return ratios


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pgconvert")
    parser.add_argument("source")
    parser.add_argument("--format", default="docx")
    parser.add_argument("--tolerance", type=float, default=0.005)
    parser.add_argument("--line-tolerance", type=float, default=0.01)
    parser.add_argument("--show", action="store_true")
    args = parser.parse_args()
    source_lines = [line for line in lines_of(args.source) if len(line[0]) >= MIN_WORDS]
    with tempfile.TemporaryDirectory() as out:
        ratios = matched_ratios(source_lines, lines_of(export(args.pgconvert, args.source,
                                                              args.format, out)))
    failures = []
    if len(ratios) * 2 < len(source_lines):
        failures.append(f"only {len(ratios)} of {len(source_lines)} lines found whole")
    for words, ratio in ratios:
        if args.show:
            print(f"{ratio:.4f} {' '.join(words)[:70]}")
        if abs(ratio - 1) > args.line_tolerance:
            failures.append(f"line {ratio:.4f} of the source's width: {' '.join(words)[:70]}")
    if ratios:
        mean = sum(r for _, r in ratios) / len(ratios)
        print(f"{args.source}: {len(ratios)} lines, mean width {mean:.4f} of the source's")
        if abs(mean - 1) > args.tolerance:
            failures.append(f"mean width {mean:.4f} of the source's")
    for failure in failures:
        print(f"{args.source}: {args.format}: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
