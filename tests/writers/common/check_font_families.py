#!/usr/bin/python3
"""Converts a page set in the PDF standard fonts (Helvetica, Courier, Times, not embedded, as
Apache FOP prints) with pgconvert and checks the families each output names and what
LibreOffice draws.

Usage: check_font_families.py PGCONVERT SOURCE.pdf FORMAT... [--report]

- The output file names the Windows family each standard font is a metric twin of: "Arial" for
  Helvetica, "Courier New" for Courier.
- In LibreOffice's rendering each word found once on the page in the source and the rendering
  is drawn in the family a reader here sees for that name: Liberation Sans for Helvetica,
  Liberation Mono for Courier, Liberation Serif for Times.
- The listing keeps its fixed pitch: in every word set in Courier the letters stand the
  source's pitch apart (0.6 of the size, within 3 %), not spread or squeezed to a width.
--report prints the measures and never fails.
"""

import collections
import os
import re
import sys
import tempfile
import zipfile

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from rendered_conversion import (exit_code, formats_argument_parser,  # noqa: E402
                                 rendered_in_formats)

NAMED = {"Helvetica": "Arial", "Courier": "Courier New"}
SEEN = {"Helvetica": "LiberationSans", "Courier": "LiberationMono", "Times": "LiberationSerif"}


def family(font):
    """The standard family of a font name ("Courier-Bold" -> "Courier"), or the name."""
    name = font.split("+")[-1]
    return next((f for f in SEEN if name.startswith(f)), name)


def spans(page):
    """[(text, font, size, [(x0, x1) of each letter])] of the page's words, split at blanks."""
    found = []
    for block in page.get_text("rawdict")["blocks"]:
        for line in block.get("lines", []):
            for span in line["spans"]:
                word = []
                for char in span["chars"] + [{"c": " ", "bbox": (0, 0, 0, 0)}]:
                    if char["c"].isspace():
                        if word:
                            found.append(("".join(c for c, _ in word), span["font"],
                                          span["size"], [b for _, b in word]))
                        word = []
                    else:
                        word.append((char["c"], (char["bbox"][0], char["bbox"][2])))
    return found


def unique(words):
    counts = collections.Counter(w[0] for w in words)
    return {w[0]: w for w in words if counts[w[0]] == 1}


def named_families(path, fmt):
    """The family names the output file writes."""
    if fmt in ("rtf", "doc"):
        with open(path, encoding="latin-1") as f:
            table = f.read().split("{\\fonttbl", 1)[-1].split("}}", 1)[0]
        return set(re.findall(r"\\f\d+[^ ]* ([^;{}]+);", table))
    with zipfile.ZipFile(path) as z:
        xml = " ".join(z.read(n).decode("utf-8") for n in z.namelist()
                       if re.match(r"(word/document|ppt/slides/slide\d+)\.xml$", n))
    return set(re.findall(r'(?:w:ascii|typeface)="([^"]+)"', xml))


def main():
    args = formats_argument_parser().parse_args()
    source_document = fitz.open(args.source)
    source = unique(spans(source_document[0]))
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        outputs, rendered = rendered_in_formats(args.pgconvert, args.source, args.formats, folder)
        for fmt, path in outputs.items():
            names = named_families(path, fmt)
            for standard, windows in NAMED.items():
                if windows not in names:
                    problems.append(f"{fmt}: no {windows} for {standard} among {sorted(names)}")
            document = fitz.open(rendered[path])
            words = unique(spans(document[0]))
            scale = document[0].rect.width / source_document[0].rect.width
            drawn = wrong = pitched = 0
            for text, (_, font, size, letters) in source.items():
                if text not in words:
                    continue
                drawn += 1
                want = SEEN.get(family(font))
                got = words[text][1]
                if want and not got.split("+")[-1].startswith(want):
                    wrong += 1
                    problems.append(f"{fmt}: '{text}' ({font}) is drawn in {got}, not {want}")
                if family(font) != "Courier" or len(letters) < 2:
                    continue
                pitched += 1
                xs = [x0 / scale for x0, _ in words[text][3]]
                steps = [b - a for a, b in zip(xs, xs[1:])]
                if any(abs(step - 0.6 * size) > 0.03 * 0.6 * size for step in steps):
                    problems.append(f"{fmt}: the letters of '{text}' stand "
                                    f"{min(steps):.2f} to {max(steps):.2f} pt apart, "
                                    f"not {0.6 * size:.2f}")
            print(f"{fmt}: names {sorted(names)}; {drawn} words, {wrong} in another family, "
                  f"{pitched} listing words measured")
            if drawn < len(source) // 2 or pitched == 0:
                problems.append(f"{fmt}: only {drawn} of {len(source)} words found")
    return exit_code(problems, args.report)


if __name__ == "__main__":
    sys.exit(main())
