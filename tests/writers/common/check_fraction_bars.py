#!/usr/bin/python3
"""Converts a one-page PDF with pgconvert, lays each output out with LibreOffice and checks the
lines of its built-up fractions and of its decorated words against the page's:
- each --fraction TOP/BOTTOM (numerator and denominator, each once on the page) has one line,
  its bar, over the fraction's span between the numerator's letters and the denominator's, as
  far between their baselines as on the page (within 0.15 of their distance), reaching over
  most of the wider of them; no other line runs under the numerator or through either of them
  (an underline or a strike-through that the bar was taken for);
- each --underlined WORD has a line just under its baseline, each --struck WORD one through
  its letters, across most of the word;
- each --overlined WORD (a root with its radicand) has a line over its letters' tops over part
  of it, and none through its letters: the root's bar was taken for a strike-through.
The page itself must pass the same checks.

Usage: check_fraction_bars.py PGCONVERT SOURCE.pdf FORMAT... [--fraction TOP/BOTTOM]...
       [--underlined WORD]... [--struck WORD]... [--overlined WORD]... [--report]
"""

import collections
import os
import statistics
import sys

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from rendered_conversion import exit_code, formats_argument_parser  # noqa: E402
from rendered_conversion import rendered_documents  # noqa: E402

# Where decorations stand against a word's baseline, in its size (down is positive).
UNDER = (0.03, 0.3)
THROUGH = (-0.5, -0.1)
OVER = (-1.1, -0.6)
# A strike-through of a root reaches over this share of the root and its radicand; its bar
# reaches over the radicand alone, which a flowed line moves against the drawn bar.
THROUGH_REACH = 0.3
# A decoration or a bar reaches over this share of its word, or of the wider half.
REACH = 0.8
# The bar's place between the numerator's baseline and the denominator's may move this much
# of their distance from the page's.
BAR_SLACK = 0.15

Word = collections.namedtuple("Word", "x0 x1 base size")


def placed_words(page):
    """{text: Word} of the words the page holds once: left and right x, the median of their
    characters' baselines and sizes."""
    chars = []
    for block in page.get_text("rawdict")["blocks"]:
        for line in block.get("lines", []):
            for span in line["spans"]:
                for char in span["chars"]:
                    box = fitz.Rect(char["bbox"])
                    chars.append(((box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2,
                                  char["origin"][1], span["size"]))
    found = collections.defaultdict(list)
    for x0, y0, x1, y1, text, *_ in page.get_text("words"):
        inside = [c for c in chars if x0 <= c[0] <= x1 and y0 <= c[1] <= y1]
        base = statistics.median(c[2] for c in inside) if inside else y1
        size = statistics.median(c[3] for c in inside) if inside else y1 - y0
        found[text].append(Word(x0, x1, base, size))
    return {text: places[0] for text, places in found.items() if len(places) == 1}


def flat_lines(page):
    """(left, right, y) of the page's horizontal lines: stroked lines and thin filled bars."""
    lines = []
    for drawing in page.get_drawings():
        rect = drawing["rect"]
        if rect.height <= 2 and rect.width >= 1.5:
            lines.append((rect.x0, rect.x1, (rect.y0 + rect.y1) / 2))
    return lines


def across(line, left, right):
    """How much of [left, right] the line covers."""
    return max(0.0, min(line[1], right) - max(line[0], left))


def decoration_problem(word, lines, band, what):
    low, high = (word.base + k * word.size for k in band)
    width = word.x1 - word.x0
    if any(low <= y <= high and across((a, b, y), word.x0, word.x1) >= REACH * width
           for a, b, y in lines):
        return None
    return f"no {what} line"


def overline_problem(word, lines):
    width = word.x1 - word.x0

    def reaching(band, reach):
        low, high = (word.base + k * word.size for k in band)
        return any(low <= y <= high and across((a, b, y), word.x0, word.x1) > reach
                   for a, b, y in lines)
    if reaching(THROUGH, THROUGH_REACH * width):
        return "a line through its letters"
    return None if reaching(OVER, 0) else "no line over its letters"


def fraction_lines(top, bottom, lines):
    """The lines over the fraction's span between the numerator's letters and the bottom of the
    denominator's band, and the share of the bar's way down from the numerator's baseline."""
    left, right = min(top.x0, bottom.x0), max(top.x1, bottom.x1)
    high = top.base + THROUGH[0] * top.size
    low = bottom.base + UNDER[1] * bottom.size
    return [(a, b, y) for a, b, y in lines
            if high <= y <= low and across((a, b, y), left, right) > 0.5]


def fraction_problem(top, bottom, lines, share):
    """What is wrong with the fraction's lines; `share` is where the page has the bar."""
    found = fraction_lines(top, bottom, lines)
    if len(found) != 1:
        return f"{len(found)} lines over it for its one bar"
    a, b, y = found[0]
    wide = max(top.x1 - top.x0, bottom.x1 - bottom.x0)
    if across(found[0], min(top.x0, bottom.x0), max(top.x1, bottom.x1)) < REACH * wide:
        return "its bar is short"
    if not top.base < y < bottom.base + THROUGH[0] * bottom.size:
        return "its line does not stand between numerator and denominator"
    if share is not None and abs((y - top.base) / (bottom.base - top.base) - share) > BAR_SLACK:
        return f"its bar stands {(y - top.base) / (bottom.base - top.base):.2f} of the way " \
               f"down for the page's {share:.2f}"
    return None


def page_problems(page, args, shares):
    """The problems of one page; fills `shares` with each bar's place when given none."""
    words, lines = placed_words(page), flat_lines(page)
    problems = []
    for pair in args.fraction:
        top_text, bottom_text = pair.split("/")
        if top_text not in words or bottom_text not in words:
            problems.append(f"{pair}: not shown once")
            continue
        top, bottom = words[top_text], words[bottom_text]
        problem = fraction_problem(top, bottom, lines, shares.get(pair))
        if problem:
            problems.append(f"{pair}: {problem}")
        elif pair not in shares:
            y = fraction_lines(top, bottom, lines)[0][2]
            shares[pair] = (y - top.base) / (bottom.base - top.base)
    for names, band, what in ((args.underlined, UNDER, "underline"),
                              (args.struck, THROUGH, "strike-through")):
        for name in names:
            problem = decoration_problem(words[name], lines, band, what) \
                if name in words else "not shown once"
            if problem:
                problems.append(f"{name}: {problem}")
    for name in args.overlined:
        problem = overline_problem(words[name], lines) if name in words else "not shown once"
        if problem:
            problems.append(f"{name}: {problem}")
    return problems


def main():
    parser = formats_argument_parser()
    parser.add_argument("--fraction", action="append", default=[])
    parser.add_argument("--underlined", action="append", default=[])
    parser.add_argument("--struck", action="append", default=[])
    parser.add_argument("--overlined", action="append", default=[])
    args = parser.parse_args()
    source = fitz.open(args.source)
    shares = {}
    problems = [f"page: {p}" for p in page_problems(source[0], args, shares)]
    if problems:
        return exit_code(problems, False)
    for fmt, shown in rendered_documents(args, source, problems):
        problems += [f"{fmt}: {p}" for p in page_problems(shown[0], args, shares)]
    if args.report:
        print("\n".join(problems) or "no problems")
    return exit_code(problems, args.report)


if __name__ == "__main__":
    sys.exit(main())
