#!/usr/bin/python3
"""Converts fixtures to DOCX with pgconvert and checks tables, drawings and OCR pages in the
real consumers.

usage: check_docx_objects.py tables PGCONVERT PGDUMP FIXTURE.pdf...
       check_docx_objects.py drawings PGCONVERT SOURCE.pdf DRAWINGS
       check_docx_objects.py ocr PGCONVERT LANG

- every DOCX passes the package checker;
- tables: python-docx reads, for each fixture, as many tables as <fixture>.truth.json holds,
  each with the truth's rows and columns, every cell's span and text, and the shading (200, 200,
  200 within one unit) exactly where the source shades (tables in text boxes count too); no
  drawing of the DOCX lies inside a table that pgdump finds on the page: no table rule is drawn
  again as a loose line;
- drawings: LibreOffice's PDF of the DOCX holds as many pictures as the source (pdfimages
  -list), and the document LibreOffice exports from the DOCX holds at least DRAWINGS draw
  objects;
- ocr: pgconvert --ocr --lang LANG on tests/data/ocr/<LANG>_scan.pdf gives a DOCX whose text,
  converted by LibreOffice to plain text, holds at least 98 % of the words of <LANG>.txt in
  order, on pages of the source's size.
Exits 0 when every check passes; prints what failed otherwise.
"""

