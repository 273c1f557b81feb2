#!/usr/bin/python3
"""pgconvert on pages whose objects ask for more memory than there can be where the page runs
other content (a form in a form, a pattern's tile, a Type 3 glyph, one shading met nine times),
and on pages whose pictures the decoding budget must count right (made by
tests/data/lost_objects/make_fixtures.py).

Usage: check_lost_objects.py PGCONVERT FIXTURE FORMAT

Each job is done (exit 0) under a small limit of processor seconds, with every line of the
page's text and the page warning the case asks for. A JPEG page is drawn: it is not left white,
and where the case says so a region of it holds the picture. `inline_992mb` runs under an
address-space limit of 1,000,000 KB, below what its picture decodes to beside the process:
its picture is left blank with a warning that names the limit, and the page keeps its text.
`inline_indexed` runs under 400,000 KB: its picture fits the budget that leaves, but memory runs
out while it is decoded; that picture alone is left out, with a warning that says so.
"""
import os
import subprocess
import sys
import tempfile

from check_bounded_job import check_output
from job_checks import fail, run_limited
from output_text import folder_text

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data", "lost_objects")
CPU_SECONDS = 10
GUARD_SECONDS = 600
LOST = "part of the page cannot be read: an object of it asks for more memory than there can be"
KEPT = "; the rest of the page was kept"

# Fixture: (lines of text, the page warning's words or None for no warning, the JPEG's region
# in points from the top left that the page's picture darkens, or None, the address-space limit
# in KB or None).
CASES = {
    "form_nested": (["Page line before the forms", "Outer form line before",
                     "Inner form line before", "Inner form line after", "Outer form line after",
                     "Page line after the forms"], LOST + KEPT, None, None),
    "tiling_pattern": (["Line before the pattern", "Line after the pattern",
                        "Last line of the page"], LOST + KEPT, (100, 342, 150, 392), None),
    "type3_glyph": (["Line before the glyphs", "Line after the glyphs"], LOST + KEPT, None, None),
    "shading_nine": (["Line 0 before the shadings"] +
                     ["Line %d after shading %d" % (k, k) for k in range(1, 10)],
                     LOST + " (met 9 times; each was left out)" + KEPT, None, None),
    "icons_400": (["Four hundred icons of one picture"], None, (553, 98, 577, 122), None),
    "inline_992mb": (["Before the inline picture", "After the inline picture"],
                     "(what the address-space limit leaves); the pictures past that were left "
                     "blank", None, 1000000),
    # Counted within what the limit leaves, its decoding runs out of memory for real when the
    # palette is applied.
    "inline_indexed": (["Before the inline picture", "After the inline picture"],
                       "part of the page cannot be read: memory ran out for a picture of it, "
                       "left out" + KEPT, None, 400000),
}


def jpeg_darkness(path, box):
    """The mean darkness (0 white, 255 black) of the JPEG page inside `box` (points), or of
    the whole page without one."""
    result = subprocess.run(
        ["/usr/bin/python3", "-c",
         "import fitz, sys\n"
         "pix = fitz.Pixmap(sys.argv[1])\n"
         "box = [float(v) * pix.width / 612 for v in sys.argv[2:]] or "
         "[0, 0, pix.width, pix.height]\n"
         "x0, y0, x1, y1 = (int(v) for v in box)\n"
         "total = count = 0\n"
         "for y in range(y0, y1):\n"
         "    for x in range(x0, x1):\n"
         "        total += 255 - sum(pix.pixel(x, y)[:3]) / 3\n"
         "        count += 1\n"
         "print(total / count)\n", path] + [str(v) for v in (box or ())],
        capture_output=True, text=True, check=True)
    return float(result.stdout)


def main():
    if len(sys.argv) != 4 or sys.argv[2] not in CASES:
        fail(__doc__)
    pgconvert, fixture, fmt = sys.argv[1:]
    texts, warning, region, kilobytes = CASES[fixture]

    with tempfile.TemporaryDirectory(prefix="lost-object-") as folder:
        pdf = os.path.join(DATA, fixture + ".pdf")
        result = run_limited([pgconvert, "--format", fmt, pdf, folder], CPU_SECONDS,
                             GUARD_SECONDS, kilobytes)
        print("exit %d\n%s" % (result.returncode, result.stderr))
        if result.returncode != 0:
            fail("exit %d" % result.returncode)
        warnings = [l for l in result.stderr.splitlines() if l.startswith("pgconvert: page ")]
        if warning is None and warnings:
            fail("a page warning where nothing is lost: %s" % warnings)
        if warning is not None and not any(warning in l for l in warnings):
            fail("no page warning with %r" % warning)
        check_output(folder, fmt)
        if fmt in ("txt", "docx"):
            text = folder_text(folder, fmt) or ""
            for line in texts:
                if line not in text:
                    fail("the page's text misses %r: %r" % (line, text[:400]))
        if fmt == "image":
            page = os.path.join(folder, fixture, "1.jpeg")
            if jpeg_darkness(page, None) < 0.2:
                fail("the JPEG page is left white")
            if region and jpeg_darkness(page, region) < 20:
                fail("the JPEG page's picture is missing from %s" % (region,))


if __name__ == "__main__":
    main()
