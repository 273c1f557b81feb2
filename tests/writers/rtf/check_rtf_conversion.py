#!/usr/bin/python3
"""Converts a PDF to RTF or DOC with pgconvert and checks the result in its real consumers.

Usage: check_rtf_conversion.py PGCONVERT SOURCE.pdf [--format rtf|doc] [--ocr LANG]
           [--words FILE] [--expect-words TEXT] [--min-words R] [--frames] [--tables TRUTH.json] [--fonts WORDS.tsv]
           [--web URL]... [--pictures]

- the file is 7-bit ASCII with balanced groups;
- LibreOffice converts it to PDF with the source's page count and page sizes;
- LibreOffice's text export gives the source's words in order (pdftotext -raw of the source,
  or --words FILE); with --min-words R at least that share of them, in order; with --frames
  (text in frames, which the text export leaves out) the words of LibreOffice's PDF as MuPDF
  reads them (pdftotext spells turned text letter by letter), in any order; --expect-words TEXT gives the words where pdftotext splits the source's;
- --tables: through LibreOffice's DOCX export, python-docx finds each table of the truth file
  with its grid and every cell's text (a spanning cell's text once);
- --fonts: through the DOCX export, each word of the font samples keeps its bold, italic and
  size (the .words.tsv columns: word, bold, italic, size);
- --web URL: LibreOffice reads a link to URL;
- --pictures: LibreOffice's PDF holds at least as many pictures as the source.
Exits 0 when every check passes; prints what failed otherwise.
"""

import argparse
import csv
import difflib
import glob
import json
import os
import re
import sys
import tempfile

import docx
import fitz
from docx.oxml.ns import qn

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from office_profile import office_profile  # noqa: E402
from source_pdf import page_sizes, run  # noqa: E402


def picture_count(pdf):
    lines = run(["pdfimages", "-list", pdf]).stdout.splitlines()[2:]
    return len([line for line in lines if line.strip()])


def rtf_problems(data):
    if any(b >= 128 for b in data):
        return "the file holds bytes above 127"
    depth, i = 0, 0
    while i < len(data):
        c = data[i]
        if c == ord("\\"):
            i += 2
            continue
        depth += {ord("{"): 1, ord("}"): -1}.get(c, 0)
        if depth < 0:
            return f"unopened }} at {i}"
        i += 1
    return f"{depth} groups left open" if depth else None


class LibreOffice:
    def __init__(self, out):
        self.out = out
        self.profile = tempfile.mkdtemp(dir=out)

    def convert(self, path, target, extension):
        folder = tempfile.mkdtemp(dir=self.out)
        run(["soffice", office_profile(self.profile), "--headless",
             "--convert-to", target, "--outdir", folder, path])
        found = glob.glob(os.path.join(folder, "*." + extension))
        return found[0] if found else None


def normalise(text):
    return " ".join(text.split())


def all_tables(document):
    """Every table of the body, those in text boxes too (each once)."""
    from docx.table import Table
    tables, seen = [], set()
    for element in document.element.body.iter(qn("w:tbl")):
        table = Table(element, document._body)
        key = tuple(c.text for row in table.rows for c in row.cells)
        if key not in seen:
            seen.add(key)
            tables.append(table)
    return tables


def table_matches(table, want):
    rows, columns = len(table.rows), len(table.columns)
    if (rows, columns) != (want["rows"], want["columns"]):
        return [f"{rows} x {columns}, not {want['rows']} x {want['columns']}"]
    failures = []
    for cell in want["cells"]:
        r, c = cell["rows"][0] - 1, cell["columns"][0] - 1
        first = table.cell(r, c)
        got = normalise(first.text)
        if got != normalise(cell["text"]):
            failures.append(f"cell ({r + 1}, {c + 1}): {got!r}, not {cell['text']!r}")
        # The rest of a spanning cell is the same cell or empty: its text comes once.
        for rr in range(r, cell["rows"][1]):
            for cc in range(c, cell["columns"][1]):
                other = table.cell(rr, cc)
                if (rr, cc) != (r, c) and other._tc is not first._tc and other.text.strip():
                    failures.append(f"cell ({rr + 1}, {cc + 1}) repeats {other.text!r}")
    return failures


def table_failures(document, truth):
    tables = all_tables(document)
    failures = []
    for k, want in enumerate(truth["tables"]):
        attempts = [table_matches(table, want) for table in tables]
        if not any(not a for a in attempts):
            failures.append(f"no table matches source table {k}: {attempts}")
    return failures


