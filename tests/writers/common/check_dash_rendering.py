#!/usr/bin/python3
"""Converts a chart whose series are stroked in different dash kinds with pgconvert and checks, on
LibreOffice's rendering of each output, that every series keeps its kind.

Usage: check_dash_rendering.py PGCONVERT SOURCE.pdf FORMAT... [--report]

A series is a stroked path of the source longer than 100 points with a dash array; the word
right of the legend stroke of the same dash array names it. Along each series the rendering is
sampled every quarter point (ink within 1.5 points across the line), which reads dashes drawn
as one dashed path and dashes drawn as short lines alike. The runs of ink give the kind: solid
(one run), dashed (long runs only), dotted (short runs only), dash-dot (about one short run a
long one), dash-dot-dot (about two). The axes are solid paths and must stay solid.
--report prints the runs and never fails.
"""

import os
import statistics
import sys
import tempfile

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from rendered_conversion import (exit_code, formats_argument_parser,  # noqa: E402
                                 rendered_in_formats)

# The kind each legend word names. A single dash length of 8 or more (the "sparse" series) is
# read as the dash-dot-dot kind and written as one.
EXPECTED = {"dashed": "dashed", "dotted": "dotted", "dash-dot": "dash-dot",
            "sparse": "dash-dot-dot", "axis": "solid"}
ZOOM = 4
LONG = 5.0   # points: a dash
SHORT = 3.0  # points: a dot


def polylines(drawing):
    points = []
    for item in drawing["items"]:
        if item[0] != "l":
            continue
        if not points or points[-1] != item[1]:
            points.append(item[1])
        points.append(item[2])
    return points


def series(page):
    """[(name, points)] of the source's dashed series and its solid axes."""
    words = page.get_text("words")
    legends = {}
    found = []
    for d in page.get_drawings():
        if d.get("color") is None:
            continue
        r = d["rect"]
        dashes = d.get("dashes") or "[] 0"
        if r.width > 100 and dashes.startswith("[]"):
            found.append(("axis", polylines(d)))
        elif r.width > 100:
            found.append((dashes, polylines(d)))
        else:
            label = [w[4] for w in words if abs((w[1] + w[3]) / 2 - r.y0) < 4 and
                     0 < w[0] - r.x1 < 12]
            if label:
                legends[dashes] = label[0]
    return [(legends.get(key, key), points) for key, points in found]


def ink_runs(pixmap, points, scale):
    """Lengths (points) of the runs of ink along the polyline, the partial first and last left
    out; and the share of samples that found ink."""
    samples = []
    for a, b in zip(points, points[1:]):
        length = abs(b - a)
        if length == 0:
            continue
        along = (b - a) / length
        normal = fitz.Point(-along.y, along.x)
        steps = int(length / 0.25)
        for k in range(steps):
            p = a + along * (k * 0.25)
            samples.append(any(dark(pixmap, (p + normal * (d / 4)) * scale)
                               for d in range(-6, 7)))
    runs, count = [], 0
    for inked in samples + [False]:
        if inked:
            count += 1
        elif count:
            runs.append(count * 0.25)
            count = 0
    share = sum(samples) / len(samples) if samples else 0
    return runs, share


def dark(pixmap, p):
    x, y = int(p.x * ZOOM), int(p.y * ZOOM)
    if not (0 <= x < pixmap.width and 0 <= y < pixmap.height):
        return False
    return pixmap.pixel(x, y)[0] < 128


def kind(runs, share):
    if share > 0.97 and len(runs) <= 2:
        return "solid"
    inner = runs[1:-1]
    if len(inner) < 3:
        return f"unbroken ({len(runs)} runs)"
    longs = sum(1 for r in inner if r >= LONG)
    shorts = sum(1 for r in inner if r <= SHORT)
    if longs + shorts < len(inner):
        return f"unclear (runs {statistics.median(inner):.1f} pt in the middle)"
    if shorts == 0:
        return "dashed"
    if longs == 0:
        return "dotted"
    ratio = shorts / longs
    if 0.6 <= ratio <= 1.5:
        return "dash-dot"
    if 1.5 < ratio <= 2.6:
        return "dash-dot-dot"
    return f"unclear ({shorts} dots, {longs} dashes)"


def main():
    args = formats_argument_parser().parse_args()
    source_document = fitz.open(args.source)
    source = source_document[0]
    wanted = series(source)
    problems = []
    if sorted(name for name, _ in wanted if name != "axis") != \
            sorted(n for n in EXPECTED if n != "axis"):
        problems.append(f"the source's series are {[name for name, _ in wanted]}")
    with tempfile.TemporaryDirectory() as folder:
        outputs, rendered = rendered_in_formats(args.pgconvert, args.source, args.formats, folder)
        for fmt, path in outputs.items():
            document = fitz.open(rendered[path])
            page = document[0]
            scale = page.rect.width / source.rect.width
            pixmap = page.get_pixmap(matrix=fitz.Matrix(ZOOM, ZOOM), colorspace=fitz.csGRAY)
            for name, points in wanted:
                runs, share = ink_runs(pixmap, points, scale)
                got = kind(runs, share)
                print(f"{fmt} {name}: {got}; ink {share:.2f}, runs "
                      f"{' '.join(f'{r:.1f}' for r in runs[:12])}")
                if got != EXPECTED.get(name):
                    problems.append(f"{fmt}: the {name} series is drawn {got}, "
                                    f"not {EXPECTED.get(name)}")
    return exit_code(problems, args.report)


if __name__ == "__main__":
    sys.exit(main())
