#!/usr/bin/python3
"""Makes the statistics-table fixtures of the structure-mode spreadsheet: tables whose narrow
gaps line up from row to row without parting columns, each with a truth file as
make_column_fixtures.py writes them ("rows": the texts of each printed row, left to right;
"columns": groups of cells, by row and place in the row, that stand in one column).

- grouped_left.pdf, grouped_right.pdf, grouped_centre.pdf: amounts whose digits are grouped
  by a gap of 0.5, 1.4 or 2.8 pt (each group set by itself) or by a no-break space, left-,
  right- or centre-aligned in their column (Helvetica 10 pt).
- four_groups.pdf: a health table of four groups of "no.", "Rate" and "(95% CI)" under group
  names centred over them (Helvetica 8 pt).
- tight_groups.pdf: the same groups set close, as a health table of right-aligned counts after
  left-aligned intervals is: on some rows a count starts within a word space of the interval
  before it; heads of two lines and a note row.
- census_ages.pdf: age groups "Under 1 year", "10 to 14 years", ... whose words line up row
  after row, amounts with thousands commas, and a note line under the table.
- code_listing.pdf: Courier 9 pt lines of code on a grid of letters, one blank between words.
- contents.pdf: a table of contents whose titles repeat their pattern and whose page numbers
  stand right-aligned.
- dotted_contents.pdf: a table of contents with section numbers, leader dots set on one grid
  and right-aligned page numbers: titles of one width end together and their dots stand where
  the words of a longer title do; titles that open with one word ("The article ...", one with
  a stretched blank after it). Each entry is a number, a title with its dots, a page number.
- clipped_cells.fods/.pdf: a sheet printed by LibreOffice Calc whose item texts are longer
  than their column and cut at the Qty column's edge.
- turned_census.pdf, turned_listing.pdf: census_ages and code_listing drawn turned a quarter on
  a landscape page that /Rotate turns upright again (as a page printed two-up is); the same
  truth.
- two_up.pdf, two_up_90.pdf, two_up_270.pdf: two pages of a listing with line numbers side by
  side on a landscape sheet, upright, and drawn turned on portrait paper that /Rotate 90 or 270
  turns upright again (a listing printed two-up); one truth.

Run from anywhere; writes the files next to itself. soffice must be installed.
"""

import json
import os
import re
import sys
from xml.sax.saxutils import escape

import fitz

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "lib"))
sys.path.insert(0, os.path.join(HERE, "..", "sheets"))
import office_print  # noqa: E402
import pdf_file  # noqa: E402
import make_sheet_fixtures as sheets  # noqa: E402

FONTS = {"helv": "Helvetica", "cour": "Courier"}


def width(text, size, font="helv"):
    # PyMuPDF measures the en dash as narrow as a full stop; Helvetica draws it as wide as a
    # digit.
    return fitz.get_text_length(text.replace("\u2013", "0"), font, size)


def pdf_escape(text):
    return text.replace("\\", "\\\\").replace("(", "\\(").replace(")", "\\)")


def placed_pdf(path, pieces, page=(612, 792)):
    """A one-page PDF (Letter unless told) of text pieces (x, top, text, size, font) at exact
    places."""
    names = list(FONTS)
    ops = []
    for x, top, text, size, font in pieces:
        ops.append(f"BT /F{names.index(font) + 1} {size} Tf 1 0 0 1 {x:.3f} "
                   f"{page[1] - top - size * 0.8:.3f} Tm ({pdf_escape(text)}) Tj ET")
    stream = "\n".join(ops).encode("cp1252")
    fonts = " ".join(f"/F{i + 1} {6 + i} 0 R" for i in range(len(names)))
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 %d %d] " % page +
        b"/Resources << /Font << " + fonts.encode() + b" >> >> /Contents 4 0 R >>",
        b"<< /Length %d >>\nstream\n" % len(stream) + stream + b"\nendstream",
        b"<< >>",
    ]
    objects += [f"<< /Type /Font /Subtype /Type1 /BaseFont /{FONTS[name]} "
                f"/Encoding /WinAnsiEncoding >>".encode() for name in names]
    with open(path, "wb") as out:
        out.write(pdf_file.pdf_bytes(objects))


def write_truth(name, rows, columns):
    with open(os.path.join(HERE, name + ".truth.json"), "w", encoding="utf-8") as out:
        json.dump({"rows": rows, "columns": columns}, out, indent=1, ensure_ascii=False)
        out.write("\n")


