#!/usr/bin/env python3
"""Makes the fixtures of words a page draws in pieces, a little apart, and of accents drawn
under or over their letters. Each PDF has a truth file (NAME.truth.json): "words" lists words
the output must hold as they are (the punctuation around a word aside), "absent" strings that
must stand nowhere in its words written blank separated between two blanks.

- run_pieces.pdf: text objects of their own in the font of the one before, set a little
  apart (0.38 to 0.5 points): a monospaced (Courier) code line whose comment opener "(**"
  ends in a run of its own; a URL whose full stop is a run of its own; a word and a comma
  drawn in two runs in a Helvetica line with ordinary blanks; "Total due" drawn a letter at
  a time with half a point of letter spacing.
- cell_edge.pdf: a header and a row printed as a table without padding: the row's "1" is set
  0.43 points after "(pack of", right under the header's "Qty", and stays apart.
- ogoneks.pdf: Polish and Hungarian words whose ogonek and double acute are glyphs of their
  own centred under or over their letter by kerns, as TeX draws them ("względem", "bądź",
  "Erdős"), the ogonek after its letter with the pen set back to it ("stosowaną"), and an
  ogonek and a double acute standing alone between blanks.
- accent_paragraph.pdf: a paragraph whose accents are glyphs of their own over their letters,
  each line justified by one wide blank (more than two blanks wide) between two halves that
  both hold accents, its lines broken at hyphens ("co-", "l'abré-"); its truth file lists
  "paragraphs" (phrases that stand in one paragraph, in order) and "lines" (the same for each
  line), read by check_paragraph_phrases.py.
- contents_lines.pdf: a contents page of eight entries, each a number, a title (some with
  accents drawn as glyphs of their own), dotted leaders of one-dot text objects and a page
  number set right at the margin; a chapter's entry whose number stands alone at the margin;
  entries whose leaders stop short of a box holding a one-digit number, so that the numbers
  stand in a column of their own; an entry of two lines; entries whose number follows a lone
  middle dot right after the title. "lines" lists phrases that stand in one paragraph in
  order, "apart" pairs that no paragraph holds both of.
- axis_labels.pdf: a plot's axis labels drawn as a staircase in one text object, each label
  set up and back over the end of the one before ("0.2" to "0.8", and "-0.2" to "-0.8" down
  the other way), and a line of the same labels along one baseline.
- initials.pdf: three paragraphs opening with a drop capital three lines high: a precomposed
  "É" whose word goes on beside it ("té"), a capital E with an acute drawn over it as a glyph
  of its own, raised to the capital's height as TeX raises it ("cole"), and an "À" that is a
  word of its own, a blank drawn before the text beside it ("la").

Run from anywhere with /usr/bin/python3 (python3-fitz for the fonts' widths); writes the
files next to itself, or into the folder given as its one argument.
"""

import json
import os
import sys

import fitz

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
from pdf_file import pdf_bytes  # noqa: E402

ACUTE = 0xB4
OGONEK = 0x82
DOUBLE_ACUTE = 0x83
ENCODING = (b"<< /BaseEncoding /WinAnsiEncoding /Differences [130 /ogonek /hungarumlaut] >>")
MIDDLE_DOT = 0xB7
TO_UNICODE = {ACUTE: 0x00B4, OGONEK: 0x02DB, DOUBLE_ACUTE: 0x02DD, MIDDLE_DOT: 0x00B7}
GRAVE = 0x60
ACCENT_CHARS = {ACUTE: "\u00b4", GRAVE: "`", OGONEK: "\u02db", DOUBLE_ACUTE: "\u02dd"}


def width(text, font="helv"):
    """The font's width of `text` in thousandths of an em."""
    return fitz.get_text_length(text, fontname=font, fontsize=1000)


def points(text, size, font="helv"):
    return width(text, font) * size / 1000


def escaped(text):
    return text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")


def pieces_line(x, y, pieces, size, font="F1", fontname="helv"):
    """Each piece a text object of its own, set `gap` points after the piece before."""
    out = []
    for text, gap in pieces:
        x += gap
        out.append(f"BT /{font} {size} Tf {x:.3f} {y} Td ({escaped(text)}) Tj ET")
        x += points(text, size, fontname)
    return out


def letter_spaced(x, y, text, size, spacing):
    """`text` a letter at a time, `spacing` points between letters, a blank as a pen move."""
    pieces = []
    gap = 0
    for ch in text:
        if ch == " ":
            gap += points(" ", size) + spacing
            continue
        pieces.append((ch, gap))
        gap = spacing
    return pieces_line(x, y, pieces, size)


