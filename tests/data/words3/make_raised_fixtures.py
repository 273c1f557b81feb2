#!/usr/bin/env python3
"""Makes raised_text.pdf, a page set as TeX sets a paragraph with raised and lowered text, with
mutool create: exponents ("10^4-10^6", "10^-2", an en dash for the minus) and subscripts
("a_11 x_1") in a smaller size on baselines of their own, footnote marks raised after a full stop ("9.^1 Let") and after a
comma at the start of the line that follows a line ending in a broken word ("block-" /
"diagonal,^2"), and the two footnotes at the page's foot, each opened by its raised mark. Every
piece is placed on its own with Tm, as TeX's PDF output places them, and every line but the
last is justified: its blanks are wider than those of the marks' size.

raised_text.truth.json describes the page: "paragraph" the words of the paragraph in reading
order with their script marked as HTML marks it (<sup>, <sub>), the broken word whole;
"raised" and "lowered" the pieces that stand above or below the baseline of the piece before
them, with that piece and their size over its ("10" "4" 0.727); "footnotes" the footnotes' text.

Run with /usr/bin/python3; writes the files next to itself, or into the folder given. mutool and python3-fitz must be
installed.
"""

import json
import os
import subprocess
import sys
import tempfile

import fitz  # python3-fitz: the widths of Times, to place each piece after the one before

HERE = os.path.dirname(os.path.abspath(__file__))

SIZE, SCRIPT, MARK = 11.0, 8.0, 5.0
RAISE, LOWER = 4.0, 2.0
MARK_KERN = 0.5  # a mark is set back into the glyph before it, as after a full stop's side
LEFT, TOP, PITCH, WIDTH = 72.0, 760.0, 14.0, 380.0

# Each line a list of pieces: text, or (text, "sup"|"sub"|"mark") for a raised or lowered piece
# (a mark: a footnote mark, raised as an exponent in a smaller size still, under half the
# line's box height, and set back a little into the glyph before it). A piece that starts with a blank stands apart from the piece before it.
PARAGRAPH = [
    ["Large data sets (10", ("4", "sup"), "\u201310", ("6", "sup"),
     " observations) are common in the studies we draw on, and"],
    ["each of them holds a linear program whose rows read a", ("11", "sub"), "x", ("1", "sub"),
     " + a", ("12", "sub"), "x", ("2", "sub"), " = b", ("1", "sub"), " for the"],
    ["first constraint. Each record of the set keeps a vector of factor indices, which is an"],
    ["n-vector of values from 1 to 9.", ("1", "mark"),
     " Let the full matrix of the whole model be block-"],
    ["diagonal,", ("2", "mark"), " with blocks of equal size and a cost of 3.5 \u00d7 10",
     ("\u20132", "sup"), " per unit, and each"],
    ["block holds a square matrix of its own."],
]
FOOTNOTES = [
    [("1", "sup"), " Values repeat within a group."],
    [("2", "sup"), " The blocks are square."],
]


def encoded(text):
    """The text as a PDF string in the font's encoding (WinAnsi)."""
    raw = text.encode("cp1252")
    return "(" + "".join(chr(b) if 32 <= b < 127 and chr(b) not in "()\\" else f"\\{b:03o}"
                         for b in raw) + ")"


def width(text, size):
    return fitz.get_text_length(text, fontname="tiro", fontsize=size)


def piece_of(piece):
    """(text, kind, size, rise) of a piece of a line of `SIZE`."""
    text, kind = (piece, None) if isinstance(piece, str) else piece
    size = {"sup": SCRIPT, "sub": SCRIPT, "mark": MARK}.get(kind, SIZE)
    return text, kind, size, -LOWER if kind == "sub" else RAISE if kind else 0.0


def set_line(pieces, x, y, scripts, spread_to=None):
    """The content-stream lines of one line of pieces, its blanks widened (Tw) so that it ends
    `spread_to` wide as a justified line is; adds each script piece to `scripts`."""
    pieces = [piece_of(p) for p in pieces]
    extra = 0.0
    if spread_to:
        natural = sum(width(text, size) for text, _, size, _ in pieces)
        extra = (spread_to - natural) / sum(text.count(" ") for text, *_ in pieces)
    shown = []
    before = ""
    for text, kind, size, rise in pieces:
        if kind == "mark":
            x -= MARK_KERN
        shown.append(f"BT /F1 {size:g} Tf {extra:.3f} Tw 1 0 0 1 {x:.3f} {y + rise:.3f} Tm "
                     f"{encoded(text)} Tj ET")
        if kind:
            scripts.append((before.split()[-1] if before.strip() else "", text, kind,
                            round(size / SIZE, 3)))
        x += width(text, size) + extra * text.count(" ")
        before = text
    return shown


def marked(pieces):
    tags = {"sup": "sup", "mark": "sup", "sub": "sub"}
    return "".join(p if isinstance(p, str) else f"<{tags[p[1]]}>{p[0]}</{tags[p[1]]}>"
                   for p in pieces)


def main():
    out_folder = sys.argv[1] if len(sys.argv) > 1 else HERE
    page, scripts = [], []
    for k, line in enumerate(PARAGRAPH):
        last = k + 1 == len(PARAGRAPH)
        page += set_line(line, LEFT, TOP - k * PITCH, scripts, None if last else WIDTH)
    for k, note in enumerate(FOOTNOTES):
        page += set_line(note, LEFT, 100 - k * 14, [])
    truth = {
        "paragraph": " ".join(marked(line) for line in PARAGRAPH).replace("- ", "-"),
        "raised": [[b, t, share] for b, t, kind, share in scripts if kind != "sub"],
        "lowered": [[b, t, share] for b, t, kind, share in scripts if kind == "sub"],
        "footnotes": ["".join(p if isinstance(p, str) else p[0] for p in note)
                      for note in FOOTNOTES],
    }
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "page.txt")
        with open(path, "w", encoding="latin-1") as out:
            out.write("%%MediaBox 0 0 595 842\n%%Font F1 Times-Roman\n" + "\n".join(page) + "\n")
        subprocess.run(["mutool", "create", "-o", os.path.join(out_folder, "raised_text.pdf"), path],
                       check=True)
    with open(os.path.join(out_folder, "raised_text.truth.json"), "w", encoding="utf-8") as out:
        json.dump(truth, out, indent=1, ensure_ascii=False)
        out.write("\n")


if __name__ == "__main__":
    main()
