#!/bin/sh
# Writes dash_chart.pdf: a small line chart as R draws one, in a user space of tenths of a
# point (so its dash arrays are ten times as long as they look), its axes solid and one stroked
# series in each dash kind, named in a legend in Helvetica:
#   dashed      [60 30]             long dashes
#   dotted      [0 25], round caps  dots
#   dash-dot    [60 20 10 20]
#   sparse      [90]                nine points on, nine off (read as the dash-dot-dot kind)
# Needs mutool.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
page=$(mktemp)
trap 'rm -f "$page"' EXIT

# series NAME DASH CAP Y0: a stroked polyline of eight points rising and falling from Y0 and its
# legend entry (a short stroke of the same dash and the name); Y0 and the points in points.
series() {
  y=$(($4 * 10))
  legend_y=$(((640 - $4 / 4) * 10))
  echo "q 0.1 0 0 0.1 0 0 cm 0 0 0.6 RG 15 w $3 J $2 0 d"
  echo "1000 $y m 1600 $((y + 400)) l 2200 $((y + 100)) l 2800 $((y + 600)) l"
  echo "3400 $((y + 200)) l 4000 $((y + 700)) l 4600 $((y + 300)) l 5200 $((y + 500)) l S"
  echo "4000 $legend_y m 4400 $legend_y l S Q"
  echo "BT /F1 9 Tf 446 $(($legend_y / 10 - 3)) Td ($1) Tj ET"
}

{
  echo "%%MediaBox 0 0 612 792"
  echo "%%Font F1 Helvetica"
  echo "%%Font F2 Helvetica-Bold"
  echo "BT /F2 14 Tf 100 740 Td (Readings of four stations) Tj ET"
  echo "0 G 1 w 90 500 m 90 100 l 540 100 l S"
  echo "BT /F1 9 Tf 100 86 Td (Station readings per month, one dash kind a station) Tj ET"
  series "dashed" "[60 30]" 0 140
  series "dotted" "[0 25]" 1 220
  series "dash-dot" "[60 20 10 20]" 0 300
  series "sparse" "[90]" 0 380
} > "$page"
mutool create -o "$here/dash_chart.pdf" "$page"