def column_groups(rows, places, first_row=0):
    """Groups of the cells at each place of the rows from first_row on that have it."""
    return [[[r, k] for r in range(first_row, len(rows)) if k < len(rows[r])] for k in places]


# ---------------------------------------------------------------------------------------
# Grouped thousands: two amount columns, the second's right edge 150 pt after the first's.

GROUPED = [("North", "15 455", "13 951"), ("South", "12 068", "1 649 692"),
           ("East", "987", "2 345"), ("West", "1 002", "100 000")]
GROUP_GAPS = (0.5, 1.4, 2.8)
NBSP = "\u00a0"


def grouped_pieces(x_of, top, text, gap, size=10):
    """The groups of an amount, each set by itself `gap` apart, or the amount in one piece
    with no-break spaces when gap is None; x_of(total width) gives its left edge."""
    groups = text.split(" ")
    if gap is None:
        joined = NBSP.join(groups)
        return [(x_of(width(joined, size)), top, joined, size, "helv")]
    total = sum(width(g, size) for g in groups) + gap * (len(groups) - 1)
    x = x_of(total)
    pieces = []
    for group in groups:
        pieces.append((x, top, group, size, "helv"))
        x += width(group, size) + gap
    return pieces


def grouped_fixture(alignment):
    columns = ((200, 280), (330, 410))  # left and right edge of each amount column

    def placer(left, right):
        if alignment == "left":
            return lambda w: left
        if alignment == "right":
            return lambda w: right - w
        return lambda w: (left + right - w) / 2

    pieces = [(72, 80, "Population by region", 10, "helv")]
    rows = [["Population by region"], ["Region", "2019", "2020"]]
    top = 100
    pieces.append((72, top, "Region", 10, "helv"))
    for (left, right), year in zip(columns, ("2019", "2020")):
        pieces.append((placer(left, right)(width(year, 10)), top, year, 10, "helv"))
    for gap in GROUP_GAPS + (None,):
        for label, first, second in GROUPED:
            top += 14
            pieces.append((72, top, label, 10, "helv"))
            for (left, right), amount in zip(columns, (first, second)):
                pieces += grouped_pieces(placer(left, right), top, amount, gap)
            rows.append([label, first, second])
    name = f"grouped_{alignment}"
    placed_pdf(os.path.join(HERE, name + ".pdf"), pieces)
    write_truth(name, rows, column_groups(rows, range(3), 1))


# ---------------------------------------------------------------------------------------
# Four groups of three columns.

FOUR_GROUPS = ["All ages", "Under 45", "45 to 64", "65 and over"]
FOUR_ROWS = [
    ("Heart disease", [("17,707", "12.3", "(11.9-12.7)"), ("1,204", "3.1", "(2.9-3.3)"),
                       ("5,876", "18.4", "(17.9-18.9)"), ("10,627", "95.2", "(93.4-97.0)")]),
    ("Cancer", [("15,112", "10.5", "(10.3-10.7)"), ("987", "2.5", "(2.3-2.7)"),
                ("6,003", "18.8", "(18.3-19.3)"), ("8,122", "72.8", "(71.2-74.4)")]),
    ("Stroke", [("4,355", "3.0", "(2.9-3.1)"), ("210", "0.5", "(0.4-0.6)"),
                ("1,002", "3.1", "(2.9-3.3)"), ("3,143", "28.2", "(27.2-29.2)")]),
    ("Diabetes", [("3,021", "2.1", "(2.0-2.2)"), ("301", "0.8", "(0.7-0.9)"),
                  ("1,250", "3.9", "(3.7-4.1)"), ("1,470", "13.2", "(12.5-13.9)")]),
    ("All causes", [("71,480", "49.6", "(49.2-50.0)"), ("6,890", "17.6", "(17.2-18.0)"),
                    ("20,014", "62.7", "(61.8-63.6)"), ("44,576", "399.6", "(395.9-403.3)")]),
]


