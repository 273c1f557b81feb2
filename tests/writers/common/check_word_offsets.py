#!/usr/bin/python3
"""Converts PDFs to RTF and PPTX with pgconvert and checks that LibreOffice sets the RTF's words
as near to where the PDF has them as the PPTX's, which places every line by itself, and breaks
no more of them over two lines.

Usage: check_word_offsets.py PGCONVERT SOURCE.pdf... [--report]

The measure is word_offsets.py's: per page the 90th percentile of the vertical offsets of the
words both pages hold once, then the median over pages. The RTF's may exceed the PPTX's by
SLACK points at most. Of the words a source page holds once, the RTF may leave no more unshown
whole than the PPTX does.
"""

import argparse
import os
import sys
import tempfile

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from rendered_conversion import converted_in_formats, exit_code, render_all  # noqa: E402
from word_offsets import DocumentOffsets  # noqa: E402

SLACK = 2.0
FORMATS = ("rtf", "pptx")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pgconvert")
    parser.add_argument("sources", nargs="+")
    parser.add_argument("--report", action="store_true", help="print the measures, never fail")
    args = parser.parse_args()
    problems = []
    with tempfile.TemporaryDirectory() as folder:
        outputs = []
        for n, source in enumerate(args.sources):
            made = converted_in_formats(args.pgconvert, source, FORMATS, folder)
            for fmt in FORMATS:
                named = os.path.join(folder, f"{n}_{fmt}.{fmt}")
                os.rename(made[fmt], named)
                outputs.append((source, fmt, named))
        rendered = render_all([path for _, _, path in outputs], folder)
        measures = {}
        for (source, fmt, _), pdf in zip(outputs, rendered):
            measures[(source, fmt)] = DocumentOffsets(fitz.open(source), fitz.open(pdf))
        for source in args.sources:
            rtf, pptx = measures[(source, "rtf")], measures[(source, "pptx")]
            name = os.path.basename(source)
            if args.report:
                print(f"{name}: rtf {rtf}; pptx {pptx}")
            if rtf.median() is None or pptx.median() is None:
                problems.append(f"{name}: no words paired")
            elif rtf.median() > pptx.median() + SLACK:
                problems.append(f"{name}: RTF words {rtf.median():.1f} pt off, PPTX "
                                f"{pptx.median():.1f} pt")
            if rtf.broken > pptx.broken:
                problems.append(f"{name}: RTF breaks or loses {rtf.broken} words, PPTX "
                                f"{pptx.broken}")
    return exit_code(problems, args.report)


if __name__ == "__main__":
    sys.exit(main())