RUN_LINES = (
    pieces_line(72, 760, [("let x = 1 (*", 0), ("* the answer *)", 0.38)], 10, "F2", "cour")
    + pieces_line(72, 740, [("See http://example.org/docs/", 0), (".", 0.4),
                            (" Then run it.", 0)], 10)
    + pieces_line(72, 720, [("It was Rep", 0), ("orted by nine", 0.38), (",", 0.4),
                            (" and then by ten.", 0)], 10)
    + letter_spaced(72, 700, "Total due", 12, 0.5)
)
# The checker strips ".,;:!?()" around each word: a torn-off full stop or comma leaves an
# empty word, two blanks in a row.
RUN_TRUTH = {
    "words": ["**", "http://example.org/docs/", "Reported", "nine", "Total", "due"],
    "absent": [" 1 * * the ", " * the answer", "docs/  Then", " Rep ", " orted ", "nine  and",
               " T ", " o ", " l ", " d "],
}
CELL_LINES = (
    pieces_line(72, 670, [("Item", 0), ("Qty", points("Wall plug (pack of", 10) - points(
        "Item", 10) + 0.43)], 10)
    + pieces_line(72, 658, [("Wall plug (pack of", 0), ("1", 0.43)], 10)
)
CELL_TRUTH = {"words": ["of", "1", "Qty"], "absent": [" of1 "]}


def over(letter, code):
    """A TJ piece drawing the accent centred on `letter` and then the letter, as TeX's
    \\accent does: kern to the accent's place, the accent, kern back to the letter's start."""
    accent = ACCENT_CHARS[code]
    shift = (width(letter) - width(accent)) / 2
    back = shift + width(accent)
    return f"{-shift:.1f} <{code:02X}> {back:.1f} ({letter})"


def after(letter, code):
    """The letter, then the pen set back to draw the accent centred on it, then on."""
    accent = ACCENT_CHARS[code]
    shift = (width(letter) - width(accent)) / 2
    back = width(letter) - shift
    return f"({letter}) {back:.1f} <{code:02X}> {-shift:.1f}"


def tj_line(y, pieces, size=12):
    return f"BT /F1 {size} Tf 72 {y} Td [{' '.join(pieces)}] TJ ET"


OGONEK_LINES = [
    tj_line(760, ["(Obliczone wzgl)", over("e", OGONEK), "(dem osi.)"]),
    tj_line(740, ["(Tak b)", over("a", OGONEK), "(d)", over("z", ACUTE), "(, i tak.)"]),
    tj_line(720, ["(Liczby Erd)", over("o", DOUBLE_ACUTE), "(sa s)", over("a", OGONEK),
                  "( znane.)"]),
    tj_line(700, ["(Teoria stosowan)", after("a", OGONEK), "( w praktyce.)"]),
    tj_line(680, ["(Alone: the ogonek \\202 and the double acute \\203 stand apart.)"]),
]
OGONEK_TRUTH = {
    "words": ["względem", "bądź", "Erdősa", "są", "stosowaną", "\u02db", "\u02dd"],
    "absent": ["wzgl\u02dbedem", "wzgl\u02db", "\u02dbedem", "badź", "b\u02dbadź",
               "Erd\u02ddosa", "stosowana\u02db", "e\u0328", "a\u0328", "o\u030b"],
}


def accent_words(text, size):
    """TJ pieces of `text` with each acute or grave written before its letter
    ("pr´esent´ees") drawn as a glyph of its own over that letter, and its width in points."""
    codes = {"\u00b4": ACUTE, "`": GRAVE}
    pieces = []
    plain = ""
    total = 0.0
    k = 0
    while k < len(text):
        if text[k] in codes and k + 1 < len(text):
            if plain:
                pieces.append(f"({escaped(plain)})")
                total += width(plain)
                plain = ""
            pieces.append(over(text[k + 1], codes[text[k]]))
            total += width(text[k + 1])
            k += 2
            continue
        plain += text[k]
        k += 1
    if plain:
        pieces.append(f"({escaped(plain)})")
        total += width(plain)
    return pieces, total * size / 1000


