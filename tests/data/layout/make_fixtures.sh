#!/usr/bin/env bash
# Prints the layout fixtures of this folder to PDF with LibreOffice (libreoffice-writer-nogui,
# fonts-liberation2). The flat-XML sources are written by hand:
#
#   drop_capital.fodt        a paragraph opening with a three-line drop capital
#   overprinted.fodt         a heading printed twice half a point apart (two page-anchored
#                            frames), and a line with a text shadow
#   two_column_section.fodt  a title, a two-column section and a closing line
#   decorations.fodt         underlined, struck-through and highlighted word pairs
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck source=../lib/office_print.sh
. ../lib/office_print.sh
office_print drop_capital.fodt overprinted.fodt two_column_section.fodt decorations.fodt
