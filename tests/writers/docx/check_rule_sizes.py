#!/usr/bin/python3
"""Converts a page of rules and the same page without them to DOCX and RTF with pgconvert and
checks that the rules cost a few points each, not points by the length of the rule, and a few
drawing objects for the page, not one a rule.

Usage: check_rule_sizes.py PGCONVERT RULES.pdf BARE.pdf

For DOCX (its VML shapes) and RTF (its shapes' vertex lists):
- the subpaths of the rules page hold at most 6 points each on average (a straight rule is its
  two ends, a rectangle its four corners);
- the rules page has at most 8 shapes (rules of one paint share one);
- the DOCX document part of the rules page is at most twice that of the bare page, and each
  RTF rule adds at most 1000 bytes to the bare page's RTF;
- LibreOffice opens both documents (renders them to one page each) and spends at most three
  times the bare page's CPU time, plus a second, on the rules page;
- LibreOffice's page shows the rules: of the pixels the source's rules ink (the source page
  rendered against the bare one), dark and light ones counted apart, at least 97 % have ink as
  dark within a pixel in its rendering.
Exits 0 when every check passes; prints what failed otherwise.
"""

import glob
import os
import re
import resource
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from office_profile import office_profile  # noqa: E402
from source_pdf import page_count, run  # noqa: E402

MOST_POINTS_PER_SUBPATH = 6
MOST_SHAPES = 8
DOCX_FACTOR = 2
RTF_BYTES_PER_RULE = 1000
TIME_FACTOR = 3
TIME_SLACK = 1.0
INKED_SHARE = 0.97
DPI = 50
WHITE = 250
DARK = 200
DARKNESS_SLACK = 48


def convert(pgconvert, source, fmt, folder):
    os.makedirs(folder)
    done = run([pgconvert, "--format", fmt, source, folder])
    made = glob.glob(os.path.join(folder, "*." + fmt))
    if done.returncode != 0 or len(made) != 1:
        raise RuntimeError(f"pgconvert --format {fmt} {source} failed: {done.stderr}")
    return made[0]


def vml_points(document):
    """(shapes, subpaths, points) of the VML paths of a document part."""
    paths = re.findall(r' path="(m[^"]*)"', document)
    points = sum(len(re.findall(r"-?\d+,-?\d+", path)) for path in paths)
    return len(paths), sum(path.count("m") for path in paths), points


def rtf_points(text):
    counts = [int(n) for n in re.findall(r"\\sn pVerticies\}\{\\sv 8;(\d+);", text)]
    moves = sum(info.count("16384") for info in
                re.findall(r"\\sn pSegmentInfo\}\{\\sv ([^}]*)\}", text))
    return len(counts), moves, sum(counts)


def gray_pixels(pdf, folder, name):
    """(width, height, bytes) of the first page rendered in grey."""
    stem = os.path.join(folder, name)
    run(["pdftoppm", "-r", str(DPI), "-gray", "-f", "1", "-l", "1", "-singlefile", pdf, stem])
    with open(stem + ".pgm", "rb") as f:
        magic, width, height, depth, pixels = f.read().split(maxsplit=4)
    assert magic == b"P5" and depth == b"255"
    return int(width), int(height), pixels


