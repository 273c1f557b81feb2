#!/usr/bin/python3
"""pgconvert on one-page files of a few KB whose one object asks the rasteriser for minutes of
work in a single call (made by tests/data/paint_cost/make_fixtures.py), and a stop answered
while the engine is inside a call that never looks at it.

Usage: check_paint_cost.py PGCONVERT FIXTURE FORMAT
       check_paint_cost.py PGCONVERT stop

Each job is done (exit 0) under a limit of processor seconds far below what painting the object
costs, with the page's text before and after it. Where the format paints that object into the
page's pictures, a page warning names what was left out; a format that takes no pictures (TXT)
gives none.

`stop` runs an OCR job, whose recognition of a page is one call of the OCR engine that reads no
stop, sends one SIGTERM once the job is under way and requires the process to end by it within
two seconds, leaving nothing in the output folder or the temporary folder.
"""
import os
import signal
import subprocess
import sys
import tempfile

import fitz

from check_bounded_job import check_output
from job_checks import fail, interrupt, outputs, run_limited, wait_for_cpu
from output_text import folder_text

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data")
CPU_SECONDS = 10
GUARD_SECONDS = 600
PICTURE_FORMATS = ("docx", "doc", "rtf", "pptx", "epub", "image")
# The page's text is read back from these.
TEXT_FORMATS = ("txt", "docx")

PATHS = "its paths hold too many edges to be painted"
SHADES = "its shadings hold too many triangles to be painted"
GLYPHS = "its text draws too many edges to be painted"
PICTURES = "its pictures decode to more than"
# Only JPEG and EPUB pages paint their text into a picture; elsewhere text stays text.
PAINTED_TEXT = ("image", "epub")

# Fixture: (the object's name in its text lines, [(warning, formats that must give it)]).
CASES = {
    "mesh_100000": ("mesh", [(SHADES, PICTURE_FORMATS)]),
    "mesh_10000": ("mesh", [(SHADES, PICTURE_FORMATS)]),
    "clip_zigzag": ("clip", [(PATHS, PICTURE_FORMATS)]),
    "type3_path": ("glyphs", [(GLYPHS, PAINTED_TEXT)]),
    "stroked_w": ("letters", [(GLYPHS, PAINTED_TEXT)]),
    "type3_inline": ("glyphs", [(PICTURES, PICTURE_FORMATS), (GLYPHS, PAINTED_TEXT)]),
    # Read past without unpacking its data, also where no picture is kept.
    "inline_packed": ("picture", [(PICTURES, PICTURE_FORMATS)]),
    # In DOCX, DOC and RTF the fill is a shape of its own, not painted.
    "upright_fill": ("fill", [(PATHS, ("image", "epub"))]),
    "thick_stroke": ("stroke", [(PATHS, PICTURE_FORMATS)]),
    "dashes": ("dashes", [(PATHS, PICTURE_FORMATS)]),
}

ENV = dict(os.environ, QT_QPA_PLATFORM="offscreen")


def run_fixture(pgconvert, fixture, fmt):
    name, warnings = CASES[fixture]

    with tempfile.TemporaryDirectory(prefix="paint-cost-") as folder:
        pdf = os.path.join(DATA, "paint_cost", fixture + ".pdf")
        result = run_limited([pgconvert, "--format", fmt, pdf, folder], CPU_SECONDS,
                             GUARD_SECONDS, env=ENV)
        print("exit %d\n%s" % (result.returncode, result.stderr))
        if result.returncode < 0:
            fail("the job ended by signal %d" % -result.returncode)
        if result.returncode != 0:
            fail("exit %d" % result.returncode)
        given = [l for l in result.stderr.splitlines() if l.startswith("pgconvert: page ")]
        if fmt not in PICTURE_FORMATS and given:
            fail("a page warning where no picture is taken: %s" % given)
        for warning, formats in warnings:
            if fmt in formats and not any(l.startswith("pgconvert: page 1: ") and warning in l
                                          for l in given):
                fail("no page warning with '%s'" % warning)
        check_output(folder, fmt)
        if fmt in TEXT_FORMATS:
            text = folder_text(folder, fmt) or ""
            for line in ("Before the " + name, "After the " + name):
                if line not in text:
                    fail("the page's text misses %r: %r" % (line, text[:300]))


def scanned_pages(path, copies):
    # The scanned page many times over: the job is still recognising a page when it is stopped,
    # however fast the machine reads one.
    scan = fitz.open(os.path.join(DATA, "ocr", "eng_scan.pdf"))
    pages = fitz.open()
    for _ in range(copies):
        pages.insert_pdf(scan)
    pages.save(path)


def run_stop(pgconvert):
    with tempfile.TemporaryDirectory(prefix="paint-cost-stop-") as root:
        pdf = os.path.join(root, "scans.pdf")
        scanned_pages(pdf, 20)
        out = os.path.join(root, "out")
        tmp = os.path.join(root, "tmp")
        os.mkdir(out)
        os.mkdir(tmp)
        job = subprocess.Popen([pgconvert, "--ocr", "--lang", "eng", "--format", "txt", pdf, out],
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                               env=dict(ENV, TMPDIR=tmp))
        # Recognition takes seconds of processor time after the job's start.
        if not wait_for_cpu(job, 1.5, GUARD_SECONDS):
            fail("the job ended before it could be stopped: %s" % job.stderr.read())
        took, _ = interrupt(job, GUARD_SECONDS, signal.SIGTERM)
        print("ended %.2f s after SIGTERM, exit %d" % (took, job.returncode))
        if job.returncode != -signal.SIGTERM:
            fail("exit %d where a stopped job ends by SIGTERM: %s" %
                 (job.returncode, job.stderr.read()))
        if took > 2:
            fail("the stop took %.2f s" % took)
        if outputs(out) or os.listdir(tmp):
            fail("the stopped job left %s and %s" % (outputs(out), os.listdir(tmp)))


def main():
    if len(sys.argv) == 3 and sys.argv[2] == "stop":
        run_stop(sys.argv[1])
        return
    if len(sys.argv) != 4 or sys.argv[2] not in CASES:
        fail(__doc__)
    run_fixture(*sys.argv[1:])


if __name__ == "__main__":
    main()
