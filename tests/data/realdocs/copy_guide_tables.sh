#!/bin/sh
# Copies two pages of Debian's ReportLab user guide into guide_tables.pdf: ruled tables that
# follow a paragraph, with merged cells (page 89) and with cells whose text sits lower than the
# row's top (page 111). A reader that puts an empty line above such a table moves it and
# everything below it down the page.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
guide=/usr/share/doc/python-reportlab-doc/reportlab-userguide.pdf
if [ ! -e "$guide" ]; then
    apt-get install -y python-reportlab-doc
fi
qpdf --remove-unreferenced-resources=yes "$guide" --pages "$guide" 89,111 -- "$here/guide_tables.pdf"