import glob
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "data")
CHECKER = os.path.join(HERE, "..", "..", "support", "check_package.py")
sys.path.insert(0, os.path.join(DATA, "ocr"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support"))
from office_profile import office_profile  # noqa: E402
from check_ocr_words import words_in_order  # noqa: E402

import docx  # noqa: E402
import docx.table  # noqa: E402
from docx.oxml.ns import qn  # noqa: E402

LEAST_SHARE = 0.98
SLACK = 3.0  # points a drawing may stick out of a table and still count as inside it
W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
VML = "{urn:schemas-microsoft-com:vml}"


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def convert(pgconvert, source, out, extra=()):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = run([pgconvert, *extra, "--format", "docx", source, out], env=env)
    found = glob.glob(os.path.join(out, "*.docx"))
    if result.returncode != 0 or len(found) != 1:
        sys.exit(f"pgconvert failed ({result.returncode}): {result.stdout}{result.stderr}")
    checked = run(["/usr/bin/python3", CHECKER, "--kind", "docx", found[0]])
    failures = [] if checked.returncode == 0 else ["package: " + checked.stdout.strip()]
    return found[0], failures


def libreoffice(path, out, kind):
    profile = tempfile.mkdtemp(dir=out)
    run(["soffice", office_profile(profile), "--headless", "--convert-to", kind,
         "--outdir", out, path])
    converted = os.path.splitext(path)[0] + "." + kind.split(":")[0]
    return converted if os.path.exists(converted) else None


def page_sizes(pdf):
    info = run(["pdfinfo", "-l", "9999", pdf]).stdout
    return [(float(w), float(h))
            for w, h in re.findall(r"Page +\d+ size: +([\d.]+) x ([\d.]+)", info)]


def grid_of(table):
    """Cells of a python-docx table as (first row, first column, last row, last column, text,
    fill), rows and columns counted from 1."""
    tcs = {}
    for r, row in enumerate(table.rows, 1):
        column = 1
        for tc in row._tr.tc_lst:
            span = tc.grid_span
            merge = tc.vMerge
            if merge == "continue" or (merge is None and tc.tcPr is not None and
                                       tc.tcPr.find(qn("w:vMerge")) is not None):
                for key, cell in tcs.items():
                    if cell[1] == column and cell[2] == r - 1:
                        tcs[key] = (cell[0], cell[1], r, cell[3], cell[4], cell[5])
                        break
            else:
                shd = tc.tcPr.find(qn("w:shd")) if tc.tcPr is not None else None
                fill = shd.get(qn("w:fill")) if shd is not None else None
                text = " ".join("".join(t.text or "" for t in tc.iter(qn("w:t"))).split())
                tcs[(r, column)] = (r, column, r, column + span - 1, text, fill)
            column += span
    return sorted(tcs.values())


def outer_tables(document):
    """Every table of the body, text boxes included, that is not nested in another."""
    found = []
    for tbl in document.element.body.iter(W + "tbl"):
        if not any(a.tag == W + "tbl" for a in tbl.iterancestors()):
            found.append(docx.table.Table(tbl, document))
    return found


def table_boxes(pgdump, source):
    page = json.loads(run([pgdump, source]).stdout)
    boxes = []

    def walk(node):
        if isinstance(node, dict):
            if node.get("kind") == "table":
                boxes.append(node["box"])
                return
            for value in node.values():
                walk(value)
        elif isinstance(node, list):
            for value in node:
                walk(value)
    walk(page)
    return boxes


def drawing_boxes(document):
    boxes = []
    for group in document.element.body.iter(VML + "group"):
        style = dict(part.split(":", 1) for part in group.get("style").split(";") if ":" in part)
        boxes.append([float(style[k].rstrip("pt"))
                      for k in ("margin-left", "margin-top", "width", "height")])
    return boxes


def inside(box, table):
    x, y, w, h = box
    tx, ty, tw, th = table
    return (x >= tx - SLACK and y >= ty - SLACK and x + w <= tx + tw + SLACK and
            y + h <= ty + th + SLACK)


def compare_table(where, table, expected):
    rows, columns = len(table.rows), len(table._tbl.tblGrid.gridCol_lst)
    if (rows, columns) != (expected["rows"], expected["columns"]):
        return [f"{where}: {rows} x {columns}, the source has "
                f"{expected['rows']} x {expected['columns']}"]
    read = grid_of(table)
    want = sorted((c["rows"][0], c["columns"][0], c["rows"][1], c["columns"][1],
                   " ".join(c["text"].split()), c.get("fill")) for c in expected["cells"])
    if [c[:5] for c in read] != [c[:5] for c in want]:
        return [f"{where}: cells {[c[:5] for c in read]} differ from {[c[:5] for c in want]}"]
    failures = []
    for got, wanted in zip(read, want):
        shaded = got[5] is not None
        if shaded != (wanted[5] is not None) or (
                shaded and any(abs(int(got[5][i:i + 2], 16) - 200) > 1 for i in (0, 2, 4))):
            failures.append(f"{where}: cell {got[:4]} shading {got[5]}, the source {wanted[5]}")
    return failures


def check_tables(pgconvert, pgdump, fixtures):
    failures = []
    for source in fixtures:
        name = os.path.basename(source)
        truth = json.load(open(os.path.splitext(source)[0] + ".truth.json"))["tables"]
        with tempfile.TemporaryDirectory() as out:
            path, found = convert(pgconvert, source, out)
            failures += [f"{name}: {f}" for f in found]
            document = docx.Document(path)
            tables = outer_tables(document)
            if len(tables) != len(truth):
                failures.append(f"{name}: {len(tables)} tables, the source has {len(truth)}")
                continue
            # Text boxes come before the flow: match each source table to the one like it.
            for number, expected in enumerate(truth, 1):
                tries = [compare_table(f"{name} table {number}", t, expected) for t in tables]
                if all(tries):
                    failures += min(tries, key=len)
            for box in drawing_boxes(document):
                if any(inside(box, t) for t in table_boxes(pgdump, source)):
                    failures.append(f"{name}: a drawing at {box} lies inside a table")
    return failures


def check_drawings(pgconvert, source, drawings):
    with tempfile.TemporaryDirectory() as out:
        path, failures = convert(pgconvert, source, out)
        pdf = libreoffice(path, out, "pdf")
        if not pdf:
            return failures + ["LibreOffice did not convert the DOCX to PDF"]
        count = lambda p: len(run(["pdfimages", "-list", p]).stdout.splitlines()[2:])
        if count(pdf) != count(source):
            failures.append(f"LibreOffice shows {count(pdf)} pictures, the source has "
                            f"{count(source)}")
        flat = libreoffice(path, out, "fodt")
        text = open(flat, encoding="utf-8").read() if flat else ""
        objects = re.findall(r"<draw:(custom-shape|path|polyline|polygon|rect|ellipse|line|g)\b",
                             text)
        if len(objects) < drawings:
            failures.append(f"LibreOffice reads {len(objects)} draw objects, expected at least "
                            f"{drawings}")
    return failures


def check_ocr(pgconvert, lang):
    scan = os.path.join(DATA, "ocr", lang + "_scan.pdf")
    truth = open(os.path.join(DATA, "ocr", lang + ".txt"), encoding="utf-8").read().split()
    with tempfile.TemporaryDirectory() as out:
        path, failures = convert(pgconvert, scan, out, ["--ocr", "--lang", lang])
        plain = libreoffice(path, out, "txt:Text (encoded):UTF8")
        if not plain:
            return failures + ["LibreOffice did not convert the DOCX to text"]
        read = open(plain, encoding="utf-8-sig").read().split()
        share = words_in_order(read, truth)
        print(f"{lang}: {len(read)} words, {100 * share:.1f} % of {len(truth)} in order")
        if share < LEAST_SHARE:
            failures.append(f"only {100 * share:.1f} % of the words in order: {' '.join(read)}")
        pdf = libreoffice(path, out, "pdf")
        sizes, source_sizes = page_sizes(pdf) if pdf else [], page_sizes(scan)
        if len(sizes) != len(source_sizes) or any(
                abs(a - c) > 1 or abs(b - d) > 1 for (a, b), (c, d) in zip(source_sizes, sizes)):
            failures.append(f"pages {sizes} differ from the source's {source_sizes}")
    return failures


def main():
    if len(sys.argv) < 4 or sys.argv[1] not in ("tables", "drawings", "ocr"):
        sys.exit(__doc__)
    mode, pgconvert = sys.argv[1:3]
    if mode == "tables":
        failures = check_tables(pgconvert, sys.argv[3], sys.argv[4:])
    elif mode == "drawings":
        failures = check_drawings(pgconvert, sys.argv[3], int(sys.argv[4]))
    else:
        failures = check_ocr(pgconvert, sys.argv[3])
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
