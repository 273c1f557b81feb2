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
profile=$(mktemp -d)
trap 'rm -rf "$profile"' EXIT
soffice -env:UserInstallation="file://$profile" --headless --convert-to pdf --outdir . \
  drop_capital.fodt overprinted.fodt two_column_section.fodt decorations.fodt >/dev/null
