#!/bin/sh
# Writes dash_chart.pdf: a small line chart as plotting programs draw one, its axes solid and one
# stroked series in each dash kind, named in a legend in Helvetica:
#   dashed      [6 3]            long dashes
#   dotted      [0 2.5], round   dots, as R draws them
#   dash-dot    [6 2 1 2]
#   sparse      [9]              nine on, nine off (read as the dash-dot-dot kind)
# Needs mutool.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
page=$(mktemp)
trap 'rm -f "$page"' EXIT

# series NAME DASH CAP Y0: a stroked polyline of eight points rising and falling from Y0 and its
# legend entry (a short stroke of the same dash and the name).
series() {
  legend_y=$((640 - $4 / 4))
  echo "q 0 0 0.6 RG 1.5 w $3 J $2 0 d"
  echo "100 $4 m 160 $(($4 + 40)) l 220 $(($4 + 10)) l 280 $(($4 + 60)) l 340 $(($4 + 20)) l"
  echo "400 $(($4 + 70)) l 460 $(($4 + 30)) l 520 $(($4 + 50)) l S"
  echo "400 $legend_y m 440 $legend_y l S Q"
  echo "BT /F1 9 Tf 446 $((legend_y - 3)) Td ($1) Tj ET"
}

{
  echo "%%MediaBox 0 0 612 792"
  echo "%%Font F1 Helvetica"
  echo "%%Font F2 Helvetica-Bold"
  echo "BT /F2 14 Tf 100 740 Td (Readings of four stations) Tj ET"
  echo "0 G 1 w 90 500 m 90 100 l 540 100 l S"
  echo "BT /F1 9 Tf 100 86 Td (Station readings per month, one dash kind a station) Tj ET"
  series "dashed" "[6 3]" 0 140
  series "dotted" "[0 2.5]" 1 220
  series "dash-dot" "[6 2 1 2]" 0 300
  series "sparse" "[9]" 0 380
} > "$page"
mutool create -o "$here/dash_chart.pdf" "$page"
