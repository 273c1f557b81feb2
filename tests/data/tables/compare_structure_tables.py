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
import sys

import compare_tables as base

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = ["structure_invoice", "structure_statement", "structure_two_level"]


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
    page, failure = base.dump_page(pgdump, pdf, options)
    if failure:
        return [failure]
    problems = []
    base.compare_tables(page, wanted, problems)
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
    base.report(names or FIXTURES, lambda name: check_fixture(pgdump, mode, name))


if __name__ == "__main__":
    main()
