#!/bin/sh
# Copies page 51 of Debian's ReportLab user guide into guide_encodings.pdf: tables of a font's
# characters one under the other, each with grey header cells, the ZapfDingbats table's rows
# set close. A reader that lays those rows taller pushes the table's last row under the next
# table's header cells.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
guide=/usr/share/doc/python-reportlab-doc/reportlab-userguide.pdf
if [ ! -e "$guide" ]; then
    echo "$guide is missing: install Debian's python-reportlab-doc" >&2
    exit 1
fi
qpdf --remove-unreferenced-resources=yes "$guide" --pages "$guide" 51 -- "$here/guide_encodings.pdf"
