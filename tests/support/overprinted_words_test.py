#!/usr/bin/python3
"""Self-test of overprinted_words.py on pages made here: lines a rendering pulled onto the line
above are reported, page by page, and lines that only touch by their ascent and descent, or that
the source already prints over each other, are not."""

import io
import os
import sys
import unittest
from contextlib import redirect_stdout

import fitz

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from overprinted_words import overprint_problems, overprinted_words  # noqa: E402

SIZE = 12
PITCH = 14


def two_lines(*pulls):
    """A document of a page per pull: two lines of three words, the second pulled up by that
    many points off its place a line below the first."""
    doc = fitz.open()
    for pull in pulls:
        page = doc.new_page(width=300, height=200)
        page.insert_text((20, 50), "alpha beta gamma", fontsize=SIZE)
        page.insert_text((20, 50 + PITCH - pull), "delta epsilon zeta", fontsize=SIZE)
    return doc


class OverprintedWordsTest(unittest.TestCase):
    def test_words_over_words_of_another_line(self):
        for pull, count in [(0, 0), (3, 0), (6, 3), (PITCH, 3)]:
            with self.subTest(pull=pull):
                doc = two_lines(pull)
                words = overprinted_words(doc[0])
                self.assertEqual(len(words), count, words)

    def test_rendering_is_judged_against_its_source(self):
        cases = [
            ("kept", [0, 0], [0, 0], []),
            ("second page pulled", [0, 0], [0, 7], ["page 2"]),
            ("as overprinted as the source", [7, 0], [7, 0], []),
        ]
        for name, source_pulls, rendered_pulls, pages in cases:
            with self.subTest(name):
                source, rendered = two_lines(*source_pulls), two_lines(*rendered_pulls)
                problems = []
                for n in range(source.page_count):
                    problems += overprint_problems(source[n], rendered[n])
                self.assertEqual([p.split(":")[0] for p in problems], pages)
                for problem in problems:
                    self.assertIn("3 words printed over others (the source has 0)", problem)
                    self.assertIn("'alpha' over 'delta'", problem)

    def test_report_prints_every_page_verdict(self):
        source, rendered = two_lines(0), two_lines(7)
        printed = io.StringIO()
        with redirect_stdout(printed):
            problems = overprint_problems(source[0], rendered[0], report=True)
            overprint_problems(source[0], source[0], report=True)
        self.assertEqual(len(problems), 1)
        lines = printed.getvalue().splitlines()
        self.assertEqual(len(lines), 2)
        self.assertIn("3 words printed over others", lines[0])
        self.assertIn("no more words printed over others", lines[1])


if __name__ == "__main__":
    unittest.main()