def font_failures(document, tsv):
    """Each sample word, in order, with the bold, italic and size of the run holding it."""
    styled = []
    for paragraph in document.paragraphs:
        for r in paragraph.runs:
            size = r.font.size.pt if r.font.size else None
            styled += [(word, bool(r.bold), bool(r.italic), size) for word in r.text.split()]
    with open(tsv, encoding="utf-8") as f:
        samples = [row for row in csv.reader(f, delimiter="\t") if row]
    failures, at = [], 0
    for word, bold, italic, size, *_ in samples:
        found = next((i for i in range(at, len(styled)) if styled[i][0] == word), None)
        if found is None:
            failures.append(f"{word!r} is missing")
            continue
        at = found + 1
        got = styled[found][1:]
        want = (bold == "1", italic == "1", float(size))
        if got[:2] != want[:2] or got[2] is None or abs(got[2] - want[2]) > 0.5:
            failures.append(f"{word!r}: bold, italic, size {got}, not {want}")
    return failures


def pdf_words(path):
    with fitz.open(path) as pdf:
        return [w[4] for page in pdf for w in page.get_text("words")]


def word_failures(got, want, min_share):
    if min_share is None:
        if got != want:
            return [f"words differ:\n  {want}\n  {got}"]
        return []
    matcher = difflib.SequenceMatcher(None, want, got, autojunk=False)
    kept = sum(block.size for block in matcher.get_matching_blocks())
    share = kept / max(1, len(want))
    if share < min_share:
        return [f"only {share:.3f} of the words kept in order"]
    return []


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pgconvert")
    parser.add_argument("source")
    parser.add_argument("--format", default="rtf", choices=["rtf", "doc"])
    parser.add_argument("--ocr")
    parser.add_argument("--words")
    parser.add_argument("--expect-words", help="the source's words, where pdftotext splits them")
    parser.add_argument("--min-words", type=float)
    parser.add_argument("--tables")
    parser.add_argument("--fonts")
    parser.add_argument("--web", action="append", default=[])
    parser.add_argument("--pictures", action="store_true")
    parser.add_argument("--frames", action="store_true",
                        help="text sits in frames, which the text export leaves out: compare "
                             "the words of LibreOffice's PDF instead")
    args = parser.parse_args()
    failures = []
    with tempfile.TemporaryDirectory() as out:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        command = [args.pgconvert, "--format", args.format]
        if args.ocr:
            command += ["--ocr", "--lang", args.ocr]
        result = run(command + [args.source, out], env=env)
        found = glob.glob(os.path.join(out, "*." + args.format))
        if result.returncode != 0 or len(found) != 1:
            print(f"pgconvert failed ({result.returncode}): {result.stdout}{result.stderr}")
            return 1
        path = found[0]
        with open(path, "rb") as f:
            problem = rtf_problems(f.read())
        if problem:
            failures.append(problem)

        office = LibreOffice(out)
        # LibreOffice reads a ".doc" holding RTF by its content; a copy named .rtf is the same.
        pdf = office.convert(path, "pdf", "pdf")
        if not pdf:
            failures.append("LibreOffice did not convert the document to PDF")
        else:
            source_sizes, sizes = page_sizes(args.source), page_sizes(pdf)
            if len(source_sizes) != len(sizes) or any(
                    abs(a - c) > 1 or abs(b - d) > 1
                    for (a, b), (c, d) in zip(source_sizes, sizes)):
                failures.append(f"pages {sizes} differ from the source's {source_sizes}")
            if args.pictures and picture_count(pdf) < picture_count(args.source):
                failures.append(f"{picture_count(pdf)} pictures, the source has "
                                f"{picture_count(args.source)}")
        text = None if args.frames else office.convert(path, "txt:Text (encoded):UTF8", "txt")
        if args.frames and pdf:
            got = pdf_words(pdf)
        elif text:
            with open(text, encoding="utf-8-sig") as f:
                got = f.read().split()
        else:
            got = None
            failures.append("LibreOffice did not export the text")
        if got is not None:
            if args.words:
                with open(args.words, encoding="utf-8") as f:
                    want = f.read().split()
            elif args.expect_words:
                want = args.expect_words.split()
            else:
                want = run(["pdftotext", "-raw", args.source, "-"]).stdout.split()
            if args.frames:
                # Frames are read where LibreOffice anchors them: every word, in any order.
                got, want = sorted(got), sorted(want)
            failures += word_failures(got, want, args.min_words)
        if args.tables or args.fonts:
            word = office.convert(path, "docx", "docx")
            if not word:
                failures.append("LibreOffice did not export DOCX")
            else:
                document = docx.Document(word)
                if args.tables:
                    with open(args.tables, encoding="utf-8") as f:
                        failures += table_failures(document, json.load(f))
                if args.fonts:
                    failures += font_failures(document, args.fonts)
        if args.web:
            flat = office.convert(path, "fodt", "fodt")
            hrefs = []
            if flat:
                with open(flat, encoding="utf-8") as f:
                    hrefs = re.findall(r'<text:a [^>]*xlink:href="([^"]*)"', f.read())
            failures += [f"LibreOffice reads no link to {url} (found {hrefs})"
                         for url in args.web if url not in hrefs]
    for failure in failures:
        print(f"{args.source}: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
