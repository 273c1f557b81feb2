#!/usr/bin/python3
"""Converts a PDF to EPUB with pgconvert and checks the book in its real consumers.

Usage: check_epub_conversion.py PGCONVERT SOURCE.pdf [--pages R] [--epub-options XYZ]
           [--any-order] [--letters] [--no-words] [--pictures N] [--web URL]... [--mail ADDRESS]...
           [--page-link FROM:TO]... [--only-these-jumps] [--files N]

- pgconvert --format epub exits 0 and makes one EPUB;
- unzip -t reads it; epubcheck reports 0 fatal errors, 0 errors and 0 warnings;
- every img names a picture file of the book that djpeg decodes, and every link into the book
  names a file of the spine and an id that file holds;
- the words of the spine documents' bodies equal the source pages' words (pdftotext -raw) in
  order; with --any-order the same words in any order; with --letters the same letters in any
  order (a drop capital, which the source's text stream splits from its word); --no-words skips
  this (tables made pictures);
- --pictures N: the book shows N pictures; --files N: its spine has N XHTML files;
- --web URL / --mail ADDRESS: a link leads to the URL / mailto:ADDRESS;
- --page-link F:T: a link on the F-th page of the job leads to the T-th page's file and anchor;
  with --only-these-jumps, no other link leads into the book;
- where calibre's ebook-convert is installed, it reads the book into text.
Exits 0 when every check passes; prints what failed otherwise.
"""

import argparse
import os
import posixpath
import re
import shutil
import sys
import tempfile
import zipfile
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from source_pdf import normalised, page_count, page_list, run, source_words  # noqa: E402

X = "{http://www.w3.org/1999/xhtml}"
OPF = "{http://www.idpf.org/2007/opf}"
PAGE_ANCHOR = re.compile(r"p([0-9]+)$")


class Book:
    def __init__(self, path):
        self.zip = zipfile.ZipFile(path)
        container = ET.fromstring(self.zip.read("META-INF/container.xml"))
        opf_path = next(e for e in container.iter() if e.tag.endswith("rootfile")).get("full-path")
        self.root = posixpath.dirname(opf_path)
        opf = ET.fromstring(self.zip.read(opf_path))
        items = {i.get("id"): i.get("href") for i in opf.iter(OPF + "item")}
        self.spine = [posixpath.join(self.root, items[r.get("idref")])
                      for r in opf.iter(OPF + "itemref")]
        self.docs = {name: ET.fromstring(self.zip.read(name)) for name in self.spine}

    def words(self):
        words = []
        for name in self.spine:
            body = self.docs[name].find(X + "body")
            words += "".join(body.itertext()).split()
        return normalised(words)

    def ids(self, name):
        return {e.get("id") for e in self.docs[name].iter() if e.get("id")}

    def links(self):
        """(file, page place in the job, href) of every link, in order."""
        found = []
        page = 0
        for name in self.spine:
            for element in self.docs[name].iter(X + "a"):
                anchor = PAGE_ANCHOR.match(element.get("id") or "")
                if anchor:
                    page = int(anchor.group(1))
                if element.get("href"):
                    found.append((name, page, element.get("href")))
        return found

    def pictures(self):
        return [(name, img.get("src")) for name in self.spine
                for img in self.docs[name].iter(X + "img")]


def check_epubcheck(path):
    # The quick compiler alone: a check is over before the optimising one pays off (half the
    # processor time).
    result = run(["java", "-XX:TieredStopAtLevel=1", "-jar", "/usr/bin/epubcheck", path])
    text = result.stdout + result.stderr
    clean = "No errors or warnings detected" in text or \
        re.search(r"Messages: 0 fatals / 0 errors / 0 warnings", text)
    return [] if clean and result.returncode == 0 else ["epubcheck: " + text.strip()]


def check_pictures(book, count, scratch):
    failures = []
    names = set(book.zip.namelist())
    for doc, src in book.pictures():
        member = posixpath.normpath(posixpath.join(posixpath.dirname(doc), src))
        if member not in names:
            failures.append(f"{doc}: picture {src} is not in the book")
            continue
        path = os.path.join(scratch, "picture.jpg")
        with open(path, "wb") as f:
            f.write(book.zip.read(member))
        if run(["djpeg", "-outfile", os.devnull, path]).returncode != 0:
            failures.append(f"{member} does not decode")
    shown = len(book.pictures())
    if count is not None and shown != count:
        failures.append(f"{shown} pictures shown, expected {count}")
    return failures


