#!/usr/bin/python3
"""Converts a PDF to Word formats with pgconvert, lays them out with LibreOffice and checks that
every line of text wraps where the page's does and starts where it does: the words at the
page's text size (big initials left out) read in the same order, each of the page's lines
starts a line of the rendering, no other line starts there, and a line's first word stands at
most --most points left or right of the page's.

Usage: check_line_starts.py PGCONVERT SOURCE.pdf FORMAT... [--most POINTS] [--report]
"""

import os
import statistics
import sys

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from rendered_conversion import exit_code, formats_argument_parser  # noqa: E402
from rendered_conversion import rendered_documents  # noqa: E402


def text_lines(page):
    """The lines of the page's words at its text size, top to bottom, each a list of
    (word, left x)."""
    words = page.get_text("words")
    if not words:
        return []
    height = statistics.median(w[3] - w[1] for w in words)
    kept = sorted((w for w in words if w[3] - w[1] < 1.5 * height), key=lambda w: (w[3], w[0]))
    lines = []
    bottom = None
    for w in kept:
        if bottom is None or w[3] - bottom > 0.5 * height:
            lines.append([])
            bottom = w[3]
        lines[-1].append((w[4], w[0]))
    return [sorted(line, key=lambda word: word[1]) for line in lines]


def starts(lines):
    """The words in reading order, and {index of a line's first word: its left x}."""
    words, first = [], {}
    for line in lines:
        first[len(words)] = line[0][1]
        words.extend(word for word, _ in line)
    return words, first


def page_problems(name, source, shown, most):
    wanted, got = text_lines(source), text_lines(shown)
    words, wanted_starts = starts(wanted)
    shown_words, got_starts = starts(got)
    if words != shown_words:
        return [f"{name}: the words differ from the page's"]
    problems = []
    for index in sorted(set(wanted_starts) | set(got_starts)):
        if index not in got_starts:
            problems.append(f"{name}: the line from {words[index]!r} is joined to the one before")
        elif index not in wanted_starts:
            problems.append(f"{name}: {words[index]!r} wraps onto a line of its own")
        elif abs(got_starts[index] - wanted_starts[index]) > most:
            problems.append(f"{name}: the line from {words[index]!r} starts at "
                            f"{got_starts[index]:.1f}, the page's at {wanted_starts[index]:.1f}")
    return problems


def main():
    parser = formats_argument_parser()
    parser.add_argument("--most", type=float, default=1.0)
    args = parser.parse_args()
    problems = []
    source = fitz.open(args.source)
    for fmt, shown in rendered_documents(args, source, problems):
        for number in range(source.page_count):
            found = page_problems(f"{fmt} page {number + 1}", source[number], shown[number],
                                  args.most)
            if args.report:
                print("\n".join(found) or f"{fmt} page {number + 1}: every line in place")
            problems.extend(found)
    return exit_code(problems, args.report)


if __name__ == "__main__":
    sys.exit(main())
