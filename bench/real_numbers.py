#!/usr/bin/python3
"""How the numbers and words of our TXT and EPUB keep the PDF's text (PyMuPDF).

Usage: real_numbers.py [--list] SOURCE.pdf OUTPUT.txt|OUTPUT.epub [...]

Numbers: every run of digits (with inner "." or ",") of the PDF's text and of the output, as
multisets; "missing" counts those of the PDF the output lacks, "extra" those the output has and
the PDF lacks. Words: the same over blank-separated words (NFKC). Prints one line per output;
with --list also the words most often missing and extra.
"""

import collections
import html
import re
import sys
import unicodedata
import zipfile

import fitz

from placed_accents import page_text

NUMBER = re.compile(r"\d+(?:[.,]\d+)*")


def pdf_text(path):
    with fitz.open(path) as doc:
        return "\n".join(page_text(page) for page in doc)


def epub_text(path):
    parts = []
    with zipfile.ZipFile(path) as book:
        for name in sorted(book.namelist()):
            if name.endswith((".xhtml", ".html")) and "nav" not in name.lower():
                body = book.read(name).decode("utf-8")
                body = re.sub(r"<(/?)(p|div|h\d|li|br|tr|td)\b[^>]*>", "\n", body)
                parts.append(html.unescape(re.sub(r"<[^>]+>", "", body)))
    return "\n".join(parts)


def output_text(path):
    if path.endswith(".epub"):
        return epub_text(path)
    with open(path, encoding="utf-8-sig") as f:
        return f.read()


# TeX draws an accent as a glyph of its own over or under its letter; PyMuPDF gives it as a
# spacing mark beside the letter ("Malgr´e", "wzgl˛edem", "boˆıte"). The
# reader sees one letter.
SPACING_ACCENTS = {
    "´": "́", "`": "̀", "ˆ": "̂", "˜": "̃", "¨": "̈",
    "¯": "̄", "˘": "̆", "˙": "̇", "˚": "̊",
    "˝": "̋", "ˇ": "̌", "¸": "̧", "˛": "̨",
}
DOTLESS = {"ı": "i", "ȷ": "j"}
ACCENT_BEFORE_LETTER = re.compile("([" + "".join(SPACING_ACCENTS) + r"])(\w)")
ACCENT_AFTER_LETTER = re.compile(r"(\w)([" + "".join(SPACING_ACCENTS) + "])")


def accents_joined(text):
    """The PDF's text with each drawn accent joined to the letter after it (or, with none after,
    the one before) where the two make one letter; marks that stand for themselves (a quote
    before a word, a grave accent in code) stay."""

    def join(match, mark, letter):
        combined = unicodedata.normalize(
            "NFC", DOTLESS.get(letter, letter) + SPACING_ACCENTS[mark])
        return combined if len(combined) == 1 else match.group(0)

    text = ACCENT_BEFORE_LETTER.sub(lambda m: join(m, m.group(1), m.group(2)), text)
    return ACCENT_AFTER_LETTER.sub(lambda m: join(m, m.group(2), m.group(1)), text)


# A group of a number written with its thousands set apart ("15 455"): 1 to 3 digits, then
# groups of exactly 3.
HEAD_GROUP = re.compile(r"\d{1,3}")
THOUSANDS = re.compile(r"\d{3}")


def count_groups_kept(pieces, surplus, other):
    """Takes out of `surplus` (words or numbers only one side has) the runs of `pieces` (that
    side's words in order) that are the thousands of one number the other side has whole (in
    `other`, its own surplus), and that number out of `other`: "15 455" and "15455" are one
    number however the two sides set its groups."""
    i = 0
    while i < len(pieces):
        taken = 0
        if HEAD_GROUP.fullmatch(pieces[i]):
            end = i + 1
            while end < len(pieces) and THOUSANDS.fullmatch(pieces[end]):
                end += 1
            for last in range(end, i + 1, -1):
                run = pieces[i:last]
                number = "".join(run)
                if other[number] > 0 and all(surplus[p] > 0 for p in run):
                    other[number] -= 1
                    for p in run:
                        surplus[p] -= 1
                    taken = len(run)
                    break
        i += taken or 1


DECIMAL = re.compile(r"\d+[.,]\d+")


def count_labels_kept(pieces, surplus, other):
    """Takes out of `surplus` (the output's numbers or words only it has) the runs of 2 to 8
    decimals in `pieces` (the output's in order) that read, run together, one token of the
    PDF's text left in `other`, and that token out of `other`: a plot's tick labels drawn a
    stair apart ("0.2" "0.4" "0.6" "0.8") that the PDF's text reads as one
    "0.20.40.60.8". Only decimals: a number torn into "12" "5.3" still counts."""
    for i in range(len(pieces)):
        for last in range(min(len(pieces), i + 8), i + 1, -1):
            run = pieces[i:last]
            token = "".join(run)
            if (other[token] > 0 and all(DECIMAL.fullmatch(p) for p in run)
                    and all(surplus[p] > 0 for p in run)):
                other[token] -= 1
                for p in run:
                    surplus[p] -= 1
                break


def joined(text):
    # A hyphen that ends a line joins its word, on both sides alike.
    return re.sub(r"(?<=\w)-\s*\n\s*(?=\w)", "-", unicodedata.normalize("NFKC", text))


def differ(truth, ours):
    a, b = collections.Counter(truth), collections.Counter(ours)
    return sum((a - b).values()), sum((b - a).values()), (a - b), (b - a)


def main():
    args = [a for a in sys.argv[1:] if a != "--list"]
    listed = len(args) < len(sys.argv) - 1
    truth = joined(accents_joined(pdf_text(args[0])))
    for path in args[1:]:
        ours = joined(output_text(path))
        nm, ne, _, _ = differ(NUMBER.findall(truth), NUMBER.findall(ours))
        wm, we, miss, extra = differ(truth.split(), ours.split())
        print(f"{path}: numbers {len(NUMBER.findall(truth))} missing {nm} extra {ne}; "
              f"words {len(truth.split())} missing {wm} extra {we}")
        if listed:
            print("  missing:", miss.most_common(25))
            print("  extra:", extra.most_common(25))


if __name__ == "__main__":
    main()
