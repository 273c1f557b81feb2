#!/usr/bin/env python3
"""Writes the fixtures of words split by style changes and of text drawn twice, PDFs made
object by object (standard Helvetica, Helvetica-Oblique and Courier, not embedded), with the
words a reader sees in <name>.words.txt:

- split_words.pdf: words whose pieces change font or colour with no blank between them
  ("apt" in Courier then "-cache" in Helvetica, "/usr/share" with blue slashes, an oblique
  word before an upright comma), blanks drawn between words, and two words set apart by a
  move of the text position alone;
- drawn_twice.pdf: titles drawn glyph by glyph twice, each copy 0.3 points right of the
  glyph it repeats (as groff's mom macros fake bold), in one text string moving back after
  each glyph and as a text object per glyph; a word drawn twice whole, one point apart; and
  words with real double letters drawn once;
- drawn_copies.pdf: words drawn again in ways that do not fake bold, each to come out once
  and upright: text in render mode 4 (filled, then used as a clip: a one-letter word alone
  too), a copy at the very same place, a grey shadow a point off under black text and a word
  drawn again invisibly; beside them copies that do fake bold (a whole word and a word glyph by
  glyph, each a little to the right in the same colour) and words drawn once.
  drawn_copies.bold.txt gives the words in order, the bold ones marked with a leading '*';
- foot_line.pdf: one line set so low that its descenders reach below the page's foot;
- foot_table.pdf: a ruled table of two columns whose last row the page's foot cuts, as a long
  table's page ends.
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "capture"))
from make_hand_fixtures import pdf  # noqa: E402

FONTS = {"F1": "Helvetica", "F2": "Courier", "F3": "Helvetica-Oblique"}

# Helvetica's advances in thousandths of an em.
HELVETICA = {"B": 667, "S": 667, "A": 667, "M": 833, "P": 667, "L": 556, "E": 667, "O": 778, "D": 722,
             "C": 722, "U": 722, "N": 722, "T": 611, " ": 278}


def one_page(content):
    objects = ["<< /Type /Catalog /Pages 2 0 R >>",
               "<< /Type /Pages /Kids [3 0 R] /Count 1 >>"]
    fonts = " ".join(f"/{name} {5 + k} 0 R" for k, name in enumerate(FONTS))
    objects.append("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] "
                   f"/Resources << /Font << {fonts} >> >> /Contents 4 0 R >>")
    objects.append("stream:<< >>\n" + content)
    objects += [f"<< /Type /Font /Subtype /Type1 /BaseFont /{base} /Encoding /WinAnsiEncoding >>"
                for base in FONTS.values()]
    return pdf(objects)


def split_words():
    blue, black = "0 0 0.8 rg", "0 g"
    content = (
        "BT 30 260 Td /F1 10 Tf (Run ) Tj /F2 10 Tf (apt) Tj /F1 10 Tf (-cache) Tj "
        "( or ) Tj /F2 10 Tf (dpkg) Tj ( ) Tj /F1 10 Tf (-) Tj /F2 10 Tf (L) Tj "
        "/F1 10 Tf ( now.) Tj ET\n"
        f"BT 30 240 Td /F1 10 Tf (Files in ) Tj {blue} (/) Tj {black} (usr) Tj {blue} (/) Tj "
        f"{black} (share) Tj ( stay.) Tj ET\n"
        "BT 30 220 Td /F1 10 Tf (See the ) Tj /F3 10 Tf (manual) Tj /F1 10 Tf (, then ) Tj "
        "/F3 10 Tf (\\(notes) Tj /F1 10 Tf (\\).) Tj ET\n"
        # Set apart by the text position alone: one blank.
        "BT /F1 10 Tf 30 200 Td (Gap) Tj 60 0 Td (apart) Tj ET\n")
    words = "Run apt-cache or dpkg -L now. Files in /usr/share stay. " \
            "See the manual, then (notes). Gap apart"
    return one_page(content), words


def glyphs_twice(text, x, y, size, offset):
    """Each glyph of the text drawn, then drawn again `offset` points to its right."""
    out = ""
    for letter in text:
        if letter != " ":
            for dx in (0, offset):
                out += f"BT /F1 {size} Tf 1 0 0 1 {x + dx:.3f} {y} Tm ({letter}) Tj ET\n"
        x += HELVETICA[letter] * size / 1000
    return out


def glyphs_twice_in_one_string(text, x, y, size, offset):
    """The same in one TJ string: after each glyph the pen moves back to just right of it."""
    parts = []
    back = offset * 1000 / size
    for letter in text:
        if letter == " ":
            parts.append(f"( ) {back:.2f}")
            continue
        parts.append(f"({letter}) {HELVETICA[letter] - back:.2f} ({letter}) {back:.2f}")
    return f"BT /F1 {size} Tf {x} {y} Td [{' '.join(parts)}] TJ ET\n"


def drawn_twice():
    content = glyphs_twice_in_one_string("SAMPLE MOM DOCUMENTS", 30, 250, 16, 0.3)
    content += glyphs_twice("ALL TOLD", 30, 220, 16, 0.3)
    content += ("BT /F1 14 Tf 30 190 Td (Heading) Tj ET\n"
                "BT /F1 14 Tf 31 190 Td (Heading) Tj ET\n"
                "BT /F1 10 Tf 30 160 Td (BOOKKEEPER and balloon keep all their letters.) Tj ET\n")
    words = "SAMPLE MOM DOCUMENTS ALL TOLD Heading " \
            "BOOKKEEPER and balloon keep all their letters."
    return one_page(content), words


def drawn_copies():
    def text(x, y, words, mode=0):
        return f"BT /F1 12 Tf {mode} Tr {x} {y} Td ({words}) Tj ET\n"

    content = ("q " + text(30, 260, "Clipped and kept", 4) + "Q\n"
               "q " + text(30, 240, "I", 4) + "Q\n" + text(40, 240, "alone")
               + text(30, 220, "Twice here") + text(30, 220, "Twice here")
               + "0.6 g " + text(31, 199, "Shadowed") + "0 g " + text(30, 200, "Shadowed")
               + text(30, 180, "Seen") + text(30, 180, "Seen", 3)
               + text(30, 160, "Offset") + text(30.4, 160, "Offset") + text(80, 160, "plain")
               + glyphs_twice("BOLD", 30, 140, 12, 0.3) + text(70, 140, "words"))
    bold = "Clipped and kept I alone Twice here Shadowed Seen *Offset plain *BOLD words"
    return one_page(content), None, bold


def foot_line():
    return one_page("BT /F1 12 Tf 30 2 Td (A line at the very foot of the page.) Tj ET\n"), None


def foot_table():
    rows = [280 - 20 * k for k in range(16)]  # row edges down to -20, below the foot
    rules = "".join(f"30 {y} m 370 {y} l S\n" for y in rows)
    rules += "".join(f"{x} {rows[0]} m {x} {rows[-1]} l S\n" for x in (30, 150, 370))
    cells = "".join(f"BT /F1 10 Tf 35 {y - 14} Td (row {k + 1}) Tj 155 0 Td "
                    f"(the text of row {k + 1}) Tj ET\n" for k, y in enumerate(rows[:-1]))
    return one_page("0.5 w\n" + rules + cells), None


def main():
    os.chdir(os.path.dirname(os.path.abspath(__file__)))
    for name, make in (("split_words", split_words), ("drawn_twice", drawn_twice),
                       ("drawn_copies", drawn_copies), ("foot_line", foot_line),
                       ("foot_table", foot_table)):
        data, words, *bold = make()
        with open(name + ".pdf", "wb") as out:
            out.write(data)
        for kind, truth in (("words", words), ("bold", bold[0] if bold else None)):
            if truth:
                with open(f"{name}.{kind}.txt", "w", encoding="utf-8") as out:
                    out.write(truth + "\n")


if __name__ == "__main__":
    main()
