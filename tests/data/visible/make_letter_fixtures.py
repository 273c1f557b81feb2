#!/usr/bin/env python3
"""Makes the fixtures of letters the reader sees whole though the page draws them in pieces or
cuts them. Each PDF has a truth file (NAME.truth.json): "words" lists words the output must
hold as they are (the punctuation around a word aside; no Unicode normalisation), "absent"
strings that must stand nowhere in its words written blank separated between two blanks.

- drawn_accents.pdf: accents drawn as glyphs of their own over or under their letters, as TeX
  draws them (Helvetica; accent centred over the letter by kerns): before the letter, the pen
  set back after it ("Métro"); after the letter, the pen set back to it ("Yucatán"); raised
  over a capital by a text rise ("École"); a cedilla under its letter ("garçon"); over a
  dotless i ("Martín"); a combining acute (the font's ToUnicode maps it so) drawn after a pen
  jump that leaves a blank before it ("Beziér"). Accents that stand alone stay, and so does a
  backquote before a letter ("`make`").
- clipped_cell.pdf: a table cell clipped through the last letter of "their spreadsheets" (the
  clip ends in the middle of the final s), the rest of the line wholly outside the clip, and
  the next cell's own text; then two rows as a spreadsheet prints cells that run into the
  next one: the clip cuts "invoices spreads" through its s and the next cell's "x" starts
  just past the clip's edge, inside the cut s's advance; the clip hides "get" of "schedule
  budget" and the next cell's "regional" starts right at its edge.

Run from anywhere with /usr/bin/python3 (python3-fitz for Helvetica's widths); writes the
files next to itself, or into the folder given as its one argument.
"""

import json
import os
import sys

import fitz

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
from pdf_file import pdf_bytes  # noqa: E402

# Codes of the font beyond WinAnsi's: a dotless i and an acute that reads as combining.
DOTLESS_I = 0x80
COMBINING_ACUTE = 0x81
ENCODING = b"<< /BaseEncoding /WinAnsiEncoding /Differences [128 /dotlessi /acute] >>"
# What each code reads as: ASCII as itself, the accents as their spacing characters.
TO_UNICODE = {DOTLESS_I: 0x0131, COMBINING_ACUTE: 0x0301, 0xB4: 0x00B4, 0xB8: 0x00B8}


def width(text):
    """Helvetica's width of `text` in thousandths of an em."""
    return fitz.get_text_length(text, fontname="helv", fontsize=1000)


def over(letter, accent_code, accent_char="\u00b4"):
    """A TJ piece drawing the accent centred over `letter` and then the letter, as TeX's
    \\accent does: kern to the accent's place, the accent, kern back to the letter's start."""
    shift = (width(letter) - width(accent_char)) / 2
    back = shift + width(accent_char)
    return f"{-shift:.1f} <{accent_code:02X}> {back:.1f} ({letter})"


def after(letter, accent_code, accent_char="\u00b4"):
    """The letter first, then the pen set back to draw the accent over it, then on to the
    letter's end."""
    shift = (width(letter) - width(accent_char)) / 2
    back = width(letter) - shift
    return f"({letter}) {back:.1f} <{accent_code:02X}> {-shift:.1f}"


def line(y, pieces, size=12):
    return f"BT /F1 {size} Tf 72 {y} Td [{' '.join(pieces)}] TJ ET"


ACCENT_LINES = [
    line(760, ["(The first line of the Paris M)", over("e", 0xB4), "(tro is opened.)"]),
    line(740, ["(Official end of the Caste War of Yucat)", after("a", 0xB4), "(n.)"]),
    # TeX raises the accent of a capital: the acute alone at a rise of 2.6 points.
    "BT /F1 12 Tf 72 720 Td (Une ) Tj 2.6 Ts "
    f"[{-(width('E') - width(chr(0xB4))) / 2:.1f} <B4> "
    f"{(width('E') + width(chr(0xB4))) / 2:.1f}] TJ 0 Ts (Ecole publique.) Tj ET",
    line(700, ["(Un gar)", over("c", 0xB8, "\u00b8"), "(on sage.)"]),
    line(680, ["(Un libro de Mart)", over("\u0131", 0xB4).replace("(\u0131)", "<80>"),
               "(n Ruiz.)"]),
    # A pen jump of a fifth of an em before the accent: the page has a blank there.
    line(660, ["(The Bezi) -200 <81>", f"{width(chr(0xB4)) + 200 - 60:.1f}", "(er curves.)"]),
    line(640, ["(Alone: the acute \\264 and the cedilla \\270 stand apart; run `make` now.)"]),
]
ACCENT_TRUTH = {
    "words": ["Métro", "Yucatán", "École", "garçon", "Martín", "Beziér", "´", "¸", "`make`"],
    "absent": ["M´etro", "M´ etro", "Yucat´an", "Yucata´", "´Ecole", "gar¸con", "Martı",
               "Bezi \u0301", "Bezi\u0301", "\u0301er", "E\u0301", "e\u0301", "a\u0301"],
}

