#!/usr/bin/python3
"""Converts a PDF to RTF, DOCX and PPTX with pgconvert, lays them out with LibreOffice and checks
that every line of text stands on the page's baseline: for each line of a source page (its
words at the page's text size, a line's raised marks left out), the median vertical offset of
its words' baselines (words the source page and the rendering hold once) is at most --most
points. Lines spread over a run at an even pitch, where the page set some lines wider for their
marks or its items apart, stand further and further off their baselines down the run.

Usage: check_line_baselines.py PGCONVERT SOURCE.pdf FORMAT... [--most POINTS] [--report]
"""

import collections
import os
import statistics
import sys
import tempfile

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from rendered_conversion import exit_code, formats_argument_parser, render_all  # noqa: E402
from rendered_conversion import converted_in_formats  # noqa: E402


def baselines(page):
    """{word: (baseline y, size)} of the words the page holds once."""
    found = collections.defaultdict(list)
    for block in page.get_text("dict")["blocks"]:
        for line in block.get("lines", []):
            for span in line["spans"]:
                for word in span["text"].split():
                    found[word].append((span["origin"][1], span["size"]))
    return {word: places[0] for word, places in found.items() if len(places) == 1}


def line_offsets(source, shown):
    """{source baseline: median offset of its words' baselines on the rendering} of the lines
    at the page's text size."""
    wanted, got = baselines(source), baselines(shown)
    if not wanted:
        return {}
    size = statistics.mode(round(s, 1) for _, s in wanted.values())
    lines = collections.defaultdict(list)
    for word, (y, s) in wanted.items():
        if word in got and abs(s - size) < 0.5:
            lines[round(y, 1)].append(got[word][0] - y)
    return {y: statistics.median(offsets) for y, offsets in lines.items()}


def main():
    parser = formats_argument_parser()
    parser.add_argument("--most", type=float, default=1.0)
    args = parser.parse_args()
    problems = []
    source = fitz.open(args.source)
    with tempfile.TemporaryDirectory() as folder:
        made = converted_in_formats(args.pgconvert, args.source, args.formats, folder)
        for fmt, pdf in zip(args.formats, render_all([made[f] for f in args.formats], folder)):
            shown = fitz.open(pdf)
            for number in range(min(source.page_count, shown.page_count)):
                offsets = line_offsets(source[number], shown[number])
                far = {y: o for y, o in offsets.items() if abs(o) > args.most}
                if args.report:
                    values = [abs(o) for o in offsets.values()] or [0]
                    print(f"{fmt} p. {number + 1}: {len(offsets)} lines, largest offset "
                          f"{max(values):.2f} pt, mean {statistics.mean(values):.2f} pt")
                for y, offset in sorted(far.items()):
                    problems.append(f"{fmt} p. {number + 1}: the line on {y} stands "
                                    f"{offset:+.2f} pt off its baseline")
    return exit_code(problems, args.report)


if __name__ == "__main__":
    sys.exit(main())
