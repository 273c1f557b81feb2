"""Measures of the sheets (CSV and XLSX): every cell is mapped back to the page's words by the
sheet checker, then, in both directions, what the sheet splits that the PDF keeps together and
what it glues that the PDF keeps apart."""

import collections
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "tools"))
from check_sheet_cells import (  # noqa: E402
    COUNTS, box_of, check_sheet, one_line_of_text, shown_as_columns, text_of)
from pdf_truth import PdfPages, sheet_text  # noqa: E402

# Gaps between two words of one line, in shares of the word box's height: an ordinary word
# space is at most WORD_SPACE (a space is about a quarter of an em, the box about 1.2 em); a
# gap of COLUMN_GAP or more parts two columns.
WORD_SPACE = 0.45
COLUMN_GAP = 1.2
GROUP = re.compile(r"^\d{3}(?:[.,]\d+)?$")
ENDS_IN_DIGITS = re.compile(r"\d$")
KINDS = ("out_of_order", "other_column", "numbers", "lost", "phrase_split", "torn_number",
         "torn_word", "columns_glued")


def _gap(a, b):
    return b[0] - a[2]


def _same_line(a, b):
    return abs(a[1] - b[1]) < 2 and abs(a[3] - b[3]) < 2


def pairs_measures(rows, page, found, findings, number):
    cell_words = {(r, c): indices for r, c, indices in found}
    words = page.words
    page_words = {w[4] for w in words}
    for (r, c), indices in cell_words.items():
        for i, j in zip(indices, indices[1:]):
            a, b = words[i], words[j]
            if _same_line(a, b) and _gap(a, b) >= COLUMN_GAP * (a[3] - a[1]):
                findings["columns_glued"][f"p{number}: [{rows[r][c][:50]}]"] += 1
    # Each row's found cells by column, (box, text): a pair that other rows show as two
    # columns is no phrase split (see check_sheet_cells.shown_as_columns).
    columns = collections.defaultdict(dict)
    for (r, c), indices in cell_words.items():
        columns[r][c] = (box_of(page, indices), text_of(page, indices))
    for r, row in enumerate(rows):
        filled = [(c, cell) for c, cell in enumerate(row) if cell]
        for (c, left), (d, right) in zip(filled, filled[1:]):
            a, b = cell_words.get((r, c)), cell_words.get((r, d))
            head = left.split()[-1] + right.split()[0]
            where = f"p{number}: [{left[-30:]}] [{right[:30]}]"
            if a and b and b[0] == a[-1] + 1:
                wa, wb = words[a[-1]], words[b[0]]
                if (_same_line(wa, wb) and one_line_of_text(wa, wb)
                        and _gap(wa, wb) <= WORD_SPACE * (wa[3] - wa[1])):
                    torn = ENDS_IN_DIGITS.search(left) and GROUP.match(right.split()[0])
                    if not torn and shown_as_columns(
                            page, (r, c) + columns[r][c] + (a,), (r, d) + columns[r][d] + (b,),
                            columns):
                        continue
                    findings["torn_number" if torn else "phrase_split"][where] += 1
            elif (a is None or b is None) and head in page_words and not (
                    left.split()[-1] in page_words and right.split()[0] in page_words):
                findings["torn_word"][where] += 1


def sheet_measures(prefix, sheets, pages):
    """`pages`: the PDF's PdfPages (or PdfTruth), or its path."""
    pages = PdfPages(pages) if isinstance(pages, str) else pages
    findings = {k: collections.Counter() for k in KINDS}
    for number, rows in sheets:
        if not 0 <= number < pages.page_count:
            continue
        page = pages.sheet_page(number)
        # Read alike on both sides (see PdfPages.sheet_page): a build that writes "Caract`eres"
        # and one that writes "Caractères" both keep the word, and so do "• Item" and "· Item".
        rows = [[sheet_text(cell) for cell in row] for row in rows]
        items = {}
        check_sheet(rows, page, dict.fromkeys(COUNTS, 0), items)
        for kind in ("out_of_order", "other_column", "numbers", "lost"):
            for text in items.get(kind, []):
                findings[kind][f"p{number + 1}: [{text[:50]}]"] += 1
        pairs_measures(rows, page, items.get("found", []), findings, number + 1)
    return {f"{prefix}.{k}": v for k, v in findings.items()}
