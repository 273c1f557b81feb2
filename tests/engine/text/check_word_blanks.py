#!/usr/bin/python3
"""Converts a PDF with pgconvert to several formats and checks that every output keeps the
words apart as the page sets them, read by the outputs' real consumers.

Usage: check_word_blanks.py PGCONVERT SOURCE.pdf [--truth TEXT_FILE | --reading]
                            [--formats F,F,...]

The expected words are those of the truth file (split at blanks) or else the source's words
(pdftotext -raw; with --reading, pdftotext in reading order, which drops text drawn twice). Each format's words, in order, must equal them:
- txt: the text file itself; csv: the page's file (structure mode), field by field;
- xlsx: openpyxl's cell values (structure mode), row by row;
- docx, pptx, rtf: pdftotext -raw of LibreOffice's PDF export;
- epub: the text of the spine documents' bodies.
Exits 0 when every check passes; prints what failed otherwise.
"""

import argparse
import csv
import glob
import html
import io
import os
import re
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from office_profile import office_profile  # noqa: E402
from source_pdf import normalised, run  # noqa: E402


def office_words_of(paths, out):
    """The words of LibreOffice's PDF of each file (pdftotext -raw), all rendered in one run
    with one profile: a start of LibreOffice costs more than a page. {path: words}; a file it
    did not render is left out. The files' names must differ."""
    profile = tempfile.mkdtemp(dir=out)
    rendered = tempfile.mkdtemp(dir=out)
    run(["soffice", office_profile(profile), "--headless",
         "--convert-to", "pdf", "--outdir", rendered] + list(paths))
    words = {}
    for path in paths:
        pdf = os.path.join(rendered, os.path.splitext(os.path.basename(path))[0] + ".pdf")
        if os.path.exists(pdf):
            words[path] = run(["pdftotext", "-raw", pdf, "-"]).stdout.split()
    return words


def office_words(path, out):
    words = office_words_of([path], out)
    if path not in words:
        raise RuntimeError("LibreOffice did not convert it")
    return words[path]


def txt_words(path, out):
    with open(path, encoding="utf-8-sig") as f:
        return f.read().split()


def csv_words(folder, out):
    words = []
    for name in sorted(glob.glob(os.path.join(folder, "*.csv"))):
        with open(name, "rb") as f:
            text = f.read().decode("gb18030")
        for row in csv.reader(io.StringIO(text)):
            for field in row:
                words += field.split()
    return words


def xlsx_words(path, out):
    import openpyxl
    words = []
    for sheet in openpyxl.load_workbook(path).worksheets:
        for row in sheet.iter_rows(values_only=True):
            for value in row:
                if value is not None:
                    words += str(value).split()
    return words


def epub_words(path, out):
    book = zipfile.ZipFile(path)
    opf_name = re.search(r'full-path="([^"]+)"', book.read("META-INF/container.xml").decode())[1]
    opf = book.read(opf_name).decode()
    items = dict(re.findall(r'<item [^>]*id="([^"]+)"[^>]*href="([^"]+)"', opf))
    items.update({i: h for h, i in re.findall(r'<item [^>]*href="([^"]+)"[^>]*id="([^"]+)"', opf)})
    folder = os.path.dirname(opf_name)
    words = []
    for idref in re.findall(r'<itemref [^>]*idref="([^"]+)"', opf):
        page = book.read(os.path.join(folder, items[idref]).replace(os.sep, "/")).decode()
        body = re.search(r"<body[^>]*>(.*)</body>", page, re.S)[1]
        words += html.unescape(re.sub(r"<[^>]+>", " ", re.sub(r"<br\s*/>", " ", body))).split()
    return words


def converted(pgconvert, source, formats, out):
    """Each format's output of source, each made in a folder of its own under out and named
    after its format, so that one LibreOffice run can render them all: ({format: path},
    failures)."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    outputs, failures = {}, []
    for name in formats:
        pattern = READERS[name][0]
        folder = os.path.join(out, name)
        os.mkdir(folder)
        result = run([pgconvert, "--format", name, source, folder], env=env)
        found = [p for p in glob.glob(os.path.join(folder, pattern))
                 if name != "csv" or os.path.isdir(p)]
        if result.returncode != 0 or len(found) != 1:
            failures.append(f"{name}: pgconvert failed ({result.returncode}): "
                            f"{result.stdout}{result.stderr}")
            continue
        if READERS[name][1] is office_words:
            os.rename(found[0], os.path.join(folder, f"{name}_output.{name}"))
            found[0] = os.path.join(folder, f"{name}_output.{name}")
        outputs[name] = found[0]
    return outputs, failures


READERS = {"txt": ("*.txt", txt_words), "csv": ("*", csv_words), "xlsx": ("*.xlsx", xlsx_words),
           "docx": ("*.docx", office_words), "pptx": ("*.pptx", office_words),
           "rtf": ("*.rtf", office_words), "epub": ("*.epub", epub_words)}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pgconvert")
    parser.add_argument("source")
    parser.add_argument("--truth")
    parser.add_argument("--reading", action="store_true")
    parser.add_argument("--formats", default="txt,csv,xlsx,docx,pptx,epub")
    args = parser.parse_args()
    if args.truth:
        with open(args.truth, encoding="utf-8") as f:
            expected = f.read().split()
    else:
        mode = [] if args.reading else ["-raw"]
        expected = run(["pdftotext"] + mode + [args.source, "-"]).stdout.split()
    expected = normalised(expected)
    with tempfile.TemporaryDirectory() as out:
        outputs, failures = converted(args.pgconvert, args.source, args.formats.split(","), out)
        office = [path for name, path in outputs.items() if READERS[name][1] is office_words]
        rendered = office_words_of(office, out) if office else {}
        for name, path in outputs.items():
            reader = READERS[name][1]
            try:
                if reader is not office_words:
                    words = reader(path, os.path.dirname(path))
                elif path in rendered:
                    words = rendered[path]
                else:
                    raise RuntimeError("LibreOffice did not convert it")
            except Exception as error:  # a consumer that cannot read the file is a failure
                failures.append(f"{name}: unreadable: {error}")
                continue
            words = normalised(words)
            if words != expected:
                failures.append(f"{name}: words differ:\n  {expected}\n  {words}")
    for failure in failures:
        print(f"{args.source}: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
