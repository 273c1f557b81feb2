#!/usr/bin/env python3
"""Checks what pgdump makes of the ruled-table fixtures against their truth files.

usage: compare_tables.py PGDUMP [--format F] [--table-method M] [fixture ...]

For each fixture (all of them by default) pgdump converts page 1 of <fixture>.pdf as a job of
format F would (pgdump's default, DOCX, when not given; Excel and CSV find tables by their
borders only with table method 1); the tables it finds anywhere on the page (items, text boxes,
table areas) are compared, top to bottom and left to right, with <fixture>.truth.json: the
number of tables, their rows and columns, every cell's span and text, and every cell's fill
(200, 200, 200 within one unit where the source shades it, none elsewhere). No drawing of the
page may be left inside a table: its rules and shading became the table's borders and fills.
Exits 0 when every fixture matches.
"""

import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = ["table_merged_shaded", "table_two_columns", "table_shared_rule",
            "table_dashed_thick"]
SLACK = 3.0  # points a drawing may stick out of a table and still count as inside it
# The capture pass stores a path colour c as (trunc(c x 255) x 255) >> 8 over white, which
# turns the source's 200 into 199: a fill may differ from the truth by that one unit.
FILL_TOLERANCE = 1.0


def walk(node, found):
    if isinstance(node, dict):
        if node.get("kind") == "table":
            found.append(node)
            return
        for value in node.values():
            walk(value, found)
    elif isinstance(node, list):
        for value in node:
            walk(value, found)


def words(node):
    out = []
    if isinstance(node, dict):
        if node.get("kind") == "word":
            return [node.get("text", "")]
        for key in ("children", "members"):
            for child in node.get(key, []):
                out += words(child)
    return out


def cell_text(cell):
    return " ".join(" ".join(words(cell.get("content") or {})).split())


def fill_of(cell):
    """(present, rgb or None): whether pgdump printed a fill, and the colour when filled."""
    if "fill" not in cell:
        return False, None
    fill = cell["fill"]
    if fill is None:
        return True, None
    if isinstance(fill, dict):
        value = fill.get("value", 1)
        colour = fill.get("colour") or fill.get("color") or []
        return True, (colour[:3] if value else None)
    if len(fill) >= 4 and not fill[3]:
        return True, None
    return True, fill[:3]


def box_inside(box, table_box):
    x, y, w, h = box
    tx, ty, tw, th = table_box
    return (x >= tx - SLACK and y >= ty - SLACK and x + w <= tx + tw + SLACK and
            y + h <= ty + th + SLACK)


def compare_table(index, truth, table, problems):
    rows = len(table.get("rows", [])) - 1
    columns = len(table.get("columns", [])) - 1
    where = f"table {index + 1}"
    if (rows, columns) != (truth["rows"], truth["columns"]):
        problems.append(f"{where}: {rows} x {columns}, expected "
                        f"{truth['rows']} x {truth['columns']}")
        return
    found = {(tuple(c["rows"]), tuple(c["columns"])): c for c in table.get("cells", [])}
    wanted = {(tuple(c["rows"]), tuple(c["columns"])): c for c in truth["cells"]}
    for span in sorted(set(found) ^ set(wanted)):
        side = "extra" if span in found else "missing"
        problems.append(f"{where}: {side} cell rows {span[0]} columns {span[1]}")
    for span in sorted(set(found) & set(wanted)):
        got, want = found[span], wanted[span]
        label = f"{where} cell rows {span[0]} columns {span[1]}"
        text = cell_text(got)
        if text != " ".join(want["text"].split()):
            problems.append(f"{label}: text {text!r}, expected {want['text']!r}")
        present, colour = fill_of(got)
        if not present:
            if want["fill"] is not None:
                problems.append(f"{label}: pgdump prints no cell fill, expected {want['fill']}")
            continue
        if (colour is None) != (want["fill"] is None) or (
                colour is not None and
                any(abs(a - b) > FILL_TOLERANCE for a, b in zip(colour, want["fill"]))):
            problems.append(f"{label}: fill {colour}, expected {want['fill']}")


def check_drawings(page, tables, problems):
    for group in page.get("graphics", []):
        for table in tables:
            if box_inside(group["box"], table["box"]):
                problems.append(f"drawing at {group['box']} left inside the table at "
                                f"{table['box']}")
                break


def dump_page(pgdump, pdf, options):
    """(page, None) with the first page pgdump prints, or (None, what failed)."""
    run = subprocess.run([pgdump, pdf] + options, capture_output=True, text=True)
    if run.returncode != 0:
        return None, f"pgdump failed ({run.returncode}): {run.stderr.strip()}"
    page = json.loads(run.stdout)["pages"][0]
    return page, None if page is not None else "pgdump made no page"


def compare_tables(page, wanted, problems):
    """Compares the page's tables, top to bottom and left to right, with the wanted ones;
    returns them."""
    tables = []
    walk(page, tables)
    tables.sort(key=lambda t: (round(t["box"][1]), t["box"][0]))
    if len(tables) != len(wanted):
        problems.append(f"{len(tables)} tables, expected {len(wanted)}")
    for index, (want, got) in enumerate(zip(wanted, tables)):
        compare_table(index, want, got, problems)
    return tables


def report(names, check):
    """Prints each fixture's verdict and problems; exits 1 when any has a problem."""
    failed = False
    for name in names:
        problems = check(name)
        print(f"{'ok  ' if not problems else 'FAIL'} {name}")
        for problem in problems:
            print(f"     {problem}")
        failed = failed or bool(problems)
    sys.exit(1 if failed else 0)


def check_fixture(pgdump, options, name):
    pdf = os.path.join(HERE, name + ".pdf")
    with open(os.path.join(HERE, name + ".truth.json"), encoding="utf-8") as source:
        truth = json.load(source)
    page, failure = dump_page(pgdump, pdf, ["--pages", str(truth["page"])] + options)
    if failure:
        return [failure]
    problems = []
    tables = compare_tables(page, truth["tables"], problems)
    check_drawings(page, tables, problems)
    return problems

def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    pgdump = sys.argv[1]
    options, names = [], []
    arguments = iter(sys.argv[2:])
    for argument in arguments:
        if argument in ("--format", "--table-method"):
            options += [argument, next(arguments, "")]
        else:
            names.append(argument)
    report(names or FIXTURES, lambda name: check_fixture(pgdump, options, name))


if __name__ == "__main__":
    main()
