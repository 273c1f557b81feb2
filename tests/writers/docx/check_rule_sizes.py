#!/usr/bin/python3
"""Converts a page of rules and the same page without them to DOCX and RTF with pgconvert and
checks that the rules cost a few points each, not points by the length of the rule.

Usage: check_rule_sizes.py PGCONVERT RULES.pdf BARE.pdf

For DOCX (its VML shapes) and RTF (its shapes' vertex lists):
- the shapes of the rules page hold at most 6 points each on average (a straight rule is its
  two ends, a rectangle its four corners);
- the DOCX document part of the rules page is at most twice that of the bare page, and each
  RTF shape adds at most 1000 bytes to the bare page's RTF;
- LibreOffice opens both documents (renders them to one page each) and spends at most three
  times the bare page's CPU time, plus a second, on the rules page.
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
from source_pdf import page_count, run  # noqa: E402

MOST_POINTS_PER_SHAPE = 6
DOCX_FACTOR = 2
RTF_BYTES_PER_SHAPE = 1000
TIME_FACTOR = 3
TIME_SLACK = 1.0


def convert(pgconvert, source, fmt, folder):
    os.makedirs(folder)
    done = run([pgconvert, "--format", fmt, source, folder])
    made = glob.glob(os.path.join(folder, "*." + fmt))
    if done.returncode != 0 or len(made) != 1:
        raise RuntimeError(f"pgconvert --format {fmt} {source} failed: {done.stderr}")
    return made[0]


def vml_points(document):
    """(shapes, points) of the VML paths of a document part."""
    paths = re.findall(r' path="m([^"]*)"', document)
    points = sum(len(re.findall(r"-?\d+,-?\d+", path)) for path in paths)
    return len(paths), points


def rtf_points(text):
    counts = [int(n) for n in re.findall(r"\\sn pVerticies\}\{\\sv 8;(\d+);", text)]
    return len(counts), sum(counts)


def libreoffice_seconds(document, scratch):
    """CPU seconds LibreOffice takes to render the document; None if it renders no single page."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    out = os.path.join(scratch, "rendered-" + os.path.basename(document))
    run(["soffice", f"-env:UserInstallation=file://{scratch}/profile", "--headless",
         "--convert-to", "pdf", "--outdir", out, document], timeout=600)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    rendered = glob.glob(os.path.join(out, "*.pdf"))
    if len(rendered) != 1 or page_count(rendered[0]) != 1:
        return None
    return (after.ru_utime + after.ru_stime) - (before.ru_utime + before.ru_stime)


def check_points(name, shapes, points):
    if shapes == 0:
        return [f"{name}: no shapes for the rules"]
    if points > MOST_POINTS_PER_SHAPE * shapes:
        return [f"{name}: {points} points in {shapes} shapes"]
    return []


def check_times(fmt, rules, bare, scratch):
    # The bare page first, so that the rules page does not pay for the profile's set-up.
    bare_time = libreoffice_seconds(bare, scratch)
    rules_time = libreoffice_seconds(rules, scratch)
    if bare_time is None or rules_time is None:
        return [f"{fmt}: LibreOffice does not render both pages"]
    print(f"{fmt}: LibreOffice CPU {rules_time:.1f} s with rules, {bare_time:.1f} s without")
    if rules_time > TIME_FACTOR * bare_time + TIME_SLACK:
        return [f"{fmt}: LibreOffice takes {rules_time:.1f} s, {bare_time:.1f} s without rules"]
    return []


def main(argv):
    if len(argv) != 3:
        print(__doc__)
        return 2
    pgconvert, rules_pdf, bare_pdf = argv
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        docx = [convert(pgconvert, pdf, "docx", os.path.join(scratch, f"docx{i}"))
                for i, pdf in enumerate((rules_pdf, bare_pdf))]
        parts = [zipfile.ZipFile(d).read("word/document.xml").decode("utf-8") for d in docx]
        failures += check_points("DOCX", *vml_points(parts[0]))
        if len(parts[0]) > DOCX_FACTOR * len(parts[1]):
            failures.append(f"DOCX: document part {len(parts[0])} bytes, {len(parts[1])} "
                            "without rules")
        rtf = [convert(pgconvert, pdf, "rtf", os.path.join(scratch, f"rtf{i}"))
               for i, pdf in enumerate((rules_pdf, bare_pdf))]
        texts = [open(r, encoding="latin-1").read() for r in rtf]
        shapes, points = rtf_points(texts[0])
        failures += check_points("RTF", shapes, points)
        bare_shapes = rtf_points(texts[1])[0]
        if len(texts[0]) - len(texts[1]) > RTF_BYTES_PER_SHAPE * max(shapes - bare_shapes, 1):
            failures.append(f"RTF: {len(texts[0])} bytes for {shapes} shapes, {len(texts[1])} "
                            f"for {bare_shapes}")
        failures += check_times("DOCX", docx[0], docx[1], scratch)
        failures += check_times("RTF", rtf[0], rtf[1], scratch)

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
