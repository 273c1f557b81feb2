#!/bin/sh
# Writes standard_fonts.pdf: a page of a manual as Apache FOP prints one, in the PDF standard
# fonts, none embedded: a heading in Helvetica-Bold, text in Helvetica and Helvetica-Oblique, a
# program listing in Courier and Courier-Bold, and a footer line in Times-Roman. Needs mutool.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
page=$(mktemp)
trap 'rm -f "$page"' EXIT

# text FONT SIZE X Y TEXT
text() {
  echo "BT /$1 $2 Tf $3 $4 Td ($5) Tj ET"
}

{
  echo "%%MediaBox 0 0 612 792"
  echo "%%Font HB Helvetica-Bold"
  echo "%%Font H Helvetica"
  echo "%%Font HO Helvetica-Oblique"
  echo "%%Font C Courier"
  echo "%%Font CB Courier-Bold"
  echo "%%Font T Times-Roman"
  text HB 16 72 720 "Installing the server"
  text H 10 72 690 "Unpack the archive into a folder of your choice, build the programs and"
  text H 10 72 676 "install them. The build needs a compiler and the usual development tools;"
  text H 10 72 662 "every step below runs as an ordinary user except the last one."
  text HO 10 72 640 "Example 1. Building from the sources"
  y=616
  for line in '$ tar xzf server-1.4.tar.gz' '$ cd server-1.4' \
      '$ ./configure --prefix=/opt/server' '$ make && make check' '# make install'; do
    text C 9 90 $y "$line"
    y=$((y - 12))
  done
  text CB 9 90 $y "Result: /opt/server/bin/serverd"
  text H 10 72 540 "Once installed, start the daemon with the service manager of your system."
  text T 9 72 72 "Administration guide, chapter 2, page 7"
} > "$page"
mutool create -o "$here/standard_fonts.pdf" "$page"