def justified_line(y, left, right, size, measure):
    """`left` and `right` set apart so that the line ends at `measure` points from x 72, as a
    justified line stretches one of its blanks."""
    a, wa = accent_words(left, size)
    b, wb = accent_words(right, size)
    gap = (measure - wa - wb) * 1000 / size
    return f"BT /F1 {size} Tf 72 {y} Td [{' '.join(a)} {-gap:.1f} {' '.join(b)}] TJ ET"


# Each line's halves stand a blank and a half apart (the line justified to 199 points): more
# than two blanks of the font the writers measure with. Every half holds accents.
PARAGRAPH_LINES = [
    justified_line(760, "Les donn\u00b4ees sont pr\u00b4esent\u00b4ees", "ici, et une co-", 10, 199),
    justified_line(748, "pie des r\u00b4esultats est d\u00b4etaill\u00b4ee", "plus loin dans", 10,
                   199),
    justified_line(736, "la th`ese, o`u l'on trouve l'abr\u00b4e-", "viation \u00b4ecrite", 10, 199),
    tj_line(724, accent_words("en entier \u00e0 la fin.", 10)[0], 10),
]
PARAGRAPH_TRUTH = {
    "paragraphs": [["Les données sont présentées ici, et une co", "des résultats est détaillée",
                    "plus loin dans la thèse, où l'on trouve l'abré", "viation écrite"]],
    "lines": [["Les données sont présentées", "ici, et une co"],
              ["des résultats est détaillée", "plus loin dans"],
              ["la thèse, où l'on trouve l'abré", "viation écrite"]],
}


def contents_line(y, number, title, page, size=10):
    """A contents entry: its number, its title (accents as glyphs of their own), dotted
    leaders a dot every 5 points up to the page number, set right at x 523."""
    pieces, title_width = accent_words(f"{number} {title}", size)
    lines = [f"BT /F1 {size} Tf 72 {y} Td [{' '.join(pieces)}] TJ ET"]
    right = 523 - points(page, size)
    dot = 72 + title_width + 6
    dot += (5 - dot % 5) % 5
    while dot + points(".", size) < right - 6:
        lines.append(f"BT /F1 {size} Tf {dot:.1f} {y} Td (.) Tj ET")
        dot += 5
    lines.append(f"BT /F1 {size} Tf {right:.2f} {y} Td ({page}) Tj ET")
    return lines


CONTENTS = [("1.1", "Configure Options", "13"), ("1.2", "Caract`eres sp\u00b4eciaux", "15"),
            ("1.3", "Install paths", "15"), ("1.4", "Param`etres", "16"),
            ("1.5", "Search paths", "18"), ("1.6", "Grands op\u00b4erateurs", "202"),
            ("1.7", "Building on Linux", "210"), ("1.8", "Ponctuation", "214")]


def entry_text(x, y, title, size):
    pieces, title_width = accent_words(title, size)
    return f"BT /F1 {size} Tf {x} {y} Td [{' '.join(pieces)}] TJ ET", x + title_width


def boxed_entry(y, title, page, size=10, x=87):
    """An entry whose leaders stop short of a box of 1.55 em that holds its number set right
    at x 523, as TeX sets them: a one-digit number stands some 10 points past the last dot."""
    text, end = entry_text(x, y, title, size)
    lines = [text]
    dot = end + 6
    dot += (5 - dot % 5) % 5
    while dot + points(".", size) < 523 - 1.55 * size - 3:
        lines.append(f"BT /F1 {size} Tf {dot:.1f} {y} Td (.) Tj ET")
        dot += 5
    lines.append(f"BT /F1 {size} Tf {523 - points(page, size):.2f} {y} Td ({page}) Tj ET")
    return lines


def far_entry(y, title, page, size, right=523, x=72):
    """An entry without leaders: its number set at `right`, far from the title."""
    text, _ = entry_text(x, y, title, size)
    return [text, f"BT /F1 {size} Tf {right - points(page, size):.2f} {y} Td ({page}) Tj ET"]


def dotted_entry(y, title, page, size=9, x=90):
    """An entry whose number follows a lone middle dot right after its title."""
    text, end = entry_text(x, y, title, size)
    return [text, f"BT /F1 {size} Tf {end + 3:.2f} {y} Td (\\267 {page}) Tj ET"]


CONTENTS_LINES = [line for k, entry in enumerate(CONTENTS)
                  for line in contents_line(760 - 12 * k, *entry)]
