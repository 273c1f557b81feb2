#!/usr/bin/python3
"""Converts the Chinese-paragraph fixture and checks how LibreOffice lays out the result.

Usage: check_cjk_paragraph.py PGCONVERT SOURCE.pdf FORMAT   (FORMAT: docx or rtf)

The paragraphs are written in a family this machine lacks; the lines must still come out as a
reader sees them here:
- LibreOffice's PDF of the output holds the truth file's text, line by line in reading order;
- no two of its words are printed over each other, and the wrapped lines of the long paragraph
  are spaced at least 0.9 of the source's line pitch;
- the output's character scales stay within 90 to 110 %, and the long paragraph has a line
  spacing of at least 0.9 lines.
Exits 0 when every check passes; prints what failed otherwise.
"""

import glob
import json
import os
import re
import sys
import tempfile
import xml.etree.ElementTree as ET
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from office_profile import office_profile  # noqa: E402
from source_pdf import run  # noqa: E402

W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def words_with_boxes(pdf):
    """(text, xMin, yMin, xMax, yMax) of every word of the first page."""
    html = run(["pdftotext", "-bbox", "-f", "1", "-l", "1", pdf, "-"]).stdout
    root = ET.fromstring(html.replace('xmlns="http://www.w3.org/1999/xhtml"', ""))
    return [(w.text or "", float(w.get("xMin")), float(w.get("yMin")), float(w.get("xMax")),
             float(w.get("yMax"))) for w in root.iter("word")]


def lines_of(words):
    """Words grouped into lines by their top, top to bottom, each line left to right."""
    lines = []
    for word in sorted(words, key=lambda w: (w[2], w[1])):
        if lines and abs(lines[-1][0][2] - word[2]) < 2:
            lines[-1].append(word)
        else:
            lines.append([word])
    return [sorted(line, key=lambda w: w[1]) for line in lines]


def overlaps(words):
    found = []
    for i, a in enumerate(words):
        for b in words[i + 1:]:
            width = min(a[3], b[3]) - max(a[1], b[1])
            height = min(a[4], b[4]) - max(a[2], b[2])
            smaller = min((a[3] - a[1]) * (a[4] - a[2]), (b[3] - b[1]) * (b[4] - b[2]))
            if width > 0 and height > 0 and width * height > 0.05 * smaller:
                found.append(f"{a[0]!r} and {b[0]!r} are printed over each other")
    return found


def pitches(lines, text):
    """The distances between the tops of the lines that hold parts of text."""
    tops = [line[0][2] for line in lines if "".join(w[0] for w in line) in text]
    return [b - a for a, b in zip(tops, tops[1:])]


def docx_checks(path, long_text):
    failures = []
    with zipfile.ZipFile(path) as package:
        root = ET.fromstring(package.read("word/document.xml"))
    for scale in root.iter(W + "w"):
        if not 90 <= int(scale.get(W + "val")) <= 110:
            failures.append(f"character scale {scale.get(W + 'val')} %")
    for para in root.iter(W + "p"):
        text = "".join(t.text or "" for t in para.iter(W + "t"))
        if len(text.replace(" ", "")) < len(long_text) // 2:
            continue
        spacing = para.find(f"{W}pPr/{W}spacing")
        if spacing is not None and spacing.get(W + "lineRule") == "auto" and \
                int(spacing.get(W + "line")) < 216:
            failures.append(f"the long paragraph has a line spacing of "
                            f"{int(spacing.get(W + 'line')) / 240:.2f} lines")
    return failures


def rtf_checks(path, long_text):
    text = open(path, encoding="latin-1").read()
    failures = [f"character scale {s} %" for s in re.findall(r"\\charscalex(\d+)", text)
                if not 90 <= int(s) <= 110]
    for para in text.split("\\pard"):
        if para.count("\\u") < len(long_text) // 2:
            continue
        failures += [f"the long paragraph has a line spacing of {int(s) / 240:.2f} lines"
                     for s in re.findall(r"\\sl(\d+)\\slmult1", para) if int(s) < 216]
    return failures


def main():
    pgconvert, source, fmt = sys.argv[1:4]
    with open(os.path.splitext(source)[0] + ".truth.json", encoding="utf-8") as f:
        truth = json.load(f)
    long_text = truth["paragraphs"][0]
    expected = truth["heading"].replace(" ", "") + "".join(truth["paragraphs"])
    failures = []
    with tempfile.TemporaryDirectory() as out, tempfile.TemporaryDirectory() as profile:
        result = run([pgconvert, "--format", fmt, source, out], timeout=900)
        outputs = glob.glob(os.path.join(out, "*." + fmt))
        if result.returncode != 0 or len(outputs) != 1:
            print(f"pgconvert failed: {result.stderr.strip()}")
            return 1
        output = outputs[0]
        checks = docx_checks if fmt == "docx" else rtf_checks
        failures += checks(output, long_text)
        run(["soffice", office_profile(profile), "--headless",
             "--convert-to", "pdf", "--outdir", out, output], timeout=900)
        rendered = os.path.splitext(output)[0] + ".pdf"
        if not os.path.exists(rendered):
            print("LibreOffice did not render the output")
            return 1
        words = words_with_boxes(rendered)
        lines = lines_of(words)
        got = "".join(w[0] for line in lines for w in line)
        if got != expected:
            failures.append(f"the rendering reads {got!r}, not {expected!r}")
        failures += overlaps(words)
        source_pitch = min(pitches(lines_of(words_with_boxes(source)), long_text))
        wrapped = pitches(lines, long_text)
        if len(wrapped) < 3:
            failures.append(f"the long paragraph has {len(wrapped) + 1} lines, not several")
        failures += [f"wrapped lines {p:.1f} pt apart, the source's {source_pitch:.1f} pt"
                     for p in wrapped if p < 0.9 * source_pitch]
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
