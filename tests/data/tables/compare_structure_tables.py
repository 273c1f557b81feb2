#!/usr/bin/env python3
"""Checks what pgdump makes of the borderless-table fixtures against their truth files.

usage: compare_structure_tables.py PGDUMP (--table-method M | --whole-page) [fixture ...]

--table-method M: pgdump analyses the area of each truth file as the preview analyses a marked
area, by data structure (2) or by individual data (3); the tables found are compared with the
truth's "structure" or "individual" grid: rows, columns, every cell's span and text.
--whole-page: pgdump converts the page with the automatic search building its tables from the
text structure; the boxed fixtures ("found") must give their "structure" grid, the others no
table at all (without a rule there is no candidate grid to search).
Exits 0 when every fixture matches.
"""

import json
import os
import subprocess
import sys

import compare_tables as base

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = ["structure_invoice", "structure_statement", "structure_two_level"]


def run_pgdump(pgdump, pdf, options):
    run = subprocess.run([pgdump, pdf] + options, capture_output=True, text=True)
    if run.returncode != 0:
        return None, f"pgdump failed ({run.returncode}): {run.stderr.strip()}"
    page = json.loads(run.stdout)["pages"][0]
    return page, None if page is not None else "pgdump made no page"


def check_fixture(pgdump, mode, name):
    with open(os.path.join(HERE, name + ".truth.json"), encoding="utf-8") as source:
        truth = json.load(source)
    pdf = os.path.join(HERE, name + ".pdf")
    page_number = str(truth["page"])
    if mode == "whole":
        options = ["--pages", page_number, "--detect-method", "2"]
        wanted = truth["structure"]["tables"] if truth["found"] else []
    else:
        area = page_number + ":" + ",".join(str(v) for v in truth["area"])
        options = ["--table-area", area, "--table-method", mode]
        wanted = truth["structure" if mode == "2" else "individual"]["tables"]
    page, failure = run_pgdump(pgdump, pdf, options)
    if failure:
        return [failure]
    tables = []
    base.walk(page, tables)
    tables.sort(key=lambda t: (round(t["box"][1]), t["box"][0]))
    problems = []
    if len(tables) != len(wanted):
        problems.append(f"{len(tables)} tables, expected {len(wanted)}")
    for index, (want, got) in enumerate(zip(wanted, tables)):
        base.compare_table(index, want, got, problems)
    return problems


def main():
    arguments = sys.argv[1:]
    if len(arguments) < 2:
        sys.exit(__doc__)
    pgdump, mode, names = arguments[0], None, []
    rest = iter(arguments[1:])
    for argument in rest:
        if argument == "--table-method":
            mode = next(rest, "")
        elif argument == "--whole-page":
            mode = "whole"
        else:
            names.append(argument)
    if mode not in ("2", "3", "whole"):
        sys.exit(__doc__)
    failed = False
    for name in names or FIXTURES:
        problems = check_fixture(pgdump, mode, name)
        print(f"{'ok  ' if not problems else 'FAIL'} {name}")
        for problem in problems:
            print(f"     {problem}")
        failed = failed or bool(problems)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
