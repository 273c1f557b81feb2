#!/usr/bin/python3
"""Maps every cell of a spreadsheet output back to the words of its PDF and counts what stands
where the PDF does not put it.

usage: check_sheet_cells.py [--pgconvert PATH] [--method 1|2] [--format csv|xlsx]
                            [--pages N] [--clean] [--clean-splits] PDF...

Each PDF is converted by pgconvert (the given table method) to CSV, or to XLSX whose sheets
LibreOffice exports to CSV as it shows them. Counts the non-empty cells (cells); every one is found among the page's
words (PyMuPDF word boxes): a cell's words, in order, are words of the page not taken by an
earlier cell, the nearest to the row's other cells; a number may be found by its value. Then:
- rows: rows with two or more cells found on one line of the page;
- out of order: such rows whose cells do not stand left to right on the page;
- other column: cells that miss their column's core (the middle half of its cells' left and
  right edges) but overlap another column's core;
- numbers: cells whose number is the page's by value but not by text ("58.2" for "58.20");
- lost: cells whose text is not found on the page;
- split: neighbouring cells of a row that hold consecutive words of one line of the page, apart
  by no more than a word space (0.4 em, one letter in a monospaced font): a phrase cut, unless
  two other rows of the sheet hold other texts in both columns lining up with the two cells
  by an edge (columns set a word space apart; never in a monospaced font), or the pair is a
  listing's line number and its monospaced code, other numbers of two rows lined up with it;
  slanted words only when PyMuPDF reads them as one line (a chart's turned labels side by side
  are no phrase);
- torn: cells holding part of a word of the page, and neighbouring cells that hold the digit
  groups of one number ("15" and "455" of "15 455", less than 0.6 em apart).
Prints a line per document and the totals; with --clean exits 1 when any count but cells, rows,
split and torn is above 0 (the fixtures' check), with --clean-splits also when split or torn
is.
"""

import argparse
import csv
import glob
import os
import re
import subprocess
import sys
import tempfile

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from office_profile import office_profile  # noqa: E402

NUMBER = re.compile(r"^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)$")
COUNTS = ("cells", "rows", "out_of_order", "other_column", "numbers", "lost", "split", "torn")
# PyMuPDF's word boxes are about this many ems high (ascender to descender).
BOX_EMS = 1.15
WORD_SPACE_EMS = 0.4
DIGIT_GROUP_EMS = 0.6
GROUP = re.compile(r"^[0-9]{3}(?![0-9])")
# Edges of cells of one column line up to this many points.
EDGE = 0.5


def number_of(text):
    return float(text) if NUMBER.match(text) else None


def convert(pgconvert, pdf, folder, method, fmt, pages):
    """The output's sheets as (page index, rows), the page named by the sheet's name."""
    args = [pgconvert, "--format", fmt, "--table-method", str(method)]
    if pages:
        args += ["--pages", f"1-{min(pages, fitz.open(pdf).page_count)}"]
    run = subprocess.run(args + [pdf, folder], capture_output=True, text=True, timeout=1800)
    if run.returncode != 0:
        raise RuntimeError(f"pgconvert failed on {pdf}: {run.stderr.strip()[:300]}")
    if fmt == "csv":
        files = glob.glob(os.path.join(folder, "*", "*.csv"))
        return [(page_index(os.path.basename(p)), read_csv(p, "gb18030")) for p in files]
    book = glob.glob(os.path.join(folder, "*.xlsx"))[0]
    export = os.path.join(folder, "shown")
    # Every sheet, cells as shown.
    filt = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1"
    subprocess.run(["soffice", office_profile(os.path.join(folder, "profile")), "--headless",
                    "--convert-to", filt, "--outdir", export, book],
                   capture_output=True, timeout=1800)
    files = glob.glob(os.path.join(export, "*.csv"))
    return [(page_index(p.rsplit("-", 1)[-1]), read_csv(p, "utf-8")) for p in files]


def page_index(name):
    """Page1.csv, Page1 or Sheet1 name the first page."""
    digits = re.sub(r"\D", "", name)
    return int(digits) - 1 if digits else 0


def read_csv(path, encoding):
    with open(path, "rb") as f:
        text = f.read().decode(encoding, errors="replace").lstrip("\ufeff")
    return [[" ".join(cell.split()) for cell in row] for row in csv.reader(text.splitlines())]


