#!/usr/bin/python3
"""Converts PDFs of stroked closed outlines (plot markers, rings, turned frames) with pgconvert
and checks in LibreOffice's rendering of every output that each outline is drawn whole: no side
of a triangle or a frame, no arc of a circle goes missing.

Usage: check_closed_outlines.py PGCONVERT SOURCE.pdf... --format docx|rtf|doc|pptx [--report]

Points are taken along every closed outline of the source, its closing side included; a point is
drawn when the rendering has a pixel of about the outline's colour within REACH of it. An
outline with less than KEPT of its points drawn lost a part.
"""

import os
import sys
import tempfile

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from paint_visibility import _line_samples, _subpaths  # noqa: E402
from rendered_conversion import argument_parser, convert, exit_code, render_all  # noqa: E402

ZOOM = 3.0
REACH = 1.5  # points
KEPT = 0.9
# Channels (0 to 255) a pixel may differ by from the outline's colour.
SLACK = 70


def closed_outlines(page):
    """(colour, points along the outline) of each stroked closed subpath."""
    out = []
    for d in page.get_drawings():
        if d.get("color") is None or "s" not in d["type"]:
            continue
        for poly in _subpaths(d):
            ends_at_start = len(poly) > 2 and abs(complex(*poly[0]) - complex(*poly[-1])) < 0.01
            if not (d.get("closePath") or ends_at_start) or len(poly) < 3:
                continue
            samples, _ = _line_samples([poly], True)
            out.append((tuple(int(255 * c) for c in d["color"][:3]), samples))
    return out


class Pixels:
    def __init__(self, page):
        self.pix = page.get_pixmap(matrix=fitz.Matrix(ZOOM, ZOOM), alpha=False)

    def near(self, x, y, colour):
        """Whether a pixel of about `colour` lies within REACH of (x, y)."""
        reach = int(REACH * ZOOM)
        cx, cy = int(x * ZOOM), int(y * ZOOM)
        for py in range(max(0, cy - reach), min(self.pix.height, cy + reach + 1)):
            for px in range(max(0, cx - reach), min(self.pix.width, cx + reach + 1)):
                got = self.pix.pixel(px, py)
                if all(abs(a - b) <= SLACK for a, b in zip(got, colour)):
                    return True
        return False


def page_problems(source_page, rendered_page, report):
    pixels = Pixels(rendered_page)
    problems = []
    outlines = closed_outlines(source_page)
    for colour, samples in outlines:
        drawn = sum(1 for x, y in samples if pixels.near(x, y, colour))
        if samples and drawn < KEPT * len(samples):
            x, y = samples[0]
            problems.append(f"outline at ({x:.0f}, {y:.0f}): {drawn} of {len(samples)} "
                            "points drawn")
    if report:
        print(f"  page {source_page.number + 1}: {len(outlines) - len(problems)} of "
              f"{len(outlines)} closed outlines whole")
    return problems


def document_problems(source_path, rendered_path, report):
    source, rendered = fitz.open(source_path), fitz.open(rendered_path)
    name = os.path.basename(source_path)
    problems = []
    if rendered.page_count != source.page_count:
        problems.append(f"{rendered.page_count} pages for the source's {source.page_count}")
    for n in range(min(source.page_count, rendered.page_count)):
        problems += [f"page {n + 1}: {p}"
                     for p in page_problems(source[n], rendered[n], report)]
    return [f"{name}: {p}" for p in problems]


def main():
    args = argument_parser(many=True).parse_args()
    with tempfile.TemporaryDirectory() as folder:
        outputs = [convert(args.pgconvert, s, args.format, folder) for s in args.sources]
        rendered = render_all(outputs, folder)
        problems = []
        for source, path in zip(args.sources, rendered):
            problems += document_problems(source, path, args.report)
    return exit_code(problems, args.report)


if __name__ == "__main__":
    sys.exit(main())
