#!/usr/bin/env bash
# Rebuilds the capture fixtures of this folder. Needs mutool (mupdf-tools), python3 and
# LibreOffice (soffice) with the Liberation, Carlito, Caladea and Noto CJK fonts. cjk_mixed.fodt
# (written by hand) holds a line that mixes Chinese, Latin and Greek words at 11 points.
# truetype_glyph_names.pdf reuses its Liberation Serif subset with glyph-name codes.
set -euo pipefail
cd "$(dirname "$0")"
# shellcheck source=../lib/office_print.sh
. ../lib/office_print.sh

python3 make_hand_fixtures.py
for page in *.page.txt; do
  mutool create -o "${page%.page.txt}.pdf" "$page"
done

python3 make_office_fixtures.py
office_print office_styles.fodt office_columns.fodt cjk_mixed.fodt
python3 make_truetype_names_fixture.py