# A cell 100 points wide from x 72; its text starts 2 points in. The clip ends in the middle
# of the final s; "hidden" lies wholly outside it; the next cell's text is its own.
CELL_TEXT = "their spreadsheets hidden"
CELL_SIZE = 10
CELL_START = 74
S_MIDDLE = CELL_START + (width("their spreadsheets") - width("s") / 2) * CELL_SIZE / 1000
RUN_ON_EDGE = CELL_START + (width("invoices spreads") - width("s") / 2) * CELL_SIZE / 1000
HIDDEN_EDGE = CELL_START + width("schedule bud") * CELL_SIZE / 1000
CLIP_LINES = [
    f"q {72} 690 {S_MIDDLE - 72:.2f} 16 re W n",
    f"BT /F1 {CELL_SIZE} Tf {CELL_START} 694 Td ({CELL_TEXT}) Tj ET",
    "Q",
    f"BT /F1 {CELL_SIZE} Tf 260 694 Td (Total 42) Tj ET",
    "0.5 w 72 690 m 300 690 l S",
    f"q 72 660 {RUN_ON_EDGE - 72:.2f} 16 re W n",
    f"BT /F1 {CELL_SIZE} Tf {CELL_START} 664 Td (invoices spreads) Tj ET",
    "Q",
    f"BT /F1 {CELL_SIZE} Tf {RUN_ON_EDGE + 0.4:.2f} 664 Td (x) Tj ET",
    f"q 72 640 {HIDDEN_EDGE - 72:.2f} 16 re W n",
    f"BT /F1 {CELL_SIZE} Tf {CELL_START} 644 Td (schedule budget) Tj ET",
    "Q",
    f"BT /F1 {CELL_SIZE} Tf {HIDDEN_EDGE:.2f} 644 Td (regional) Tj ET",
]
CLIP_TRUTH = {
    "words": ["their", "spreadsheets", "Total", "42", "spreads", "x", "bud", "regional"],
    "absent": [" spreadsheet ", " hidden ", "spreadsheetsh", "spreadsx", "budregional",
               "budget"],
}


def to_unicode():
    ranges = "<20> <7E> <0020>"
    singles = "\n".join(f"<{code:02X}> <{char:04X}>" for code, char in sorted(TO_UNICODE.items()))
    cmap = ("/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
            "/CMapName /Letters def /CMapType 2 def\n"
            "1 begincodespacerange <00> <FF> endcodespacerange\n"
            f"1 beginbfrange {ranges} endbfrange\n"
            f"{len(TO_UNICODE)} beginbfchar\n{singles}\nendbfchar\n"
            "endcmap CMapName currentdict /CMap defineresource pop end end\n").encode()
    return b"<< /Length %d >>\nstream\n" % len(cmap) + cmap + b"\nendstream"


def make_pdf(folder, name, lines, truth, unicode_map):
    content = ("\n".join(lines) + "\n").encode("latin-1")
    font = b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding " + ENCODING
    font += b" /ToUnicode 6 0 R >>" if unicode_map else b" >>"
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        b"/Resources << /Font << /F1 5 0 R >> >> >>",
        b"<< /Length %d >>\nstream\n" % len(content) + content + b"endstream",
        font,
        to_unicode(),
    ]
    with open(os.path.join(folder, name), "wb") as out:
        out.write(pdf_bytes(objects))
    with open(os.path.join(folder, os.path.splitext(name)[0] + ".truth.json"), "w",
              encoding="utf-8") as out:
        json.dump(truth, out, indent=1, ensure_ascii=False)
        out.write("\n")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else HERE
    make_pdf(folder, "drawn_accents.pdf", ACCENT_LINES, ACCENT_TRUTH, True)
    make_pdf(folder, "clipped_cell.pdf", CLIP_LINES, CLIP_TRUTH, False)


if __name__ == "__main__":
    main()