def four_groups_fixture():
    size = 8
    starts = [150 + 110 * g for g in range(4)]
    pieces = [(72, 80, "Deaths and death rates by cause and age group", 9, "helv")]
    rows = [["Deaths and death rates by cause and age group"], list(FOUR_GROUPS)]
    for start, name in zip(starts, FOUR_GROUPS):
        pieces.append((start + 52 - width(name, size) / 2, 100, name, size, "helv"))
    header = ["Cause"]
    pieces.append((72, 112, "Cause", size, "helv"))
    for start in starts:
        for text, (x, align) in zip(("no.", "Rate", "(95% CI)"),
                                    ((start + 30, "right"), (start + 56, "right"),
                                     (start + 62, "left"))):
            pieces.append((x - width(text, size) if align == "right" else x, 112, text, size,
                           "helv"))
            header.append(text)
    rows.append(header)
    top = 112
    for label, groups in FOUR_ROWS:
        top += 11
        pieces.append((72, top, label, size, "helv"))
        row = [label]
        for start, (number, rate, interval) in zip(starts, groups):
            pieces.append((start + 30 - width(number, size), top, number, size, "helv"))
            pieces.append((start + 56 - width(rate, size), top, rate, size, "helv"))
            pieces.append((start + 62, top, interval, size, "helv"))
            row += [number, rate, interval]
        rows.append(row)
    placed_pdf(os.path.join(HERE, "four_groups.pdf"), pieces)
    write_truth("four_groups", rows, column_groups(rows, range(13), 2))


# A health table whose groups stand close: each group's right-aligned count starts, on its
# tightest row, within a word space of the group before's left-aligned interval; heads of two
# lines and a note row.

TIGHT_ROWS = [
    ("Heart disease", [("17,707", "12.3", "(12.1\u201314.3)"), ("1,204", "3.1", "(2.9\u20133.3)"),
                       ("5,876", "18.4", "(17.9\u201318.9)"), ("10,627", "95.2", "(93.4\u201397.0)")]),
    ("Cancer", [("987", "10.5", "(10.3\u201310.7)"), ("15,112", "2.5", "(2.3\u20132.7)"),
                ("603", "18.8", "(18.3\u201319.3)"), ("8,122", "72.8", "(71.2\u201374.4)")]),
    ("Stroke", [("4,355", "3.0", "(2.9\u20133.1)"), ("210", "0.5", "(0.4\u20130.6)"),
                ("11,002", "3.1", "(2.9\u20133.3)"), ("3,143", "28.2", "(27.2\u201329.2)")]),
    ("Diabetes", [("3,021", "2.1", "(2.0\u20132.2)"), ("301", "10.8", "(10.7\u201310.9)"),
                  ("1,250", "3.9", "(3.7\u20134.1)"), ("17,470", "13.2", "(12.5\u201313.9)")]),
    ("All causes", [("71,480", "49.6", "(49.2\u201350.0)"), ("6,890", "17.6", "(17.2\u201318.0)"),
                    ("20,014", "62.7", "(61.8\u201363.6)"), ("44,576", "399.6",
                                                            "(395.9\u2013403.3)")]),
]
TIGHT_HEADS = (("Total", "Adj.", "Conf."), ("no.", "Rate", "(95% CI)"))
# A group's rate column's right edge and its interval column's left edge, after its count's
# right edge.
TIGHT_RATE, TIGHT_INTERVAL = 26, 32
# The gap on the tightest row between group g's interval and group g + 1's count: under the
# 2.2 pt word space of 8 pt Helvetica, a little wider (the reader still sees a blank).
TIGHT_GAPS = (2.6, 2.3, 3.0)
TIGHT_NOTE = "NOTE: Rates are per 100,000 population; CI is the 95% confidence interval."


def tight_count_edges(size):
    """The right edge of each group's count column."""
    edges = [150.0]
    for g, gap in enumerate(TIGHT_GAPS):
        closest = max(width(groups[g][2], size) + width(groups[g + 1][0], size)
                      for _, groups in TIGHT_ROWS)
        edges.append(edges[-1] + TIGHT_INTERVAL + closest + gap)
    return edges


