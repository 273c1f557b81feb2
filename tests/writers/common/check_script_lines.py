#!/usr/bin/python3
"""Converts a PDF to RTF and DOCX with pgconvert, lays them out with LibreOffice and checks that a
line holding raised or stacked scripts stands where the page has it against a line of text
beside or above it: each pair names a word of the scripted line and a word of the plain line
(both once on their page), and their vertical offsets from the page's places may differ by at
most --most points. A line set higher by the reach of its script, or lower by its stacked
script's height, moves its word away from its neighbour's.

Usage: check_script_lines.py PGCONVERT SOURCE.pdf --pair PAGE:WORD:NEIGHBOUR... [--most POINTS]
       [--report]
"""

import argparse
import os
import sys
import tempfile

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from rendered_conversion import converted_in_formats, exit_code, render_all  # noqa: E402
from word_offsets import _unique_words  # noqa: E402

FORMATS = ("rtf", "docx")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pgconvert")
    parser.add_argument("source")
    parser.add_argument("--pair", action="append", required=True, help="PAGE:WORD:NEIGHBOUR")
    parser.add_argument("--most", type=float, default=1.5)
    parser.add_argument("--report", action="store_true", help="print the measures, never fail")
    args = parser.parse_args()
    pairs = [(int(page) - 1, word, neighbour)
             for page, word, neighbour in (p.split(":", 2) for p in args.pair)]
    problems = []
    source = fitz.open(args.source)
    with tempfile.TemporaryDirectory() as folder:
        made = converted_in_formats(args.pgconvert, args.source, FORMATS, folder)
        for fmt, pdf in zip(FORMATS, render_all([made[f] for f in FORMATS], folder)):
            rendered = fitz.open(pdf)
            for page, word, neighbour in pairs:
                want = _unique_words(source[page])
                got = _unique_words(rendered[page]) if page < rendered.page_count else {}
                missing = [w for w in (word, neighbour) if w not in want or w not in got]
                if missing:
                    problems.append(f"{fmt} p. {page + 1}: {', '.join(missing)} not found once")
                    continue
                apart = (got[word] - want[word]) - (got[neighbour] - want[neighbour])
                line = f"{fmt} p. {page + 1}: {word} {apart:+.1f} pt against {neighbour}"
                if args.report:
                    print(line)
                if abs(apart) > args.most:
                    problems.append(line)
    return exit_code(problems, args.report)


if __name__ == "__main__":
    sys.exit(main())
