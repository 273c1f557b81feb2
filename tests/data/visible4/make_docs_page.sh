#!/bin/sh
# Prints docs_page.pdf with wkhtmltopdf (0.12.6, Qt WebKit, as Debian 12 ships it): two A4 pages
# of a documentation site, headings, paragraphs with inline code, a ruled table with a shaded
# header row, and code blocks on light rounded boxes, each with a small dark rounded "COPY"
# button whose white label stands at the block's right end (one block's line runs up to it).
# Usage: make_docs_page.sh [FOLDER] (default: this script's). The tool is found as
# $WKHTMLTOPDF or on the PATH; it is not installed for the tests, so the page is committed. To
# run it without installing it: `apt-get download` it and the libraries it needs that are
# missing, `dpkg-deb -x` each into one folder and set LD_LIBRARY_PATH and QT_PLUGIN_PATH to its
# usr/lib/x86_64-linux-gnu and qt5/plugins.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here}
tool=${WKHTMLTOPDF:-wkhtmltopdf}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

block() {
  printf '<div class="block"><span class="copy">COPY</span><pre>%s</pre></div>\n' "$1"
}

{
  cat <<'HTML'
<!DOCTYPE html><html><head><meta charset="utf-8"><title>Station tools</title><style>
body { font: 10.5pt "DejaVu Sans"; color: #1f2328; margin: 0 }
h1 { font-size: 20pt; margin: 0 0 8px; border-bottom: 1px solid #d0d7de; padding-bottom: 4px }
h2 { font-size: 14pt; margin: 18px 0 6px }
p { margin: 6px 0; line-height: 1.45 }
.block { position: relative; margin: 8px 0 12px }
.block pre { margin: 0; padding: 10px 70px 10px 12px; background: #f6f8fa;
  border: 1px solid #d0d7de; border-radius: 6px; font: 9pt "DejaVu Sans Mono"; line-height: 1.4;
  white-space: pre-wrap }
.copy { position: absolute; right: 7px; top: 7px; background: #24292f; color: #ffffff;
  font: bold 7pt "DejaVu Sans"; letter-spacing: 1px; padding: 3px 7px; border-radius: 4px }
code { font: 9pt "DejaVu Sans Mono"; background: #eff1f3; padding: 1px 3px; border-radius: 3px }
table { border-collapse: collapse; margin: 8px 0; width: 100% }
th, td { border: 1px solid #d0d7de; padding: 4px 8px; text-align: left; font-size: 9.5pt }
th { background: #f6f8fa }
</style></head><body>
<h1>Station tools: getting started</h1>
<p>The station tools fetch the readings of a weather station, check them and write them as a
table a week long. This page shows how to install them, fetch a first week and read the table.</p>
<h2>Installing</h2>
<p>Install the package from the project's mirror; the tools need <code>python3</code> and a
network connection.</p>
HTML
  block '$ sudo apt-get install station-tools
$ station-tool --version'
  echo '<p>A second machine that only reads the tables needs the reader alone:</p>'
  block '$ sudo apt-get install --no-install-recommends station-reader station-plotter station-docs station-tools-common'
  cat <<'HTML'
<h2>Fetching a week</h2>
<p>Name the station and the week; the tool writes <code>week-NN.csv</code> in the current folder
and prints how many readings it kept.</p>
HTML
  block '$ station-tool --fetch north-ridge --week 14
fetched 2016 readings, kept 2011 (5 out of range)
$ station-tool --check week-14.csv
week-14.csv: 7 days, 288 readings a day'
  cat <<'HTML'
<p>Options that change what is kept:</p>
<table>
<tr><th>Option</th><th>Default</th><th>What it does</th></tr>
<tr><td><code>--range LOW:HIGH</code></td><td>-40:60</td><td>Readings outside are dropped</td></tr>
<tr><td><code>--step MINUTES</code></td><td>5</td><td>Time between two kept readings</td></tr>
<tr><td><code>--units si|us</code></td><td>si</td><td>Units of the written table</td></tr>
<tr><td><code>--quiet</code></td><td>off</td><td>Prints nothing but errors</td></tr>
</table>
<h2>Reading the table</h2>
<p>Each row holds one reading: the time, the temperature, the pressure and the wind.</p>
HTML
  block 'import csv
with open("week-14.csv") as f:
    for row in csv.DictReader(f):
        print(row["time"], row["temperature"], row["pressure"], row["wind"])'
  echo '<p>To plot a day, pick its rows by date and give them to any plotting library.</p>'
  block '$ station-tool --plot week-14.csv --day 2024-04-03 --out day.png'
  for i in 0 1 2 3 4 5; do
    week=$((10 + i))
    echo "<h2>Section $((i + 2)): more about week $week</h2>"
    echo "<p>Readings are kept once a step; a reading that falls between two steps is moved to the"
    echo "nearer one, and the table notes how many were moved in its last column. Week $week has"
    echo "$((280 + i)) readings a day.</p>"
    block "\$ station-tool --fetch south-valley --week $week --step $((i + 1))
\$ station-tool --check week-$week.csv --strict"
    echo '<p>Use <code>--strict</code> to stop at the first reading out of range; without it the'
    echo 'tool goes on and counts them.</p>'
    block "\$ station-tool --merge week-$week.csv week-$((week + 1)).csv --out fortnight-$i.csv"
  done
  echo '</body></html>'
} > "$work/page.html"
QT_QPA_PLATFORM=offscreen "$tool" -q --page-size A4 "$work/page.html" "$out/docs_page.pdf"