def tight_groups_fixture():
    size = 8
    edges = tight_count_edges(size)
    pieces = [(72, 80, "Deaths and age-adjusted death rates, by cause and age group", 9, "helv")]
    rows = [["Deaths and age-adjusted death rates, by cause and age group"], list(FOUR_GROUPS)]
    for edge, name in zip(edges, FOUR_GROUPS):
        pieces.append((edge + 16 - width(name, size) / 2, 100, name, size, "helv"))

    def group_pieces(edge, top, texts):
        number, rate, interval = texts
        return [(edge - width(number, size), top, number, size, "helv"),
                (edge + TIGHT_RATE - width(rate, size), top, rate, size, "helv"),
                (edge + TIGHT_INTERVAL, top, interval, size, "helv")]

    top = 100
    for k, heads in enumerate(TIGHT_HEADS):
        top += 10
        row = []
        if k == len(TIGHT_HEADS) - 1:
            pieces.append((72, top, "Cause", size, "helv"))
            row = ["Cause"]
        for edge in edges:
            pieces += group_pieces(edge, top, heads)
            row += list(heads)
        rows.append(row)
    for label, groups in TIGHT_ROWS:
        top += 11
        pieces.append((72, top, label, size, "helv"))
        row = [label]
        for edge, texts in zip(edges, groups):
            pieces += group_pieces(edge, top, texts)
            row += list(texts)
        rows.append(row)
    pieces.append((72, top + 16, TIGHT_NOTE, size, "helv"))
    rows.append([TIGHT_NOTE])
    placed_pdf(os.path.join(HERE, "tight_groups.pdf"), pieces)
    write_truth("tight_groups", rows, column_groups(rows[:-1], range(13), 3))


# ---------------------------------------------------------------------------------------
# Census age groups and a note line.

AGES = [("Under 1 year", "3,944,153", "3,783,052"), ("1 to 4 years", "16,302,347", "15,210,330"),
        ("5 to 9 years", "20,349,388", "20,035,611"), ("10 to 14 years", "20,677,194", "20,856,417"),
        ("15 to 19 years", "22,040,343", "21,522,541"), ("20 to 24 years", "21,585,999", "21,924,432"),
        ("25 to 29 years", "21,101,849", "22,850,191"), ("30 to 34 years", "19,962,099", "22,116,102"),
        ("35 to 39 years", "20,179,642", "21,476,014"), ("40 to 44 years", "20,890,964", "19,929,145"),
        ("45 years and over", "126,473,880", "138,047,523")]
CENSUS_NOTE = "Census Bureau projection: average annual growth rate of 0.1%"


def census_fixture():
    pieces = [(72, 80, "Table 2. Resident population by age", 10, "helv")]
    rows = [["Table 2. Resident population by age"], ["Age", "2010", "2020"]]
    pieces.append((72, 100, "Age", 10, "helv"))
    for right, year in ((300, "2010"), (400, "2020")):
        pieces.append((right - width(year, 10), 100, year, 10, "helv"))
    top = 100
    for label, first, second in AGES:
        top += 14
        pieces.append((72, top, label, 10, "helv"))
        for right, amount in ((300, first), (400, second)):
            pieces.append((right - width(amount, 10), top, amount, 10, "helv"))
        rows.append([label, first, second])
    pieces.append((72, top + 22, CENSUS_NOTE, 10, "helv"))
    rows.append([CENSUS_NOTE])
    placed_pdf(os.path.join(HERE, "census_ages.pdf"), pieces)
    write_truth("census_ages", rows, column_groups(rows[:-1], range(3), 1))


# ---------------------------------------------------------------------------------------
# A code listing and a table of contents.

LISTING = [
    "int sum = 0;",
    "int max = 0;",
    "int min = 9;",
    "for (i = 0; i < n; i++) {",
    "    sum = sum + a[i];",
    "    max = max + b[i];",
    "    min = min + c[i];",
    "}",
    "mean = sum / n;",
    "span = max - min;",
]

CONTENTS = [
    ("8.84 Debian 10.0 (2019-07-06)", "41"),
    ("8.85 Debian 10.1 (2019-09-07)", "43"),
    ("8.86 Debian 10.2 (2019-11-16)", "45"),
    ("8.87 Debian 10.3 (2020-02-08)", "47"),
    ("8.88 Debian 10.4 (2020-05-09)", "49"),
    ("8.89 FreedomBox 20.3 (2020-02-24)", "51"),
]


DOTTED = [
    ("7.1.1.1", "SHA256", "8"),
    ("7.1.1.2", "SHA224", "9"),
    ("7.1.1.3", "SHA512", "9"),
    ("7.1.1.4", "SHA384 and other variants of SHA512", "10"),
    ("7.1.1.5", "SHA3-224", "11"),
    ("7.1.1.6", "SHA3-256", "12"),
    ("7.1.2", "The article environment", "42"),
    ("7.1.3", "The editorial environment", "43"),
    ("7.1.4", "The  shortarticle environment", "44"),
]
# Leader dots every DOT_STEP points on a grid through the start of "variants".
DOT_STEP = 6.8


