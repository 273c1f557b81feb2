#!/usr/bin/python3
"""Converts a PDF to PPTX with pgconvert and checks the result in its real consumers.

Usage: check_pptx_conversion.py PGCONVERT SOURCE.pdf [--pages R] [--any-order] [--shapes-on-slide]
           [--truth TABLES.json] [--pictures N] [--web URL]... [--mail ADDRESS]...
           [--page-link SLIDE:TARGET]... [--only-these-jumps]

- pgconvert --format pptx exits 0 and makes one PPTX;
- the package checker (its generic and PresentationML checks) passes;
- LibreOffice converts it to PDF with one page per slide;
- the slide size is the largest page width by the largest page height of the pages, each page
  scaled down to fit 4032 pt a side and the slide at least 72 pt a side;
- --shapes-on-slide: every shape lies inside its slide;
- the words of the slides, in shape order, equal the source pages' words (pdftotext -raw);
  with --any-order, the same words in any order;
- --truth: each table of the truth file is one a:tbl with its grid, spans and cell texts;
- --pictures N: the slides hold N pictures, and each one's media decodes (djpeg);
- --web URL / --mail ADDRESS: a hyperlink relationship targets the URL / mailto:ADDRESS;
- --page-link S:T: a shape of slide S jumps to slide T; with --only-these-jumps, no shape jumps
  anywhere else;
- and the links arrive: LibreOffice, saving the PPTX in its own flat format, has them too.
Exits 0 when every check passes; prints what failed otherwise.
"""

import argparse
import glob
import json
import os
import posixpath
import re
import sys
import tempfile
import zipfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from office_profile import office_profile  # noqa: E402
from source_pdf import normalised, page_count, page_list, page_sizes, run, source_words  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CHECKER = os.path.join(HERE, "..", "..", "support", "check_package.py")

P = "{http://schemas.openxmlformats.org/presentationml/2006/main}"
A = "{http://schemas.openxmlformats.org/drawingml/2006/main}"
R = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}"
REL = "{http://schemas.openxmlformats.org/package/2006/relationships}"


class Presentation:
    def __init__(self, path):
        self.zip = zipfile.ZipFile(path)
        root = self.xml("ppt/presentation.xml")
        rels = self.rels("ppt/presentation.xml")
        self.slides = [rels[s.get(R + "id")][1] for s in root.iter(P + "sldId")]

    def xml(self, name):
        return ET.fromstring(self.zip.read(name))

    def rels(self, part):
        folder, base = posixpath.split(part)
        name = posixpath.join(folder, "_rels", base + ".rels")
        found = {}
        for rel in self.xml(name).findall(REL + "Relationship"):
            target = rel.get("Target")
            if rel.get("TargetMode") != "External":
                target = posixpath.normpath(posixpath.join(folder, target))
            found[rel.get("Id")] = (rel.get("Type").rsplit("/", 1)[1], target)
        return found

    def words(self):
        words = []
        for slide in self.slides:
            for text in self.xml(slide).iter(A + "t"):
                words += (text.text or "").split()
        return normalised(words)

    def tables(self):
        return [t for slide in self.slides for t in self.xml(slide).iter(A + "tbl")]


def check_tables(deck, truth_path):
    failures = []
    truth = json.load(open(truth_path, encoding="utf-8"))["tables"]
    tables = deck.tables()
    if len(tables) != len(truth):
        return [f"{len(tables)} a:tbl for {len(truth)} source tables"]
    for number, (table, want) in enumerate(zip(tables, truth), 1):
        columns = len(table.find(A + "tblGrid").findall(A + "gridCol"))
        rows = table.findall(A + "tr")
        if (len(rows), columns) != (want["rows"], want["columns"]):
            failures.append(f"table {number}: {len(rows)} x {columns}, source "
                            f"{want['rows']} x {want['columns']}")
            continue
        for cell in want["cells"]:
            (r1, r2), (c1, c2) = cell["rows"], cell["columns"]
            tc = rows[r1 - 1].findall(A + "tc")[c1 - 1]
            spans = (int(tc.get("rowSpan", "1")), int(tc.get("gridSpan", "1")))
            if spans != (r2 - r1 + 1, c2 - c1 + 1) or tc.get("hMerge") or tc.get("vMerge"):
                failures.append(f"table {number} cell {r1},{c1}: spans {spans} {tc.attrib}")
            text = " ".join("".join(t.text or "" for t in tc.iter(A + "t")).split())
            if text != " ".join(cell["text"].split()):
                failures.append(f"table {number} cell {r1},{c1}: text {text!r}, "
                                f"source {cell['text']!r}")
    return failures


def check_pictures(deck, count, scratch):
    failures = []
    pictures = 0
    for slide in deck.slides:
        rels = deck.rels(slide)
        for pic in deck.xml(slide).iter(P + "pic"):
            pictures += 1
            blip = pic.find(f"{P}blipFill/{A}blip")
            media = rels[blip.get(R + "embed")][1]
            path = os.path.join(scratch, "picture.jpeg")
            with open(path, "wb") as f:
                f.write(deck.zip.read(media))
            if run(["djpeg", "-outfile", os.devnull, path]).returncode != 0:
                failures.append(f"{media} does not decode")
    if pictures != count:
        failures.append(f"{pictures} pictures, expected {count}")
    return failures


