#!/usr/bin/python3
"""Converts PDFs to RTF, DOCX and PPTX with pgconvert and checks that LibreOffice sets the RTF's
and the DOCX's words nearly as near to where the PDF has them as the PPTX's, which places every
line by itself, and breaks no more of them over two lines.

Usage: check_word_offsets.py PGCONVERT SOURCE.pdf... [--pptx-most POINTS] [--flow-most POINTS]
                            [--report]

The measure is word_offsets.py's: per page the 90th percentile of the vertical offsets of the
words both pages hold once, then the median over pages. The RTF's may exceed the PPTX's by
SLACK["rtf"] points at most, the DOCX's by SLACK["docx"] (LibreOffice sets a Word file's tables a
little apart from the PDF's). Of the words a source page holds once, the RTF may leave no more
unshown whole than the PPTX does (a Word file's turned text is WordArt, which LibreOffice draws
as outlines: the DOCX's are not counted). With --pptx-most, the PPTX's own measure is at most
POINTS (a table row set taller than the source's moves every row under it). With --flow-most,
the RTF's and the DOCX's are at most POINTS each (text a format sets lower than the PDF by the
same small step on every line).
"""

import argparse
import os
import sys
import tempfile

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from rendered_conversion import converted_in_formats, exit_code, render_all  # noqa: E402
from word_offsets import DocumentOffsets  # noqa: E402

SLACK = {"rtf": 2.0, "docx": 3.0}
FORMATS = ("rtf", "docx", "pptx")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pgconvert")
    parser.add_argument("sources", nargs="+")
    parser.add_argument("--pptx-most", type=float, help="the most the PPTX's measure may be")
    parser.add_argument("--flow-most", type=float,
                        help="the most the RTF's and the DOCX's measures may be")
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
            name = os.path.basename(source)
            pptx = measures[(source, "pptx")]
            if args.report:
                print(f"{name}: " + "; ".join(f"{fmt} {measures[(source, fmt)]}"
                                              for fmt in FORMATS))
            if (args.pptx_most is not None and pptx.median() is not None
                    and pptx.median() > args.pptx_most):
                problems.append(f"{name}: PPTX words {pptx.median():.1f} pt off")
            for fmt, slack in SLACK.items():
                flow = measures[(source, fmt)]
                if flow.median() is None or pptx.median() is None:
                    problems.append(f"{name}: no words paired")
                    continue
                if args.flow_most is not None and flow.median() > args.flow_most:
                    problems.append(f"{name}: {fmt.upper()} words {flow.median():.1f} pt off, "
                                    f"at most {args.flow_most:g} allowed")
                if flow.median() > pptx.median() + slack:
                    problems.append(f"{name}: {fmt.upper()} words {flow.median():.1f} pt off, "
                                    f"PPTX {pptx.median():.1f} pt")
                if fmt == "rtf" and flow.broken > pptx.broken:
                    problems.append(f"{name}: {fmt.upper()} breaks or loses {flow.broken} words, "
                                    f"PPTX {pptx.broken}")
    return exit_code(problems, args.report)


if __name__ == "__main__":
    sys.exit(main())
