#!/usr/bin/python3
"""pgconvert on a page set in a font whose glyph data or widths table is damaged while its map
to Unicode still reads its codes (made by tests/data/damaged_fonts/make_fixtures.py).

Usage: check_damaged_fonts.py PGCONVERT FIXTURE FORMAT

Each job is done (exit 0) under a small limit of processor seconds. Its words, read back by the
output's consumer, are those of words.truth.json in order, whole (a widths table that gives
every glyph no width must not part each letter as a word). A font whose glyphs draw nothing
gets a page warning that names it; a damaged widths table alone costs nothing and says nothing.
For DOCX, pgdump (next to pgconvert) places each word where the truth has it begin, on the
line of its truth line. A JPEG page draws what the engine can: the line in the sound font.
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "engine", "text"))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
from check_bounded_job import check_output  # noqa: E402
from check_lost_objects import jpeg_darkness  # noqa: E402
from check_word_blanks import epub_words, txt_words  # noqa: E402
from job_checks import fail, run_limited  # noqa: E402

DATA = os.path.join(HERE, "..", "data", "damaged_fonts")
CPU_SECONDS = 10
GUARD_SECONDS = 600
PLACE_POINTS = 1.0  # how far a word may begin from where the truth has it
DAMAGED = ("page 1: the glyph data of its font BAAAAA+LiberationSerif is damaged and draws "
           "nothing; its text was kept where the font's widths place it, but is missing from "
           "the page's pictures")
# Fixture: the page warnings the job gives.
CASES = {
    "glyf_blank": [DAMAGED],
    "loca_blank": [DAMAGED],
    "hmtx_blank": [],
    "hmtx_cut": [],
}
# The JPEG's region in points from the top left that the line in the sound font darkens.
SOUND_LINE = (72, 160, 390, 200)


def docx_words(path, out):
    import docx
    return [w for p in docx.Document(path).paragraphs for w in p.text.split()]


READERS = {"txt": txt_words, "epub": epub_words, "docx": docx_words}


def dumped_words(pgdump, pdf):
    """Each word pgdump places on the page: (text, left edge, top edge) in points."""
    result = subprocess.run([pgdump, pdf, "--format", "docx"], capture_output=True, text=True,
                            check=True, timeout=GUARD_SECONDS)
    words = []

    def walk(items):
        for item in items:
            if item.get("kind") == "word":
                words.append((item["text"], item["box"][0], item["box"][1]))
            walk(item.get("members", []) + item.get("children", []))

    walk(json.loads(result.stdout)["pages"][0]["items"])
    return words


def check_places(pgdump, pdf, truth):
    dumped = dumped_words(pgdump, pdf)
    expected = [(word, x) for line in truth["lines"] for word, x in line]
    if [w for w, _, _ in dumped] != [w for w, _ in expected]:
        fail("pgdump's words %s where %s were due" % ([w for w, _, _ in dumped], expected))
    start = 0
    for line in truth["lines"]:
        placed = dumped[start:start + len(line)]
        start += len(line)
        if max(top for _, _, top in placed) - min(top for _, _, top in placed) > PLACE_POINTS:
            fail("the words of one line stand on several: %s" % placed)
        for (word, x), (_, left, _) in zip(line, placed):
            if abs(left - x) > PLACE_POINTS:
                fail("%r begins at %.1f pt where the page has it at %.1f pt" % (word, left, x))


def main():
    if len(sys.argv) != 4 or sys.argv[2] not in CASES:
        fail(__doc__)
    pgconvert, fixture, fmt = sys.argv[1:]
    pdf = os.path.join(DATA, fixture + ".pdf")
    with open(os.path.join(DATA, "words.truth.json"), encoding="utf-8") as f:
        truth = json.load(f)

    with tempfile.TemporaryDirectory(prefix="damaged-fonts-") as folder:
        result = run_limited([pgconvert, "--format", fmt, pdf, folder], CPU_SECONDS,
                             GUARD_SECONDS)
        print("exit %d\n%s" % (result.returncode, result.stderr))
        if result.returncode != 0:
            fail("exit %d" % result.returncode)
        warnings = [l[len("pgconvert: "):] for l in result.stderr.splitlines()
                    if l.startswith("pgconvert: page ")]
        if warnings != CASES[fixture]:
            fail("page warnings %s where %s were due" % (warnings, CASES[fixture]))
        check_output(folder, fmt)
        if fmt in READERS:
            path = os.path.join(folder, "%s.%s" % (fixture, fmt))
            words = READERS[fmt](path, folder)
            expected = [word for line in truth["lines"] for word, _ in line]
            if words != expected:
                fail("the words %s where %s were due" % (words, expected))
        if fmt == "docx":
            check_places(os.path.join(os.path.dirname(pgconvert), "pgdump"), pdf, truth)
        if fmt == "image":
            page = os.path.join(folder, fixture, "1.jpeg")
            if jpeg_darkness(page, SOUND_LINE) < 20:
                fail("the JPEG page misses the line in the sound font")


if __name__ == "__main__":
    main()
