#!/usr/bin/env python3
"""Makes stacked_scripts.pdf, a page of lines set as TeX sets indices, fractions and charges,
with mutool create, and stacked_scripts.truth.json, what each line reads.

Each line stands apart (a paragraph of its own) and holds one case:
- "B" with "1,2" above and "1,39" below at one place, drawn upper first; "g" with "1l" above
  and "1l" below, the lower one set further left (italic correction);
- a charge after a subscript in one run of one font ("SO" "4" then "2-" raised), and "Fe"
  with "III" above and "2" below;
- an inline fraction, "1" over "4", its denominator set a little left of its numerator;
- a built-up fraction of full-size digits opening its line, drawn denominator first, and a
  subscript later in the line ("N" "2");
- a big operator glyph reaching below the line, opening it, and a subscript after it;
- a key-cap glyph larger than the text and set lower, after "touche";
- a mass number and an atomic number stacked before their element, after a blank, and such
  stacks opening a line;
- a table head's D with "1" above and "4h" below, the "4" drawn back under D's end and the
  "h" on its own, twice: the second stack ends the page, and its index reads as the first's;
- a sum in the text with "210" above and "i=1" set under its baseline as deep as the sum
  reaches, further than a letter's subscript, and the text going on after it.
- a list number drawn small and white in a black disc before its code, set higher than the
  code's baseline and a blank from the words on each side: a word of its own, no script;
- a code font's asterisk drawn lower than the code's other signs it touches: no subscript;
- a letter set a little under the line with an index level with it (x_W Q_e): the index is
  no subscript of the line;
- a fraction in a script's size after "+", its numerator and its denominator let down near
  half an em off the baseline, further than a lone subscript: both scripts; and a small word
  as far under a line with nothing over it: a line of its own, no subscript;
- a unit with a qualifier under it that holds more of the line than the unit ("kg" "polymer"):
  the qualifier is lowered from the unit;
- an index of two words a word space apart ("high temperature") holding more of its line than
  the letter and brackets around it, closed by a bracket.
Every piece is placed on its own with Tm, as TeX's PDF output places them.

The truth file lists "fragments": each line's words in reading order, its scripts marked as
HTML marks them (<sup>, <sub>), cut where a glyph of another font or a stacked number stands;
"before": texts the first of which comes first; "absent": texts no output may hold (a stack
read letter by letter, a full-size word marked as a script).

Run with /usr/bin/python3; writes the files next to itself, or into the folder given. mutool
and python3-fitz must be installed.
"""

import json
import os
import subprocess
import sys
import tempfile

import fitz  # python3-fitz: the fonts' widths, to place each piece after the one before

HERE = os.path.dirname(os.path.abspath(__file__))

SIZE, SCRIPT = 11.0, 8.0
UP, DOWN = 4.0, 2.5
LEFT, TOP, PITCH = 72.0, 760.0, 40.0
FONTS = {"F1": "tiro", "F2": "zadb", "F3": "symb", "F4": "cour"}
DISC, DISC_SIZE, DISC_RISE = 4.5, 5.0, 3.2
CODE = 8.8
# A fraction's parts in a script's size stand this far off the baseline (0.48 em).
HALF_EM = 5.3

# A piece: (text, x shift from the pen, rise, size, font, mark, advances the pen). The pen
# moves on after a piece that advances it; a stack's upper half does not. A mark ending in "+"
# continues the text object of the piece before it (TeX sets a charge after its subscript in
# one run of the script font).
def word(text):
    return (text, 0.0, 0.0, SIZE, "F1", None, True)


def sup(text, shift=0.0, advance=True):
    return (text, shift, UP, SCRIPT, "F1", "sup", advance)


def sub(text, shift=0.0, advance=True):
    return (text, shift, -DOWN, SCRIPT, "F1", "sub", advance)


def disc(text):
    """A number drawn white at DISC_SIZE in a black disc, raised to stand in the disc's middle."""
    return (text, 0.0, DISC_RISE, DISC_SIZE, "F1", "disc", True)


