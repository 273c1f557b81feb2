#!/usr/bin/python3
"""Converts a 100-page text PDF to RTF with pgconvert and with LibreOffice's PDF import
(soffice --headless --infilter=writer_pdf_import --convert-to rtf), in one run, and prints
pages per second, the peak memory of each and the ratio of their times.

Usage: rtf_bench.py PGCONVERT   (best a release build's pgconvert)
The PDF is the generated 100 pages of plain text of conversion_bench.py.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from conversion_bench import compare_with_libreoffice  # noqa: E402


def main(argv):
    if len(argv) != 1:
        print(__doc__)
        return 2
    return compare_with_libreoffice(os.path.abspath(argv[0]), "rtf", "writer_pdf_import",
                                    size_of="text.rtf")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