def page_parts(page):
    """A fitz page's words in reading order (lines top to bottom, each left to right) and the
    boxes of its spans set in a monospaced font: all a Page needs, kept apart so that one PDF's
    pages are read once however many sheets are checked against them. A word is (x0, y0, x1,
    y1, text, slant): slant names PyMuPDF's line of a word set slanted (a chart's turned axis
    label), None for one set level."""
    # PyMuPDF's boxes stand in the unturned page: a page turned by /Rotate is read as shown.
    turn = page.rotation_matrix
    # The same reading as the words', so that block and line numbers agree.
    blocks = page.get_text("dict", flags=fitz.TEXTFLAGS_WORDS)["blocks"]
    origin = fitz.Point(0, 0) * turn
    slanted = set()
    for block in blocks:
        for n, line in enumerate(block.get("lines", [])):
            direction = fitz.Point(line["dir"]) * turn - origin
            if abs(direction.y) > 0.02:
                slanted.add((block["number"], n))
    words = sorted((tuple(fitz.Rect(w[:4]) * turn) + (w[4], (w[5], w[6]) if (w[5], w[6]) in
                                                      slanted else None)
                    for w in page.get_text("words")),
                   key=lambda w: (w[1] + w[3]) / 2)
    lines = []
    for word in words:
        middle = (word[1] + word[3]) / 2
        if lines and abs(middle - lines[-1][0]) < 0.4 * (word[3] - word[1]):
            lines[-1][1].append(word)
        else:
            lines.append((middle, [word]))
    ordered = [w for _, line in lines for w in sorted(line, key=lambda w: w[0])]
    monospaced = [tuple(fitz.Rect(span["bbox"]) * turn)
                  for block in blocks
                  for line in block.get("lines", []) for span in line["spans"]
                  if span["flags"] & 8]
    return ordered, monospaced


class Page:
    def __init__(self, page=None, parts=None):
        """From a fitz page, or from its page_parts."""
        # Lines of the page top to bottom, each left to right: the reading a cell's text keeps.
        self.words, self.monospaced = parts if parts is not None else page_parts(page)
        self.used = set()
        # Where each text and each number stands: a cell's first word is one of its prefixes
        # (or its number by value), so no search walks every word of a long page.
        self.by_text, self.by_value = {}, {}
        for i, word in enumerate(self.words):
            self.by_text.setdefault(word[4], []).append(i)
            value = number_of(word[4])
            if value is not None:
                self.by_value.setdefault(value, []).append(i)

    def is_monospaced(self, word):
        middle = ((word[0] + word[2]) / 2, (word[1] + word[3]) / 2)
        return any(b[0] <= middle[0] <= b[2] and b[1] <= middle[1] <= b[3]
                   for b in self.monospaced)

    def word_space(self, word):
        """The widest gap that is still a word space after the word."""
        em = (word[3] - word[1]) / BOX_EMS
        if self.is_monospaced(word):
            return 1.05 * (word[2] - word[0]) / max(1, len(word[4]))
        return WORD_SPACE_EMS * em

    def find(self, tokens, near_y):
        """The indices of the page's free words reading `tokens` (numbers also by value),
        nearest to near_y, and whether a number matched only by value."""
        text = "".join(tokens)
        starts = set()
        for n in range(1, len(text) + 1):
            starts.update(self.by_text.get(text[:n], ()))
        if len(tokens) == 1 and number_of(text) is not None:
            starts.update(self.by_value.get(number_of(text), ()))
        # The nearest start that reads the tokens (the first on the page among equals).
        def distance(start):
            top = self.words[start][1]
            return abs(top - near_y) if near_y is not None else top

        for start in sorted(starts - self.used, key=lambda k: (distance(k), k)):
            match = self.match_from(start, tokens)
            if match is not None:
                return match
        return None, False

    def match_from(self, start, tokens):
        """Tokens read from word `start` on: whole words, or a token made of several
        neighbouring words (text glued where the page parts it) or a word holding several
        tokens."""
        text = "".join(tokens)
        indices = []
        got = 0  # how much of the text the words read so far
        k = start
        while got < len(text) and k < len(self.words):
            if k in self.used:
                return None
            word = self.words[k][4]
            if indices and abs(self.words[k][1] - self.words[indices[0]][1]) > 30:
                return None
            if not text.startswith(word, got):
                value = number_of(word)
                if (len(tokens) == 1 and not indices and value is not None
                        and number_of(text) == value):
                    return [k], True
                return None
            got += len(word)
            indices.append(k)
            k += 1
        return (indices, False) if got == len(text) else None