def rule_pixels(rules, bare):
    """Where the source's rules put ink, and how dark: inked on the rules page, white on the
    bare one."""
    width, _, ink = rules
    return [(i % width, i // width, a) for i, (a, b) in enumerate(zip(ink, bare[2]))
            if a < WHITE and b >= WHITE]


def libreoffice_render(document, scratch):
    """(CPU seconds, rendered PDF) of LibreOffice rendering the document; None if it renders
    no single page."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    out = os.path.join(scratch, "rendered-" + os.path.basename(document))
    run(["soffice", office_profile(os.path.join(scratch, "profile")), "--headless",
         "--convert-to", "pdf", "--outdir", out, document], timeout=600)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    rendered = glob.glob(os.path.join(out, "*.pdf"))
    if len(rendered) != 1 or page_count(rendered[0]) != 1:
        return None
    return (after.ru_utime + after.ru_stime) - (before.ru_utime + before.ru_stime), rendered[0]


def check_shapes(name, counts):
    shapes, subpaths, points = counts
    if shapes == 0:
        return [f"{name}: no shapes for the rules"]
    failures = []
    if points > MOST_POINTS_PER_SUBPATH * subpaths:
        failures.append(f"{name}: {points} points in {subpaths} subpaths")
    if shapes > MOST_SHAPES:
        failures.append(f"{name}: {shapes} shapes for {subpaths} rules")
    return failures


def check_ink(fmt, rendered, rules, scratch):
    width, height, ink = gray_pixels(rendered, scratch, "rendered-" + fmt)
    if (width, height) != rules[0][:2]:
        return [f"{fmt}: rendered page {width}x{height} px, the source {rules[0][:2]}"]

    def shown(x, y, want):
        darkest = min(ink[yy * width + xx] for yy in range(max(y - 1, 0), min(y + 2, height))
                      for xx in range(max(x - 1, 0), min(x + 2, width)))
        return darkest <= min(want + DARKNESS_SLACK, WHITE - 1)

    failures = []
    # Black rules and grey shading counted apart, so that neither hides the other's loss.
    for name, pixels in (("dark", [p for p in rules[1] if p[2] < DARK]),
                         ("light", [p for p in rules[1] if p[2] >= DARK])):
        inked = sum(1 for x, y, want in pixels if shown(x, y, want))
        print(f"{fmt}: {inked} of {len(pixels)} {name} pixels of the rules shown in LibreOffice")
        if inked < INKED_SHARE * len(pixels):
            failures.append(f"{fmt}: LibreOffice shows {inked} of {len(pixels)} {name} pixels "
                            "of the rules")
    return failures


def check_rendering(fmt, rules_doc, bare_doc, rules, scratch):
    # The bare page first, so that the rules page does not pay for the profile's set-up.
    bare = libreoffice_render(bare_doc, scratch)
    with_rules = libreoffice_render(rules_doc, scratch)
    if bare is None or with_rules is None:
        return [f"{fmt}: LibreOffice does not render both pages"]
    (bare_time, _), (rules_time, rendered) = bare, with_rules
    print(f"{fmt}: LibreOffice CPU {rules_time:.1f} s with rules, {bare_time:.1f} s without")
    failures = check_ink(fmt, rendered, rules, scratch)
    if rules_time > TIME_FACTOR * bare_time + TIME_SLACK:
        failures.append(f"{fmt}: LibreOffice takes {rules_time:.1f} s, {bare_time:.1f} s "
                        "without rules")
    return failures


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    pgconvert, rules_pdf, bare_pdf = argv
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        source = gray_pixels(rules_pdf, scratch, "source")
        rules = (source, rule_pixels(source, gray_pixels(bare_pdf, scratch, "bare")))
        docx = [convert(pgconvert, pdf, "docx", os.path.join(scratch, f"docx{i}"))
                for i, pdf in enumerate((rules_pdf, bare_pdf))]
        parts = [zipfile.ZipFile(d).read("word/document.xml").decode("utf-8") for d in docx]
        failures += check_shapes("DOCX", vml_points(parts[0]))
        if len(parts[0]) > DOCX_FACTOR * len(parts[1]):
            failures.append(f"DOCX: document part {len(parts[0])} bytes, {len(parts[1])} "
                            "without rules")
        rtf = [convert(pgconvert, pdf, "rtf", os.path.join(scratch, f"rtf{i}"))
               for i, pdf in enumerate((rules_pdf, bare_pdf))]
        texts = [open(r, encoding="latin-1").read() for r in rtf]
        counts = rtf_points(texts[0])
        failures += check_shapes("RTF", counts)
        bare_rules = rtf_points(texts[1])[1]
        if len(texts[0]) - len(texts[1]) > RTF_BYTES_PER_RULE * max(counts[1] - bare_rules, 1):
            failures.append(f"RTF: {len(texts[0])} bytes for {counts[1]} rules, {len(texts[1])} "
                            f"for {bare_rules}")
        failures += check_rendering("DOCX", docx[0], docx[1], rules, scratch)
        failures += check_rendering("RTF", rtf[0], rtf[1], rules, scratch)

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
