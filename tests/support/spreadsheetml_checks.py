#!/usr/bin/python3
"""SpreadsheetML checks of XLSX packages, run by check_package.py for --kind xlsx.

check_spreadsheetml(pkg) adds a problem for every fault it finds in sheet ids, shared-string
and style indices, cell places and sizes; check_openpyxl_loads(pkg) for a workbook openpyxl
cannot load. `pkg` is check_package.Package.

As a program: spreadsheetml_checks.py [--values] WORKBOOK.xlsx...
  is check_package.py --kind xlsx [--values] WORKBOOK.xlsx...
"""

import os
import re
import sys

MAIN_NS = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL_NS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
TYPE_BASE = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
MAX_ROWS = 1048576
MAX_COLUMNS = 16384


def q(name):
    return f"{{{MAIN_NS}}}{name}"


def column_number(letters):
    number = 0
    for letter in letters:
        number = number * 26 + ord(letter) - ord("A") + 1
    return number


def split_reference(ref):
    match = re.fullmatch(r"([A-Z]{1,3})([1-9][0-9]*)", ref or "")
    if not match:
        return None
    return column_number(match.group(1)), int(match.group(2))


def rel_target(pkg, source, suffix):
    return [(rid, target) for rid, rtype, target, external in pkg.relationships(source)
            if not external and rtype == TYPE_BASE + suffix]


def count_of(pkg, part, element, child):
    root = pkg.tree(part)
    node = root.find(q(element)) if root is not None else None
    if node is None:
        pkg.problem(f"{part}: no {element}")
        return 0
    found = len(node.findall(q(child)))
    declared = node.get("count")
    if declared is not None and declared != str(found):
        pkg.problem(f"{part}: {element} count {declared} but {found} {child} elements")
    return found


def check_styles(pkg, part):
    fonts = count_of(pkg, part, "fonts", "font")
    fills = count_of(pkg, part, "fills", "fill")
    borders = count_of(pkg, part, "borders", "border")
    style_xfs = count_of(pkg, part, "cellStyleXfs", "xf")
    cell_xfs = count_of(pkg, part, "cellXfs", "xf")
    root = pkg.tree(part)
    for group in ("cellStyleXfs", "cellXfs"):
        node = root.find(q(group)) if root is not None else None
        for xf in node.findall(q("xf")) if node is not None else []:
            for attr, limit in (("fontId", fonts), ("fillId", fills), ("borderId", borders)):
                value = int(xf.get(attr, "0"))
                if not 0 <= value < max(limit, 1):
                    pkg.problem(f"{part}: {group} xf {attr}={value} of {limit}")
            if group == "cellXfs" and not 0 <= int(xf.get("xfId", "0")) < max(style_xfs, 1):
                pkg.problem(f"{part}: cellXfs xf xfId out of range")
    return cell_xfs


def check_shared_strings(pkg, part):
    root = pkg.tree(part)
    if root is None:
        return 0
    items = len(root.findall(q("si")))
    for attr in ("count", "uniqueCount"):
        if root.get(attr) is not None and root.get(attr) != str(items):
            pkg.problem(f"{part}: {attr}={root.get(attr)} but {items} items")
    return items


def check_sheet(pkg, part, strings, styles):
    root = pkg.tree(part)
    if root is None:
        pkg.problem(f"{part}: missing or unreadable")
        return False
    selected = any(v.get("tabSelected") == "1" for v in root.iter(q("sheetView")))
    last_row = 0
    for row in root.iter(q("row")):
        r = int(row.get("r", "0"))
        if r <= last_row or r > MAX_ROWS:
            pkg.problem(f"{part}: row {r} out of order or range")
        last_row = r
        last_column = 0
        for cell in row.findall(q("c")):
            ref = split_reference(cell.get("r"))
            if ref is None or ref[1] != r or ref[0] <= last_column or ref[0] > MAX_COLUMNS:
                pkg.problem(f"{part}: cell {cell.get('r')} misplaced in row {r}")
            else:
                last_column = ref[0]
            s = int(cell.get("s", "0"))
            if not 0 <= s < styles:
                pkg.problem(f"{part}: cell {cell.get('r')} style {s} of {styles}")
            value = cell.find(q("v"))
            if cell.get("t") == "s":
                index = int(value.text) if value is not None and value.text else -1
                if not 0 <= index < strings:
                    pkg.problem(f"{part}: cell {cell.get('r')} string {index} of {strings}")
            elif value is not None:
                try:
                    float(value.text)
                except (TypeError, ValueError):
                    pkg.problem(f"{part}: cell {cell.get('r')} number {value.text!r}")
    for col in root.iter(q("col")):
        if float(col.get("width", "0")) > 255:
            pkg.problem(f"{part}: column width {col.get('width')} above 255")
    for row in root.iter(q("row")):
        if float(row.get("ht", "0")) > 409:
            pkg.problem(f"{part}: row height {row.get('ht')} above 409")
    return selected


def check_spreadsheetml(pkg):
    workbook = next((t for _, t in rel_target(pkg, "", "officeDocument")), None)
    root = pkg.tree(workbook) if workbook else None
    if root is None:
        pkg.problem("no workbook part")
        return
    strings = 0
    for _, target in rel_target(pkg, workbook, "sharedStrings"):
        strings = check_shared_strings(pkg, target)
    styles = 0
    for _, target in rel_target(pkg, workbook, "styles"):
        styles = check_styles(pkg, target)
    sheet_rels = dict(rel_target(pkg, workbook, "worksheet"))
    sheets = root.findall(f"{q('sheets')}/{q('sheet')}")
    if not sheets:
        pkg.problem(f"{workbook}: no sheet")
    ids, names, selected = set(), set(), 0
    for sheet in sheets:
        sheet_id, name = sheet.get("sheetId"), sheet.get("name", "")
        if not sheet_id or not sheet_id.isdigit() or int(sheet_id) < 1 or sheet_id in ids:
            pkg.problem(f"{workbook}: sheet {name!r} has a bad or repeated sheetId {sheet_id}")
        if not name or name.lower() in names or len(name) > 31:
            pkg.problem(f"{workbook}: bad or repeated sheet name {name!r}")
        ids.add(sheet_id)
        names.add(name.lower())
        rid = sheet.get(f"{{{REL_NS}}}id")
        if rid not in sheet_rels:
            pkg.problem(f"{workbook}: sheet {name!r} r:id {rid} is no worksheet relationship")
            continue
        if sheet_rels[rid] not in pkg.name_set:
            pkg.problem(f"{workbook}: sheet {name!r} targets missing {sheet_rels[rid]}")
            continue
        selected += check_sheet(pkg, sheet_rels[rid], strings, styles)
    if selected > 1:
        pkg.problem(f"{workbook}: {selected} sheets selected; selected tabs open grouped")


def sheet_values(path):
    import openpyxl
    with open(path, "rb") as file:
        book = openpyxl.load_workbook(file)
    return {ws.title: [list(row) for row in ws.iter_rows(values_only=True)]
            for ws in book.worksheets}


def check_openpyxl_loads(pkg):
    try:
        sheet_values(pkg.path)
    except Exception as error:  # any failure to load is a problem of the file
        pkg.problem(f"openpyxl cannot load it: {error}")


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import check_package

    sys.exit(check_package.main(["--kind", "xlsx"] + sys.argv[1:]))
