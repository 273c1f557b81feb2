#!/bin/sh
# Makes the real-document fixtures of word blanks, line-end hyphens and link targets:
# - weasyprint_page.pdf: pages 1 and 3 of leex.html from erlang-doc printed by WeasyPrint (a
#   documentation page with a sidebar of contents): kerned capitals ("Top", "Table", "Types"),
#   whose next letter the font pulls back under them, links with javascript: targets, and
#   https: and file: targets;
# - fop_manual.pdf: pages 14 to 16 of the SNMP manual of erlang-doc (Apache FOP), whose lines
#   end in words broken at their own hyphen ("sub-" / "identifier");
# - link_schemes.pdf: a short HTML page of this script printed by WeasyPrint with links of
#   https:, ftp:, file:, news:, javascript:, vbscript: and data: targets.
# The printed pages depend on WeasyPrint's version and fonts (Debian 12: WeasyPrint 57,
# DejaVu fonts). erlang-doc and weasyprint must be installed.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
doc=/usr/share/doc/erlang-doc
weasyprint -q "$doc/lib/parsetools-2.4.1/doc/html/leex.html" "$work/leex.pdf"
qpdf --remove-unreferenced-resources=yes "$work/leex.pdf" --pages "$work/leex.pdf" 1,3 -- \
    "$here/weasyprint_page.pdf"
manual="$doc/lib/snmp-5.13.3/doc/pdf/snmp-5.13.3.pdf"
qpdf --remove-unreferenced-resources=yes "$manual" --pages "$manual" 14-16 -- \
    "$here/fop_manual.pdf"
cat > "$work/links.html" <<'HTML'
<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Links</title></head><body>
<h1>Links of many schemes</h1>
<p>The <a href="https://www.example.org/guide">secure guide</a> and the
<a href="ftp://ftp.example.org/pub/file.tar.gz">file server</a> stay as they are, and so do
<a href="file:///usr/share/doc/index.html">local pages</a> and
<a href="news:comp.lang.erlang">news groups</a>.</p>
<p>A <a href="javascript:openAllFlips()">script link</a>, a
<a href="vbscript:msgbox(1)">basic script</a> and
<a href="data:text/html;base64,PGI+aGk8L2I+">inline data</a> lead nowhere.</p>
</body></html>
HTML
weasyprint -q "$work/links.html" "$here/link_schemes.pdf"
