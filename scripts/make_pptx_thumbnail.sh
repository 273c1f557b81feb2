#!/usr/bin/env bash
# Draws the PowerPoint template's thumbnail: a white slide with a grey frame and three grey text
# bars, 256 x 192, as a baseline JPEG (libjpeg-turbo's cjpeg).
set -euo pipefail
cd "$(dirname "$0")/.."
out=Resource/PptxRes/docProps/thumbnail.jpeg
ppm=$(mktemp --suffix=.ppm)
trap 'rm -f "$ppm"' EXIT
/usr/bin/python3 - "$ppm" <<'PY'
import sys
w, h = 256, 192
rows = []
for y in range(h):
    row = bytearray()
    for x in range(w):
        grey = 255
        if x < 2 or y < 2 or x >= w - 2 or y >= h - 2:
            grey = 160
        for top in (40, 80, 120):
            if top <= y < top + 14 and 32 <= x < (224 if top != 120 else 160):
                grey = 200
        row += bytes((grey, grey, grey))
    rows.append(bytes(row))
with open(sys.argv[1], "wb") as f:
    f.write(b"P6\n%d %d\n255\n" % (w, h))
    f.write(b"".join(rows))
PY
cjpeg -quality 85 -baseline "$ppm" > "$out"