def code(text, rise=0.0):
    return (text, 0.0, rise, CODE, "F4", None, True)


LINES = [
    [word("we used that B"), sup("1,2", advance=False), sub("1,39"), word(" is far below A"),
     sup("1,2", advance=False), sub("1,39"), word(" here.")],
    [word("Here g"), sup("1l", 0.6, advance=False), sub("1l"), word(" holds for all modes.")],
    [word("The ion SO"), ("4", 0.0, -DOWN, SCRIPT, "F1", "sub", True),
     ("2-", 0.5, UP, SCRIPT, "F1", "sup+", True), word(" and Fe"), sup("III", advance=False),
     sub("2"), word(" salts.")],
    [word("with z near "), sup("1", 0.5, advance=False), sub("4"), word(" of the width.")],
    # The fraction's parts are full size, the numerator drawn first.
    [("79", 0.0, 6.5, SIZE, "F1", "num", False), ("21", 0.0, -5.5, SIZE, "F1", "den", True),
     word(" of the air is N"), sub("2"), word(" and the rest O"), sub("2"), word(".")],
    [("\345", 0.0, -5.0, 20.0, "F3", "op", True), word(" over the terms a"), sub("i"),
     word(" is the sum.")],
    [word("Appuyez sur la touche "), ("n", 0.0, -2.5, 14.0, "F2", "icon", True),
     word(" pour fermer.")],
    [word("The isotope "), sup("227", advance=False), sub("90", 4.0), word("Th decays.")],
    [sup("3", advance=False), sub("1"), word("H and "), sup("14", advance=False), sub("6"),
     word("C are isotopes.")],
    # A table head: D with 1 above and 4h below, the 1 a little past D's end, the 4 drawn back
    # under D's end, the h drawn on its own. The second ends the page: its index, a line of
    # its own whose text the line before holds, is no copy of it.
    [word("Ion D"), sup("1", 0.3, advance=False), sub("4"),
     sub("h"), word(" and D"), sup("5", 0.3, advance=False),
     sub("4"), sub("h")],
    # A sum in the text, its lower index set under its baseline further than a letter's
    # subscript (the sum's depth), and the text going on after it.
    [word("so the sum "), ("\345", 0.0, 0.0, 14.0, "F3", "op", True), sup("210", advance=False),
     ("i=1", 0.0, -4.6, SCRIPT, "F1", "sub", True), word(" x is the total.")],
    [word("Option: 0   "), disc("7"), word(" [7] is set.")],
    [word("A "), code("*", -1.8), code(".-=+"), word(" marks a radical.")],
    [word("and x"), sub("W"), ("Q", 0.0, -1.5, SIZE, "F1", None, True),
     ("e", 0.0, -1.5, SCRIPT, "F1", None, True), word(" holds.")],
    [word("so x +"), ("a3", 0.0, HALF_EM, SCRIPT, "F1", "sup", False),
     ("2a", 0.0, -HALF_EM, SCRIPT, "F1", "sub", True), word(" is the half.")],
    [word("and y"), ("5b", 0.0, -HALF_EM, SCRIPT, "F1", "apart", True),
     word(" stands apart.")],
    [word("kg"), sub("polymer")],
    # An index of two words a word space apart, holding more of the line than the letter and
    # the brackets around it, closed by the bracket.
    [word("(f"), sub("high"), sub(" temperature"), word(").")],
]


def encoded(text):
    """The text as a PDF string in the font's encoding (WinAnsi, or the font's own)."""
    raw = text.encode("latin-1")
    return "(" + "".join(chr(b) if 32 <= b < 127 and chr(b) not in "()\\" else f"\\{b:03o}"
                         for b in raw) + ")"


def width(text, size, font="F1"):
    return fitz.get_text_length(text, fontname=FONTS[font], fontsize=size)


