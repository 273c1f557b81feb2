#!/usr/bin/python3
"""Converts a PDF to DOCX with pgconvert and checks the result in its real consumers.

Usage: check_docx_conversion.py PGCONVERT SOURCE.pdf [--columns N] [--web URL]... [--page-links]

- the package checker accepts the DOCX, python-docx opens it;
- the body text is in flowing paragraphs, not in text boxes;
- LibreOffice converts it to PDF with the source's page count and page sizes;
- the words of that PDF (pdftotext -raw) equal the source's words, in order;
- --columns N: some section has N columns;
- --web URL: a hyperlink relationship targets URL, and LibreOffice reads a link to it;
- --page-links: internal links point at page bookmarks, and LibreOffice reads them as links
  to bookmarks it has. (Its PDF export leaves links of imported DOCX out, so the links are
  read from its own flat document format.)
Exits 0 when every check passes; prints what failed otherwise.
"""

import argparse
import glob
import os
import re
import sys
import tempfile

import docx
from docx.oxml.ns import qn

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from office_profile import office_profile  # noqa: E402
from source_pdf import page_sizes, run  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, "..", "..", "support", "check_package.py")


def words(pdf):
    return run(["pdftotext", "-raw", pdf, "-"]).stdout.split()


def links_in_libreoffice(path, out, profile, args):
    run(["soffice", office_profile(profile), "--headless",
         "--convert-to", "fodt", "--outdir", out, path])
    flat = os.path.splitext(path)[0] + ".fodt"
    if not os.path.exists(flat):
        return ["LibreOffice did not convert the DOCX to its own format"]
    text = open(flat, encoding="utf-8").read()
    hrefs = re.findall(r'<text:a [^>]*xlink:href="([^"]*)"', text)
    bookmarks = set(re.findall(r'<text:bookmark(?:-start)? text:name="([^"]*)"', text))
    failures = [f"LibreOffice reads no link to {url} (found {hrefs})"
                for url in args.web if url not in hrefs]
    anchors = [h[1:] for h in hrefs if h.startswith("#")]
    if args.page_links and not anchors:
        failures.append("LibreOffice reads no link to a bookmark")
    failures += [f"LibreOffice has no bookmark {a}" for a in anchors if a not in bookmarks]
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pgconvert")
    parser.add_argument("source")
    parser.add_argument("--columns", type=int)
    parser.add_argument("--web", action="append", default=[])
    parser.add_argument("--page-links", action="store_true")
    args = parser.parse_args()
    failures = []
    with tempfile.TemporaryDirectory() as out:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        result = run([args.pgconvert, "--format", "docx", args.source, out], env=env)
        found = glob.glob(os.path.join(out, "*.docx"))
        if result.returncode != 0 or len(found) != 1:
            print(f"pgconvert failed ({result.returncode}): {result.stdout}{result.stderr}")
            return 1
        path = found[0]

        checked = run(["/usr/bin/python3", CHECKER, "--kind", "docx", path])
        if checked.returncode != 0:
            failures.append("package: " + checked.stdout.strip())

        document = docx.Document(path)
        body = document.element.body
        flowing = [p for p in document.paragraphs if p._p.xpath(".//w:t")]
        boxed = body.xpath(".//w:txbxContent//w:t")
        if not flowing:
            failures.append("no flowing paragraph holds text")
        if len(boxed) > len(body.xpath(".//w:t")) // 2:
            failures.append("most text sits in text boxes")
        if args.columns:
            counts = [int(c.get(qn("w:num"))) for c in body.iter(qn("w:cols"))]
            if args.columns not in counts:
                failures.append(f"no section with {args.columns} columns (found {counts})")
        targets = [r.target_ref for r in document.part.rels.values() if r.is_external]
        for url in args.web:
            if url not in targets:
                failures.append(f"no hyperlink to {url} (found {targets})")
        anchors = [h.get(qn("w:anchor")) for h in body.iter(qn("w:hyperlink"))]
        if args.page_links and not any(a and a.startswith("PageMark") for a in anchors):
            failures.append("no link to a page bookmark")

        profile = tempfile.mkdtemp(dir=out)
        run(["soffice", office_profile(profile), "--headless",
             "--convert-to", "pdf", "--outdir", out, path])
        pdf = os.path.splitext(path)[0] + ".pdf"
        if not os.path.exists(pdf):
            failures.append("LibreOffice did not convert the DOCX")
        else:
            source_sizes, sizes = page_sizes(args.source), page_sizes(pdf)
            if len(source_sizes) != len(sizes) or any(
                    abs(a - c) > 1 or abs(b - d) > 1 for (a, b), (c, d) in zip(source_sizes, sizes)):
                failures.append(f"pages {sizes} differ from the source's {source_sizes}")
            if words(pdf) != words(args.source):
                failures.append(f"words differ:\n  {words(args.source)}\n  {words(pdf)}")
        if args.web or args.page_links:
            failures += links_in_libreoffice(path, out, profile, args)
    for failure in failures:
        print(f"{args.source}: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