# A chapter's entry, its number alone at the margin; entries whose one-digit numbers stand in a
# column of their own past the leaders; an entry of two lines; entries set with a middle dot.
CONTENTS_LINES += far_entry(650, "3 Using the compiler", "7", 12)
CONTENTS_LINES += boxed_entry(634, "3.1 Standard options", "7")
CONTENTS_LINES += boxed_entry(622, "3.2 Param`etres g\u00b4en\u00b4eraux", "8")
CONTENTS_LINES += boxed_entry(610, "3.3 Memory models", "9")
CONTENTS_LINES += [entry_text(87, 598, "3.4 Building the compiler on systems that lack a native", 10)[0]]
CONTENTS_LINES += boxed_entry(586, "toolchain", "9", x=103)
CONTENTS_LINES += far_entry(560, "4 Concepts", "45", 12, right=300)
CONTENTS_LINES += dotted_entry(546, "Lettres et ligatures pour alphabets Europ\u00b4eens", "103")
CONTENTS_LINES += dotted_entry(535, "Symboles sp\u00b4eciaux", "104")
CONTENTS_LINES += dotted_entry(524, "Accents", "106")
CONTENTS_TRUTH = {
    "lines": [["1.1 Configure Options", ". . .", "13"], ["1.2 Caractères spéciaux", ". . .", "15"],
              ["1.6 Grands opérateurs", ". . .", "202"], ["1.8 Ponctuation", ". . .", "214"],
              ["3 Using the compiler", "7"], ["3.1 Standard options", ". . .", "7"],
              ["3.2 Paramètres généraux", ". . .", "8"], ["3.3 Memory models", ". . .", "9"],
              ["toolchain", ". . .", "9"], ["Concepts", "45"],
              ["alphabets Européens", "· 103"], ["Symboles spéciaux", "· 104"]],
    "apart": [["Configure Options", "Caractères spéciaux"], ["Install paths", "Paramètres"],
              ["Grands opérateurs", "Building on Linux"], ["Using the compiler", "Standard options"],
              ["Memory models", "Building the compiler"], ["toolchain", "Concepts"],
              ["alphabets Européens", "Symboles spéciaux"], ["Symboles spéciaux", "Accents"]],
}


# Drop capitals: a text line's size and pitch, and the capital's size that reaches from the
# third line's baseline to the first line's capital height (Helvetica's capitals: 0.718 em).
TEXT_SIZE = 10
PITCH = 12
CAP_HEIGHT = 0.718
X_HEIGHT = 0.523
BIG = round((2 * PITCH + CAP_HEIGHT * TEXT_SIZE) / CAP_HEIGHT, 1)
E_ACUTE, A_GRAVE, E_ACUTE_SMALL = 0xC9, 0xC0, 0xE9
INITIAL_CODES = {E_ACUTE: 0x00C9, A_GRAVE: 0x00C0, E_ACUTE_SMALL: 0x00E9}


def initial_paragraph(top, capital, beside, after, letter="E"):
    """A drop capital (`capital(baseline)`, the operators that draw it from the text object's
    start) on the third line's baseline, the three lines `beside` it and the line `after` it
    at the margin; `top` the first line's baseline, `letter` the capital's width."""
    base = top - 2 * PITCH
    x = 72 + points(letter, BIG) + 2
    lines = [f"BT /F1 {BIG} Tf {capital(base)} ET"]
    lines += [f"BT /F1 {TEXT_SIZE} Tf {x:.2f} {top - k * PITCH} Td ({text}) Tj ET"
              for k, text in enumerate(beside)]
    lines.append(f"BT /F1 {TEXT_SIZE} Tf 72 {base - PITCH} Td ({after}) Tj ET")
    return lines


def drawn_acute_capital(base):
    """TeX's \\'E at the capital's size: the acute raised by the capital's height over the
    x-height and centred on the E, then the pen back to draw the E."""
    shift = (width("E") - width("\u00b4")) * BIG / 1000 / 2
    rise = (CAP_HEIGHT - X_HEIGHT) * BIG
    return (f"72 {base} Td {shift:.2f} {rise:.2f} Td <{ACUTE:02X}> Tj "
            f"{-shift:.2f} {-rise:.2f} Td (E) Tj")