def set_line(pieces, y):
    """The content-stream lines of one line of pieces. A run of pieces in one font and size
    without a blank before them share one text object, as TeX's output has them."""
    shown, x = [], LEFT
    for text, shift, rise, size, font, mark, advance in pieces:
        place = f"1 0 0 1 {x + shift:.3f} {y + rise:.3f} Tm {encoded(text)} Tj ET"
        if mark == "disc":
            shown.append(disc_path(x + width(text, size, font) / 2, y + rise + size * 0.35))
            shown.append(f"BT 1 g /{font} {size:g} Tf " + place[:-len(" ET")] + " 0 g ET")
        elif mark and mark.endswith("+"):
            shown[-1] = shown[-1][:-len(" ET")] + " " + place
        else:
            shown.append(f"BT /{font} {size:g} Tf " + place)
        if advance:
            x += shift + width(text, size, font)
    return shown


def disc_path(cx, cy):
    """A filled black disc of radius DISC around (cx, cy), of four Bezier quarters."""
    k = DISC * 0.5523
    return (f"{cx + DISC:.3f} {cy:.3f} m "
            f"{cx + DISC:.3f} {cy + k:.3f} {cx + k:.3f} {cy + DISC:.3f} {cx:.3f} {cy + DISC:.3f} c "
            f"{cx - k:.3f} {cy + DISC:.3f} {cx - DISC:.3f} {cy + k:.3f} {cx - DISC:.3f} {cy:.3f} c "
            f"{cx - DISC:.3f} {cy - k:.3f} {cx - k:.3f} {cy - DISC:.3f} {cx:.3f} {cy - DISC:.3f} c "
            f"{cx + k:.3f} {cy - DISC:.3f} {cx + DISC:.3f} {cy - k:.3f} {cx + DISC:.3f} {cy:.3f} c f")


def marked(pieces):
    """The line's words in reading order: a stack from the top down, scripts marked."""
    out = []
    for text, _, _, _, font, mark, _ in pieces:
        if mark and mark.rstrip("+") in ("sup", "sub"):
            out.append(f"<{mark.rstrip('+')}>{text}</{mark.rstrip('+')}>")
        elif mark in ("op", "icon", "num", "den", "apart"):
            out.append(None)  # read in its own way: a glyph of another font, a stacked number
        else:
            out.append(text)
    return out


def fragments(pieces):
    """The longest runs of the line's reading that hold no glyph of another font."""
    runs, current = [], []
    for part in marked(pieces):
        if part is None:
            runs.append("".join(current))
            current = []
        else:
            current.append(part)
    runs.append("".join(current))
    return [r.strip() for r in runs if r.strip()]


def main():
    out_folder = sys.argv[1] if len(sys.argv) > 1 else HERE
    page = []
    for k, line in enumerate(LINES):
        page += set_line(line, TOP - k * PITCH)
    found = []
    for line in LINES:
        found += fragments(line)
    truth = {
        "fragments": found,
        # A built-up fraction reads its numerator before its denominator.
        "before": [["79", "21 of the air"]],
        "absent": ["B11,,239", "<sub>4</sub><sup>1</sup>", "41 of", "<sup>touche",
                   "<sup>over", "N<sup>2</sup>", "2179", "<sup>7</sup>", "<sub>*</sub>",
                   "<sub>e</sub>", "<sub>5b"],
    }
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "page.txt")
        with open(path, "w", encoding="latin-1") as out:
            out.write("%%MediaBox 0 0 595 842\n%%Font F1 Times-Roman\n%%Font F2 ZapfDingbats\n"
                      "%%Font F3 Symbol\n%%Font F4 Courier\n" + "\n".join(page) + "\n")
        subprocess.run(["mutool", "create", "-o", os.path.join(out_folder, "stacked_scripts.pdf"),
                        path], check=True)
    with open(os.path.join(out_folder, "stacked_scripts.truth.json"), "w",
              encoding="utf-8") as out:
        json.dump(truth, out, indent=1, ensure_ascii=False)
        out.write("\n")


if __name__ == "__main__":
    main()
