#!/usr/bin/python3
"""Self-test of overprinted_words.py on pages made here: lines a rendering pulled onto the line
above are reported, page by page, and lines that only touch by their ascent and descent, that
only a font's declared height sets over each other, or that the source already prints over each
other, are not."""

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


def tall_font_lines(pitch, size=10.5):
    """A page of two lines `pitch` points apart in a font that declares its ascent and descent
    as LibreOffice's subset of a CJK font does (its bounding box: 1.808 over the baseline, 1.048
    under it) while its glyphs, squares, stand 0.88 over and 0.12 under."""
    doc = fitz.open()
    page = doc.new_page(width=300, height=200)
    procs = {}
    for name, text in (("a", b"1000 0 0 -120 1000 880 d1 50 -120 900 1000 re f"),
                       ("space", b"500 0 d0")):
        procs[name] = doc.get_new_xref()
        doc.update_object(procs[name], "<<>>")
        doc.update_stream(procs[name], text)
    font = doc.get_new_xref()
    widths = " ".join(["500"] + ["0"] * 64 + ["1000"])
    doc.update_object(font, "<</Type/Font/Subtype/Type3/FontBBox[0 -1048 1000 1808]"
                      "/FontMatrix[0.001 0 0 0.001 0 0]"
                      f"/CharProcs<</a {procs['a']} 0 R/space {procs['space']} 0 R>>"
                      "/Encoding<</Type/Encoding/Differences[32/space 97/a]>>"
                      f"/FirstChar 32/LastChar 97/Widths[{widths}]/Resources<<>>>>")
    doc.xref_set_key(page.xref, "Resources", f"<</Font<</T3 {font} 0 R>>>>")
    lines = "".join(f"BT /T3 {size} Tf 20 {150 - k * pitch} Td (aaaa aaa aa) Tj ET\n"
                    for k in range(2))
    contents = doc.get_new_xref()
    doc.update_object(contents, "<<>>")
    doc.update_stream(contents, lines.encode())
    doc.xref_set_key(page.xref, "Contents", f"{contents} 0 R")
    return fitz.open("pdf", doc.tobytes())


class OverprintedWordsTest(unittest.TestCase):
    def test_words_over_words_of_another_line(self):
        for pull, count in [(0, 0), (3, 0), (6, 3), (PITCH, 3)]:
            with self.subTest(pull=pull):
                doc = two_lines(pull)
                words = overprinted_words(doc[0])
                self.assertEqual(len(words), count, words)

    def test_a_font_declared_far_taller_than_its_glyphs(self):
        # Lines set apart as a word processor sets CJK text are not over each other though the
        # font's declared boxes, near three times its size, overlap; lines whose glyphs strike
        # each other still are.
        for pitch, count in [(15.6, 0), (12, 0), (10, 0), (8, 3), (5, 3)]:
            with self.subTest(pitch=pitch):
                doc = tall_font_lines(pitch)
                words = overprinted_words(doc[0])
                self.assertEqual(len(words), count, words)
                self.assertEqual(fitz.TOOLS.set_small_glyph_heights(), False)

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
