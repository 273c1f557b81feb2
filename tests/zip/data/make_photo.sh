#!/usr/bin/env bash
# Regenerates photo.jpg: a 400 x 300 baseline JPEG of smooth shapes with seeded noise, used as an
# already-compressed input for the deflate tests and the benchmark.
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
/usr/bin/python3 - "$tmp/photo.ppm" <<'PY'
import math, random, sys
random.seed(1951)
w, h = 400, 300
rows = []
for y in range(h):
    row = bytearray()
    for x in range(w):
        r = 128 + 100 * math.sin(x / 37.0) * math.cos(y / 23.0)
        g = 128 + 90 * math.sin((x + y) / 51.0)
        b = 255 * ((x - 200) ** 2 + (y - 150) ** 2 < 90 ** 2)
        n = random.randint(-24, 24)
        row += bytes(max(0, min(255, int(v) + n)) for v in (r, g, b))
    rows.append(bytes(row))
with open(sys.argv[1], "wb") as f:
    f.write(b"P6\n%d %d\n255\n" % (w, h))
    f.writelines(rows)
PY
cjpeg -quality 85 "$tmp/photo.ppm" > photo.jpg