def box_of(page, indices):
    words = [page.words[i] for i in indices]
    # The first line of the cell: its first word's.
    top = words[0][1]
    line = [w for w in words if abs(w[1] - top) < 2]
    return (min(w[0] for w in line), top, max(w[2] for w in line), max(w[3] for w in line))


def is_part_of_a_word(page, cell):
    """Whether the cell's text is a proper part of one free word of the page."""
    text = cell.replace(" ", "")
    return any(text in w[4] and text != w[4]
               for k, w in enumerate(page.words) if k not in page.used)


def lines_up(box, others):
    """Whether one of the boxes shares the box's left or right edge."""
    return any(abs(o[0] - box[0]) <= EDGE or abs(o[2] - box[2]) <= EDGE for o in others)


def columns_between(first, second, columns):
    """Whether other rows show a column boundary between two cells (row, column, box, text)
    of a row: at least two rows hold cells in both columns that line up with each side by an
    edge and read otherwise than the pair (the same words repeated row after row line up
    without being columns)."""
    rows = 0
    for r, by_column in columns.items():
        if r == first[0] or first[1] not in by_column or second[1] not in by_column:
            continue
        left, right = by_column[first[1]], by_column[second[1]]
        if (left[1] != first[3] and right[1] != second[3] and lines_up(first[2], [left[0]])
                and lines_up(second[2], [right[0]])):
            rows += 1
    return rows >= 2


LINE_NUMBER = re.compile(r"^[0-9]+[.:]?$")


def numbers_beside_a_listing(page, first, second, columns):
    """Whether the pair of cells (row, column, box, text) is a listing's line number and its
    code: a number alone, not monospaced, before monospaced code, that two other rows' numbers
    in its column line up with by an edge (the code indents as it likes)."""
    last = page.words[first[4][-1]]
    if (not LINE_NUMBER.match(first[3]) or page.is_monospaced(last)
            or not page.is_monospaced(page.words[second[4][0]])):
        return False
    rows = 0
    for r, by_column in columns.items():
        if r == first[0] or first[1] not in by_column:
            continue
        box, text = by_column[first[1]]
        if LINE_NUMBER.match(text) and text != first[3] and lines_up(first[2], [box]):
            rows += 1
    return rows >= 2


def shown_as_columns(page, first, second, columns):
    """Whether other rows show the pair of cells (row, column, box, text, word indices) as two
    columns (see columns_between; never in a monospaced font, whose letters line up on every
    row), or as a listing's line number and its code (see numbers_beside_a_listing)."""
    if not page.is_monospaced(page.words[first[4][-1]]) and columns_between(first, second,
                                                                           columns):
        return True
    return numbers_beside_a_listing(page, first, second, columns)


def one_line_of_text(a, b):
    """Whether two neighbouring words of the page may be words of one phrase: slanted words
    only when PyMuPDF reads them as one line (the boxes of labels turned each on its own stand
    a word space apart)."""
    return a[5] == b[5]


def count_parted(page, cells, counts, columns=None, row=None):
    """Neighbouring cells of one row (by column) that part a phrase or a number of the page;
    a phrase's words that other rows of the sheet show as two columns (see shown_as_columns)
    are no split."""
    cells = sorted(cells)
    for (c1, first), (c2, second) in zip(cells, cells[1:]):
        last, next_ = page.words[first[-1]], page.words[second[0]]
        if (second[0] != first[-1] + 1 or abs(next_[1] - last[1]) > 2
                or not one_line_of_text(last, next_)):
            continue
        em = (last[3] - last[1]) / BOX_EMS
        gap = next_[0] - last[2]
        trailing = re.search(r"[0-9]+$", last[4])
        if (trailing and len(trailing.group()) <= 3 and GROUP.match(next_[4])
                and gap < DIGIT_GROUP_EMS * em):
            counts["torn"] += 1
        elif gap < page.word_space(last):
            if columns is not None and shown_as_columns(
                    page, (row, c1, box_of(page, first), text_of(page, first), first),
                    (row, c2, box_of(page, second), text_of(page, second), second), columns):
                continue
            counts["split"] += 1


def text_of(page, indices):
    return " ".join(page.words[i][4] for i in indices)


