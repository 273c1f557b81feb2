#!/usr/bin/python3
"""Converts a PDF to PPTX with pgconvert and checks that LibreOffice shows every word of it.

Usage: check_pptx_visible_words.py PGCONVERT SOURCE.pdf

- pgconvert --format pptx exits 0 and makes one PPTX that the package checker passes;
- no paragraph has an exact line spacing of 0 (a reader stacks such lines on one baseline);
- LibreOffice renders the PPTX to one PDF page per source page, and on each rendered page,
  cropped to the slide, every word of the source page (pdftotext) is there as often as in the
  source. A word is looked for in the page's text with its blanks taken out, so a word that the
  slide writes in two pieces still counts, while text that a line spacing hides, or that runs
  off the slide, does not. The slides write a bullet (U+2022) as a middle dot (U+00B7).
Exits 0 when every check passes; prints what failed otherwise.
"""

import collections
import glob
import os
import re
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from office_profile import office_profile  # noqa: E402
from source_pdf import normalised, page_count, page_sizes, run  # noqa: E402

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support",
                       "check_package.py")
ZERO_SPACING = re.compile(r"<a:lnSpc>\s*<a:spcPts val=\"0\"\s*/>")


def page_text(pdf, page, size=None):
    command = ["pdftotext", "-f", str(page), "-l", str(page)]
    if size:
        command += ["-x", "0", "-y", "0", "-W", str(int(size[0])), "-H", str(int(size[1]))]
    return " ".join(normalised(run(command + [pdf, "-"]).stdout.split()))


def hidden_words(source, rendered, page):
    shown = "".join(page_text(rendered, page, page_sizes(rendered)[page - 1]).split())
    wanted = collections.Counter(page_text(source, page).replace("\u2022", "\u00b7").split())
    return sorted(f"{word} ({count}x, shown {shown.count(word)}x)"
                  for word, count in wanted.items() if shown.count(word) < count)


def main(argv):
    if len(argv) != 2:
        print(__doc__)
        return 2
    pgconvert, source = argv
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        out = os.path.join(scratch, "out")
        os.mkdir(out)
        converted = run([pgconvert, "--format", "pptx", source, out])
        made = glob.glob(os.path.join(out, "*.pptx"))
        if converted.returncode != 0 or len(made) != 1:
            print(f"pgconvert failed ({converted.returncode}): {converted.stderr}")
            return 1
        pptx = made[0]
        checked = run(["/usr/bin/python3", CHECKER, "--kind", "pptx", pptx])
        if checked.returncode != 0:
            failures.append(f"package: {checked.stdout.strip()} {checked.stderr.strip()}")
        with zipfile.ZipFile(pptx) as package:
            for name in package.namelist():
                if re.match(r"ppt/slides/slide\d+\.xml$", name):
                    zeros = len(ZERO_SPACING.findall(package.read(name).decode("utf-8")))
                    if zeros:
                        failures.append(f"{name}: {zeros} paragraphs of line spacing 0")

        profile = os.path.join(scratch, "profile")
        run(["soffice", office_profile(profile), "--headless", "--convert-to",
             "pdf", "--outdir", scratch, pptx], timeout=600)
        rendered = os.path.splitext(os.path.join(scratch, os.path.basename(pptx)))[0] + ".pdf"
        pages = page_count(source)
        if not os.path.exists(rendered):
            failures.append("LibreOffice did not render the PPTX")
        elif page_count(rendered) != pages:
            failures.append(f"LibreOffice renders {page_count(rendered)} slides for {pages} pages")
        else:
            for page in range(1, pages + 1):
                missing = hidden_words(source, rendered, page)
                if missing:
                    failures.append(f"slide {page}: words not shown: {', '.join(missing)}")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