INITIAL_LINES = (
    initial_paragraph(760, lambda base: f"72 {base} Td <{E_ACUTE:02X}> Tj",
                      ["t\351 was long and hot, and the words",
                       "beside the big letter run on over", "three lines of the column as they"],
                      "do in a book, until the paragraph ends.")
    + initial_paragraph(700, drawn_acute_capital,
                        ["cole was the word it opened, and", "its accent is a glyph of its own",
                         "drawn over the big capital letter"],
                        "as a typesetter of formulas draws it.")
    + initial_paragraph(640, lambda base: f"72 {base} Td <{A_GRAVE:02X}> Tj",
                        [" la fin, the big letter stands as", "a word of its own, and a blank is",
                         "drawn before the words beside it"],
                        "so that they stay apart from it.", letter="A")
)
INITIAL_TRUTH = {
    "words": ["\u00c9t\u00e9", "\u00c9cole", "\u00c0", "la", "opened", "stands"],
    "absent": [" \u00c9 ", " t\u00e9 ", " E ", " cole ", " Ecole ", " \u00b4 ", " \u00b4E",
               " \u00c0la "],
}


def staircase(x, y, labels, dx, dy):
    """The labels in one text object, each `dx` right and `dy` up from the one before."""
    moves = f" {dx} {dy} Td ".join(f"({label}) Tj" for label in labels)
    return f"BT /F1 9 Tf {x} {y} Td {moves} ET"


AXIS_LINES = [
    "BT /F1 12 Tf 72 760 Td (Labels of a plot's axes:) Tj ET",
    staircase(300, 700, ["0.2", "0.4", "0.6", "0.8"], 8.1, 4.75),
    staircase(200, 700, ["-0.2", "-0.4", "-0.6", "-0.8"], -8.1, -4.75),
    "BT /F1 9 Tf 72 600 Td (Along one line: 1.5 2.5 3.5) Tj ET",
]
AXIS_TRUTH = {
    "words": ["0.2", "0.4", "0.6", "0.8", "-0.2", "-0.4", "-0.6", "-0.8", "1.5", "2.5", "3.5"],
    "absent": ["0.20.4", "0.40.6", "0.60.8", "0.80.6", "0.60.4", "0.40.2", "-0.2-0.4",
               "-0.4-0.2", "0.4-0.2", "0.6-0.4"],
}


def to_unicode(codes=None):
    codes = {**TO_UNICODE, **(codes or {})}
    ranges = "<20> <7E> <0020>"
    singles = "\n".join(f"<{code:02X}> <{char:04X}>" for code, char in sorted(codes.items()))
    cmap = ("/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
            "/CMapName /Words def /CMapType 2 def\n"
            "1 begincodespacerange <00> <FF> endcodespacerange\n"
            f"1 beginbfrange {ranges} endbfrange\n"
            f"{len(codes)} beginbfchar\n{singles}\nendbfchar\n"
            "endcmap CMapName currentdict /CMap defineresource pop end end\n").encode()
    return b"<< /Length %d >>\nstream\n" % len(cmap) + cmap + b"\nendstream"


def make_pdf(folder, name, lines, truth, codes=None):
    content = ("\n".join(lines) + "\n").encode("latin-1")
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents 4 0 R "
        b"/Resources << /Font << /F1 5 0 R /F2 7 0 R >> >> >>",
        b"<< /Length %d >>\nstream\n" % len(content) + content + b"endstream",
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding " + ENCODING +
        b" /ToUnicode 6 0 R >>",
        to_unicode(codes),
        b"<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>",
    ]
    with open(os.path.join(folder, name), "wb") as out:
        out.write(pdf_bytes(objects))
    with open(os.path.join(folder, os.path.splitext(name)[0] + ".truth.json"), "w",
              encoding="utf-8") as out:
        json.dump(truth, out, indent=1, ensure_ascii=False)
        out.write("\n")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else HERE
    make_pdf(folder, "run_pieces.pdf", RUN_LINES, RUN_TRUTH)
    make_pdf(folder, "cell_edge.pdf", CELL_LINES, CELL_TRUTH)
    make_pdf(folder, "ogoneks.pdf", OGONEK_LINES, OGONEK_TRUTH)
    make_pdf(folder, "accent_paragraph.pdf", PARAGRAPH_LINES, PARAGRAPH_TRUTH)
    make_pdf(folder, "contents_lines.pdf", CONTENTS_LINES, CONTENTS_TRUTH)
    make_pdf(folder, "axis_labels.pdf", AXIS_LINES, AXIS_TRUTH)
    make_pdf(folder, "initials.pdf", INITIAL_LINES, INITIAL_TRUTH, INITIAL_CODES)


if __name__ == "__main__":
    main()