def check_sheet(rows, page, counts, items=None):
    """Counts what stands out of place; `items` (a dict of lists), when given, also gets each
    finding's text by its count's name and under "found" every found cell as (row, column,
    word indices)."""
    items = {} if items is None else items
    found = []  # (row, column, box)
    parts = {}  # row: [(column, word indices)]
    near = None
    for r, row in enumerate(rows):
        row_near = None
        for c, cell in enumerate(row):
            if not cell:
                continue
            counts["cells"] += 1
            indices, by_value = page.find(cell.split(), row_near if row_near is not None
                                          else near)
            if indices is None:
                kind = "torn" if is_part_of_a_word(page, cell) else "lost"
                counts[kind] += 1
                items.setdefault(kind, []).append(cell)
                continue
            page.used.update(indices)
            parts.setdefault(r, []).append((c, indices))
            counts["numbers"] += 1 if by_value else 0
            if by_value:
                items.setdefault("numbers", []).append(cell)
            items.setdefault("found", []).append((r, c, indices))
            box = box_of(page, indices)
            row_near = box[1] if row_near is None else row_near
            found.append((r, c, box))
        if row_near is not None:
            near = row_near
    # Each row's found cells by column: (box, text).
    columns = {}
    for r, cells in parts.items():
        columns[r] = {c: (box_of(page, indices), text_of(page, indices)) for c, indices in cells}
    for r, cells in parts.items():
        count_parted(page, cells, counts, columns, r)
    by_row = {}
    for r, c, box in found:
        by_row.setdefault(r, []).append((c, box))
    for r, cells in by_row.items():
        # The cells on the line of the row's first cell.
        line = [(c, b) for c, b in cells if abs(b[1] - cells[0][1][1]) < 2]
        if len(line) < 2:
            continue
        counts["rows"] += 1
        if any(b[0] >= nb[2] for (_, b), (_, nb) in zip(line, line[1:])):
            counts["out_of_order"] += 1
            items.setdefault("out_of_order", []).append(" | ".join(rows[r][c] for c, _ in line))
    # Tables stacked in one sheet stand apart by an empty row: each has its own columns.
    block_of, block = {}, 0
    for r, row in enumerate(rows):
        block += 0 if any(row) else 1
        block_of[r] = block
    for b in set(block_of.values()):
        check_columns([cell for cell in found if block_of[cell[0]] == b], counts, rows, items)


def check_columns(found, counts, rows=None, items=None):
    cores = {}
    for c in {c for _, c, _ in found}:
        boxes = [b for _, cc, b in found if cc == c]
        if len(boxes) < 2:
            continue
        lefts = sorted(b[0] for b in boxes)
        rights = sorted(b[2] for b in boxes)
        cores[c] = (lefts[(len(lefts) - 1) // 2], rights[(len(rights) - 1) // 2])

    def overlaps(box, core):
        return min(box[2], core[1]) - max(box[0], core[0]) > 0

    for r, c, box in found:
        if c in cores and not overlaps(box, cores[c]) and any(
                overlaps(box, core) for other, core in cores.items() if other != c):
            counts["other_column"] += 1
            if items is not None:
                items.setdefault("other_column", []).append(rows[r][c])


def check_document(args, pdf):
    counts = dict.fromkeys(COUNTS, 0)
    with tempfile.TemporaryDirectory() as folder:
        sheets = convert(args.pgconvert, pdf, folder, args.method, args.format, args.pages)
    document = fitz.open(pdf)
    for number, rows in sorted(sheets):
        if 0 <= number < document.page_count:
            before = dict(counts)
            check_sheet(rows, Page(document[number]), counts)
            if args.verbose:
                print(f"  page {number + 1}:",
                      " ".join(f"{k}={counts[k] - before[k]}" for k in COUNTS))
    return counts


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pgconvert", default="pgconvert")
    parser.add_argument("--method", type=int, default=2)
    parser.add_argument("--format", default="csv", choices=("csv", "xlsx"))
    parser.add_argument("--pages", type=int, default=0)
    parser.add_argument("--clean", action="store_true")
    parser.add_argument("--clean-splits", action="store_true")
    parser.add_argument("--verbose", action="store_true", help="name each page's counts")
    parser.add_argument("pdfs", nargs="+")
    args = parser.parse_args()
    totals = dict.fromkeys(COUNTS, 0)
    for pdf in args.pdfs:
        try:
            counts = check_document(args, pdf)
        except (RuntimeError, subprocess.TimeoutExpired) as error:
            print(os.path.basename(pdf), "not checked:", error)
            continue
        print(os.path.basename(pdf), " ".join(f"{k}={v}" for k, v in counts.items()))
        for k in COUNTS:
            totals[k] += counts[k]
    print("total", " ".join(f"{k}={v}" for k, v in totals.items()))
    if args.clean and any(totals[k] for k in COUNTS if k not in ("cells", "rows", "split", "torn")):
        return 1
    if args.clean_splits and (totals["split"] or totals["torn"]):
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
