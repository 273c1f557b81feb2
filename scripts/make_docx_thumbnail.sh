#!/usr/bin/env bash
# Makes the DOCX template's placeholder thumbnail: a 4 x 4 white baseline JPEG (libjpeg-turbo-progs).
set -euo pipefail
cd "$(dirname "$0")/../Resource/DocxRes/docProps"
tmp=$(mktemp)
trap 'rm -f "$tmp"' EXIT
{ printf 'P3\n4 4\n255\n'; for _ in $(seq 16); do printf '255 255 255 '; done; } > "$tmp"
cjpeg -quality 75 "$tmp" > thumbnail.jpeg