def check_links(deck, args):
    failures = []
    targets = set()
    jumps = set()
    for number, slide in enumerate(deck.slides, 1):
        rels = deck.rels(slide)
        for link in deck.xml(slide).iter(A + "hlinkClick"):
            kind, target = rels[link.get(R + "id")]
            if kind == "hyperlink":
                targets.add(target)
            elif kind == "slide" and link.get("action") == "ppaction://hlinksldjump":
                jumps.add(f"{number}:{deck.slides.index(target) + 1}")
    failures += [f"no link to {url} (found {sorted(targets)})" for url in args.web
                 if url not in targets]
    failures += [f"no link to mailto:{a}" for a in args.mail if f"mailto:{a}" not in targets]
    failures += [f"no jump {j} (found {sorted(jumps)})" for j in args.page_link if j not in jumps]
    if args.only_these_jumps and jumps != set(args.page_link):
        failures.append(f"jumps {sorted(jumps)}, expected only {sorted(args.page_link)}")
    return failures


def links_in_libreoffice(pptx, scratch, profile, args):
    run(["soffice", office_profile(profile), "--headless", "--convert-to",
         "fodp", "--outdir", scratch, pptx], timeout=600)
    flat = os.path.splitext(os.path.join(scratch, os.path.basename(pptx)))[0] + ".fodp"
    if not os.path.exists(flat):
        return ["LibreOffice did not save the PPTX in its own format"]
    text = open(flat, encoding="utf-8").read()
    slides = re.split(r"<draw:page ", text)[1:]
    hrefs = [re.findall(r'<text:a [^>]*xlink:href="([^"]*)"', slide) for slide in slides]
    every = {h for slide in hrefs for h in slide}
    failures = [f"LibreOffice reads no link to {url}" for url in args.web if url not in every]
    failures += [f"LibreOffice reads no link to mailto:{a}" for a in args.mail
                 if f"mailto:{a}" not in every]
    for jump in args.page_link:
        source, target = (int(n) for n in jump.split(":"))
        if source > len(hrefs) or f"#Slide {target}" not in hrefs[source - 1]:
            failures.append(f"LibreOffice reads no jump from slide {source} to slide {target}")
    return failures


def check_slide_size(deck, pdf, pages):
    size = deck.xml("ppt/presentation.xml").find(P + "sldSz")
    scaled = [(w * min(1, 4032 / w, 4032 / h), h * min(1, 4032 / w, 4032 / h))
              for w, h in (page_sizes(pdf)[p - 1] for p in pages)]
    want = [max(72, max(s[i] for s in scaled)) * 12700 for i in (0, 1)]
    got = [int(size.get("cx")), int(size.get("cy"))]
    # pdfinfo rounds to thousandths of a point
    if any(abs(g - w) > 13 for g, w in zip(got, want)):
        return [f"slide size {got} EMU, largest page {want}"]
    return []


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("pgconvert")
    parser.add_argument("source")
    parser.add_argument("--pages", default="")
    parser.add_argument("--truth")
    parser.add_argument("--pictures", type=int)
    parser.add_argument("--web", action="append", default=[])
    parser.add_argument("--mail", action="append", default=[])
    parser.add_argument("--page-link", action="append", default=[])
    parser.add_argument("--only-these-jumps", action="store_true")
    parser.add_argument("--any-order", action="store_true")
    parser.add_argument("--shapes-on-slide", action="store_true")
    args = parser.parse_args(argv)

    with tempfile.TemporaryDirectory() as scratch:
        out = os.path.join(scratch, "out")
        os.mkdir(out)
        command = [args.pgconvert, "--format", "pptx", args.source, out]
        if args.pages:
            command[1:1] = ["--pages", args.pages]
        converted = run(command)
        made = glob.glob(os.path.join(out, "*.pptx"))
        if converted.returncode != 0 or len(made) != 1:
            print(f"pgconvert failed ({converted.returncode}): {converted.stderr}")
            return 1
        pptx = made[0]
        failures = []
        options = ["--shapes-on-slide"] if args.shapes_on_slide else []
        checked = run(["/usr/bin/python3", CHECKER, "--kind", "pptx", *options, pptx])
        if checked.returncode != 0:
            failures.append(f"package: {checked.stdout.strip()} {checked.stderr.strip()}")

        deck = Presentation(pptx)
        pages = page_list(args.pages, page_count(args.source))
        if len(deck.slides) != len(pages):
            failures.append(f"{len(deck.slides)} slides for {len(pages)} pages")
        failures += check_slide_size(deck, args.source, pages)
        ours, theirs = deck.words(), source_words(args.source, pages)
        if args.any_order:
            ours, theirs = sorted(ours), sorted(theirs)
        if ours != theirs:
            failures.append(f"slide words differ from the source's:\n  slides {ours}\n  "
                            f"source {theirs}")

        profile = os.path.join(scratch, "profile")
        run(["soffice", office_profile(profile), "--headless", "--convert-to",
             "pdf", "--outdir", scratch, pptx], timeout=600)
        rendered = os.path.splitext(os.path.join(scratch, os.path.basename(pptx)))[0] + ".pdf"
        if not os.path.exists(rendered):
            failures.append("LibreOffice did not render the PPTX")
        else:
            info = run(["pdfinfo", rendered]).stdout
            rendered_pages = int(info.split("Pages:")[1].split()[0])
            if rendered_pages != len(deck.slides):
                failures.append(f"LibreOffice renders {rendered_pages} pages for "
                                f"{len(deck.slides)} slides")

        if args.truth:
            failures += check_tables(deck, args.truth)
        if args.pictures is not None:
            failures += check_pictures(deck, args.pictures, scratch)
        failures += check_links(deck, args)
        if args.web or args.mail or args.page_link:
            failures += links_in_libreoffice(pptx, scratch, profile, args)

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