def check_links(book, args):
    failures = []
    links = book.links()
    hrefs = [href for _, _, href in links]
    for url in args.web:
        if url not in hrefs:
            failures.append(f"no link to {url}: {hrefs}")
    for address in args.mail:
        if "mailto:" + address not in hrefs:
            failures.append(f"no link to mailto:{address}: {hrefs}")
    jumps = set()
    for doc, page, href in links:
        if re.match(r"[a-z][a-z0-9+.-]*:", href):
            continue
        target, _, fragment = href.partition("#")
        member = posixpath.normpath(posixpath.join(posixpath.dirname(doc), target))
        if member not in book.docs or fragment not in book.ids(member):
            failures.append(f"{doc}: link {href} leads nowhere")
            continue
        anchor = PAGE_ANCHOR.match(fragment)
        jumps.add((page, int(anchor.group(1)) if anchor else -1, member))
    pairs = {(f, t) for f, t, _ in jumps}
    for jump in args.page_link:
        first, _, to = jump.partition(":")
        if (int(first), int(to)) not in pairs:
            failures.append(f"no link from page {first} to page {to}: {sorted(jumps)}")
    if args.only_these_jumps:
        wanted = {tuple(int(v) for v in j.split(":")) for j in args.page_link}
        if pairs != wanted:
            failures.append(f"links into the book {sorted(pairs)}, expected {sorted(wanted)}")
    return failures


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("pgconvert")
    parser.add_argument("source")
    parser.add_argument("--pages", default="")
    parser.add_argument("--epub-options", default="")
    parser.add_argument("--any-order", action="store_true")
    parser.add_argument("--letters", action="store_true")
    parser.add_argument("--no-words", action="store_true")
    parser.add_argument("--pictures", type=int)
    parser.add_argument("--files", type=int)
    parser.add_argument("--web", action="append", default=[])
    parser.add_argument("--mail", action="append", default=[])
    parser.add_argument("--page-link", action="append", default=[])
    parser.add_argument("--only-these-jumps", action="store_true")
    args = parser.parse_args(argv)

    with tempfile.TemporaryDirectory() as scratch:
        out = os.path.join(scratch, "out")
        os.mkdir(out)
        command = [args.pgconvert, "--format", "epub"]
        if args.pages:
            command += ["--pages", args.pages]
        if args.epub_options:
            command += ["--epub-options", args.epub_options]
        result = run(command + [args.source, out])
        if result.returncode != 0:
            print(f"pgconvert exited {result.returncode}:\n{result.stdout}{result.stderr}")
            return 1
        books = [os.path.join(out, n) for n in os.listdir(out) if n.endswith(".epub")]
        if len(books) != 1:
            print(f"expected one EPUB, found {os.listdir(out)}")
            return 1
        path = books[0]
        failures = []
        if run(["unzip", "-tq", path]).returncode != 0:
            failures.append("unzip -t fails")
        failures += check_epubcheck(path)
        book = Book(path)
        failures += check_pictures(book, args.pictures, scratch)
        failures += check_links(book, args)
        if args.files is not None and len(book.spine) != args.files:
            failures.append(f"{len(book.spine)} XHTML files, expected {args.files}")
        if not args.no_words:
            pages = page_list(args.pages, page_count(args.source))
            want, got = source_words(args.source, pages), book.words()
            if args.any_order:
                want, got = sorted(want), sorted(got)
            if args.letters:
                want, got = sorted("".join(want)), sorted("".join(got))
            if want != got:
                failures.append(f"words differ:\n  book   {got[:80]}\n  source {want[:80]}")
        if shutil.which("ebook-convert"):
            text = os.path.join(scratch, "book.txt")
            if run(["ebook-convert", path, text]).returncode != 0 or not os.path.exists(text):
                failures.append("ebook-convert cannot read the book")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