def dotted_title_pieces(x, top, title):
    """The title's words from x, each blank set 4.5 pt wide where the title doubles it; gives
    the pieces and the title's right edge."""
    pieces = []
    for word, blanks in re.findall(r"(\S+)( *)", title):
        pieces.append((x, top, word, 10, "helv"))
        x += width(word, 10) + (4.5 if len(blanks) > 1 else width(" ", 10))
    return pieces, pieces[-1][0] + width(pieces[-1][2], 10)


def dotted_contents_fixture():
    title_x = 110
    variants = title_x + width("SHA384 and other ", 10)
    pieces, rows = [], []
    for k, (number, title, page) in enumerate(DOTTED):
        top = 80 + 13 * k
        pieces.append((72, top, number, 10, "helv"))
        words, end = dotted_title_pieces(title_x, top, title)
        pieces += words
        dot = variants + DOT_STEP * ((end + 1.0 - variants) // DOT_STEP + 1)
        dots = 0
        while dot + width(".", 10) < 392 - width(page, 10):
            pieces.append((dot, top, ".", 10, "helv"))
            dot += DOT_STEP
            dots += 1
        pieces.append((400 - width(page, 10), top, page, 10, "helv"))
        rows.append([number, " ".join(title.split()) + " ." * dots, page])
    placed_pdf(os.path.join(HERE, "dotted_contents.pdf"), pieces)
    write_truth("dotted_contents", rows, column_groups(rows, range(3)))


def listing_fixture():
    pieces = []
    rows = []
    for k, line in enumerate(LISTING):
        indent = len(line) - len(line.lstrip())
        pieces.append((72 + width(" " * indent, 9, "cour"), 80 + 11 * k, line.strip(), 9,
                       "cour"))
        rows.append([line.strip()])
    placed_pdf(os.path.join(HERE, "code_listing.pdf"), pieces)
    write_truth("code_listing", rows, [])


def contents_fixture():
    pieces = [(72, 80, "Contents", 12, "helv")]
    rows = [["Contents"]]
    for k, (title, page) in enumerate(CONTENTS):
        top = 104 + 14 * k
        pieces.append((72, top, title, 10, "helv"))
        pieces.append((400 - width(page, 10), top, page, 10, "helv"))
        rows.append([title, page])
    placed_pdf(os.path.join(HERE, "contents.pdf"), pieces)
    write_truth("contents", rows, column_groups(rows, range(2), 1))


# ---------------------------------------------------------------------------------------
# A Calc printout whose item texts are cut at the next column's edge; numbers in the General
# format show as written here.

CLIPPED = [
    ["Item", "Qty", "Price", "Amount"],
    ["Spacer ring, red anodised aluminium", "12", "0.85", "10.2"],
    ["Wall plug", "1", "4.5", "4.5"],
    ["Hinge, brass, with countersunk screws", "4", "2.25", "9"],
    ["Hook", "30", "0.15", "4.5"],
]
CLIPPED_WIDTHS_CM = [2.6, 1.4, 1.8, 1.8]


def clipped_xml():
    styles = [f'<style:style style:name="cw{c}" style:family="table-column">'
              f'<style:table-column-properties style:column-width="{w}cm"/></style:style>'
              for c, w in enumerate(CLIPPED_WIDTHS_CM)]
    columns = "".join(f'<table:table-column table:style-name="cw{c}"/>'
                      for c in range(len(CLIPPED_WIDTHS_CM)))

    def cell(r, text):
        if r > 0 and text[0].isdigit():
            return (f'<table:table-cell office:value-type="float" office:value="{text}" '
                    f'calcext:value-type="float"><text:p>{text}</text:p></table:table-cell>')
        return (f'<table:table-cell office:value-type="string" calcext:value-type="string">'
                f"<text:p>{escape(text)}</text:p></table:table-cell>")

    body = "".join("<table:table-row>" + "".join(cell(r, t) for t in row) + "</table:table-row>"
                   for r, row in enumerate(CLIPPED))
    table = ('<table:table table:name="Parts" table:style-name="ta1">' + columns + body +
             "</table:table>")
    return sheets.spreadsheet_xml(
        'xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0"',
        "2cm", styles, table)


def clipped_truth(pdf):
    """The item texts as far as the page shows them: the words whose boxes start left of the
    Qty column (the cut word's visible part is kept)."""
    document = fitz.open(pdf)
    page = document[0]
    words = page.get_text("words")
    qty = min(w[0] for w in words if w[4] == "Qty")
    rows = []
    for row in CLIPPED:
        top = min(w[1] for w in words if w[4] == row[1] and w[0] >= qty - 1)
        shown = sorted((w for w in words if abs(w[1] - top) < 2 and w[0] < qty - 1),
                       key=lambda w: w[0])
        rows.append([" ".join(w[4] for w in shown)] + row[1:])
    return rows


def clipped_fixture():
    source = os.path.join(HERE, "clipped_cells.fods")
    with open(source, "w", encoding="utf-8") as out:
        out.write(clipped_xml())
    office_print.print_beside([source])
    rows = clipped_truth(os.path.join(HERE, "clipped_cells.pdf"))
    write_truth("clipped_cells", rows, column_groups(rows, range(4)))


def turned_fixture(name, source):
    """The source's page drawn turned on a landscape page whose /Rotate shows it upright."""
    upright = fitz.open(os.path.join(HERE, source + ".pdf"))
    turned = fitz.open()
    page = turned.new_page(width=upright[0].rect.height, height=upright[0].rect.width)
    page.show_pdf_page(page.rect, upright, 0, rotate=90)
    page.set_rotation(90)
    turned.save(os.path.join(HERE, name + ".pdf"), garbage=4, deflate=True, no_new_id=True)
    with open(os.path.join(HERE, source + ".truth.json"), encoding="utf-8") as f:
        truth = json.load(f)
    write_truth(name, truth["rows"], truth["columns"])


# Two pages of a listing printed side by side on a landscape sheet, as a listing printer lays
# them, each with its line numbers; the sheet drawn turned on portrait paper whose /Rotate (90
# or 270) shows it upright.

LISTING_RIGHT = [
    "static int count;",
    "static int total;",
    "static int spare;",
    "while (k < m) {",
    "    count = count + 1;",
    "    total = total + d[k];",
    "    spare = spare - 1;",
    "}",
    "rate = total / count;",
    "done = 1;",
]
TWO_UP_LEFTS = (36, 420)


def two_up_pieces():
    pieces = []
    rows = []
    for k, pair in enumerate(zip(LISTING, LISTING_RIGHT)):
        top = 60 + 11 * k
        row = []
        for left, (number, line) in zip(TWO_UP_LEFTS, ((k + 1, pair[0]), (k + 11, pair[1]))):
            indent = len(line) - len(line.lstrip())
            pieces.append((left, top, f"{number:>2}", 9, "cour"))
            pieces.append((left + 24 + width(" " * indent, 9, "cour"), top, line.strip(), 9,
                           "cour"))
            row += [f"{number}", line.strip()]
        rows.append(row)
    return pieces, rows


def two_up_fixture(rotation):
    pieces, rows = two_up_pieces()
    upright_path = os.path.join(HERE, "two_up.pdf")
    placed_pdf(upright_path, pieces, (792, 612))
    upright = fitz.open(upright_path)
    turned = fitz.open()
    page = turned.new_page(width=612, height=792)
    # show_pdf_page turns the sheet against the clock by its angle; /Rotate turns clockwise.
    page.show_pdf_page(page.rect, upright, 0, rotate=rotation)
    page.set_rotation(rotation)
    name = f"two_up_{rotation}"
    turned.save(os.path.join(HERE, name + ".pdf"), garbage=4, deflate=True, no_new_id=True)
    write_truth(name, rows, column_groups(rows, range(4)))
    write_truth("two_up", rows, column_groups(rows, range(4)))


def main():
    for alignment in ("left", "right", "centre"):
        grouped_fixture(alignment)
    four_groups_fixture()
    tight_groups_fixture()
    census_fixture()
    listing_fixture()
    contents_fixture()
    dotted_contents_fixture()
    clipped_fixture()
    turned_fixture("turned_census", "census_ages")
    turned_fixture("turned_listing", "code_listing")
    for rotation in (90, 270):
        two_up_fixture(rotation)


if __name__ == "__main__":
    main()
