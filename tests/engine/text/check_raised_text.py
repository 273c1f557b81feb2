#!/usr/bin/python3
"""Converts a page of raised and lowered text (exponents, subscripts, footnote marks) with
pgconvert and checks, through each output's real consumer, that every script keeps its place.

Usage: check_raised_text.py PGCONVERT SOURCE.pdf [--formats F,F,...] [--report]

SOURCE.truth.json (make_raised_fixtures.py) gives the paragraph's words in reading order, its
scripts marked <sup> and <sub>, and the pairs of a script and the text it stands beside.
- txt: one line of the file holds the paragraph's words in order, the scripts among them as
  plain text: no mark left its sentence, started a line or broke the paragraph; a raised mark
  after a number's closing point or comma stands apart, so that the number stays what it is
  ("9. 1", never "9.1").
- epub: the spine's XHTML holds the paragraph with its scripts in <sup> and <sub>; epubcheck
  passes the book.
- docx, rtf, pptx: the runs read back (python-docx; the RTF through LibreOffice's DOCX export;
  the slide's XML) hold the paragraph, a raised run (w:position or w:vertAlign, the run's
  baseline) marked <sup>, a lowered one <sub>. LibreOffice's rendering keeps one page, sets each
  script's glyphs above (below) the baseline of the text beside it by a clear part of that
  text's size and in the page's share of that size, and sets the page's words where the source
  has them (word offsets).
With --report the measures are printed and nothing fails. Exits 0 when every check passes;
prints what failed otherwise.
"""

import argparse
import glob
import html
import json
import os
import re
import sys
import tempfile
import zipfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "writers", "epub"))
from check_epub_conversion import check_epubcheck  # noqa: E402
from office_profile import office_profile  # noqa: E402
from rendered_conversion import render_all  # noqa: E402
from source_pdf import run  # noqa: E402
from word_offsets import DocumentOffsets  # noqa: E402

# A script's glyphs stand at least this share of the size of the text beside them above (below)
# its baseline; the fixture raises by 0.36 and lowers by 0.18 of it.
LEAST_RAISE = 0.2
LEAST_LOWERING = 0.1
# A script's size over the text's beside it stays the page's within this share of it.
SIZE_SLACK = 0.15
# The word-offset measure (points) LibreOffice's rendering keeps within: lines that grew taller
# for a raised run would move the words under them.
MOST_OFFSET = 3.0
W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"
A = "{http://schemas.openxmlformats.org/drawingml/2006/main}"


def flat(text):
    """Blanks made single, a blank after a line end's hyphen dropped, neighbouring scripts of
    one kind joined."""
    text = re.sub(r"\s+", " ", text).strip()
    text = re.sub(r"(?<=\w)- (?=\w)", "-", text)
    return re.sub(r"</(sup|sub)><\1>", "", text)


def plain(marked):
    return re.sub(r"</?su[pb]>", "", marked)


def convert(pgconvert, source, fmt, folder):
    out = tempfile.mkdtemp(dir=folder)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = run([pgconvert, "--format", fmt, source, out], env=env)
    found = glob.glob(os.path.join(out, "*." + fmt))
    if result.returncode != 0 or len(found) != 1:
        raise RuntimeError(f"pgconvert failed ({result.returncode}): {result.stdout}{result.stderr}")
    named = os.path.join(folder, f"{fmt}_output.{fmt}")
    os.rename(found[0], named)
    return named


def marked_run(text, raise_kind):
    return f"<{raise_kind}>{text}</{raise_kind}>" if raise_kind and text.strip() else text


def docx_text(path):
    """The document's runs, paragraph after paragraph, raised and lowered runs marked."""
    import docx
    paragraphs = []
    for paragraph in docx.Document(path).paragraphs:
        pieces = []
        for r in paragraph.runs:
            rpr = r._r.rPr
            kind = None
            if rpr is not None:
                position = rpr.find(W + "position")
                align = rpr.find(W + "vertAlign")
                value = int(position.get(W + "val")) if position is not None else 0
                if align is not None and align.get(W + "val") in ("superscript", "subscript"):
                    kind = "sup" if align.get(W + "val") == "superscript" else "sub"
                elif value:
                    kind = "sup" if value > 0 else "sub"
            pieces.append(marked_run(r.text, kind))
        paragraphs.append("".join(pieces))
    return " ".join(paragraphs)


def rtf_text(path, out):
    profile = tempfile.mkdtemp(dir=out)
    exported = tempfile.mkdtemp(dir=out)
    run(["soffice", office_profile(profile), "--headless", "--convert-to",
         "docx:MS Word 2007 XML", "--outdir", exported, path])
    found = glob.glob(os.path.join(exported, "*.docx"))
    if len(found) != 1:
        raise RuntimeError("LibreOffice did not convert it")
    return docx_text(found[0])


def pptx_text(path):
    pieces = []
    with zipfile.ZipFile(path) as package:
        slides = sorted(n for n in package.namelist() if re.match(r"ppt/slides/slide\d+\.xml$", n))
        for name in slides:
            root = ET.fromstring(package.read(name))
            for paragraph in root.iter(A + "p"):
                for r in paragraph.iter(A + "r"):
                    rpr = r.find(A + "rPr")
                    shift = int(rpr.get("baseline", "0")) if rpr is not None else 0
                    kind = "sup" if shift > 0 else "sub" if shift < 0 else None
                    pieces.append(marked_run(r.findtext(A + "t") or "", kind))
                pieces.append(" ")
    return "".join(pieces)


def epub_text(path):
    failures = check_epubcheck(path)
    if failures:
        raise RuntimeError("; ".join(failures))
    text = []
    with zipfile.ZipFile(path) as book:
        for name in sorted(book.namelist()):
            if name.endswith((".xhtml", ".html")) and "nav" not in os.path.basename(name):
                body = book.read(name).decode("utf-8")
                body = re.sub(r"<(?!/?su[pb]>)[^>]*>", " ", body)
                text.append(html.unescape(body))
    return " ".join(text)


def text_failures(fmt, text, truth):
    want = flat(truth["paragraph"])
    if fmt == "txt":
        want = re.sub(r"(\d[.,])<sup>(?=\d)", r"\1 <sup>", want)
        if not any(flat(plain(want)) in flat(line) for line in text.splitlines()):
            return [f"txt: no line holds the paragraph: {flat(text)[:400]}"]
        return []
    if want not in flat(text):
        return [f"{fmt}: the paragraph with its scripts is not in the text read back: "
                f"{flat(text)[:600]}"]
    return []


def page_characters(page):
    """The page's characters in the order they were drawn: (text, [(origin y, size)])."""
    text, places = [], []
    for span in page.get_texttrace():
        for ch in span["chars"]:
            text.append(chr(ch[0]))
            places.append((ch[2][1], span["size"]))
    return "".join(text), places


def script_failures(fmt, pdf, truth):
    import fitz
    failures = []
    with fitz.open(pdf) as document:
        if document.page_count != 1:
            failures.append(f"{fmt}: LibreOffice lays it out on {document.page_count} pages")
        text, places = page_characters(document[0])
        for kind, least in (("raised", LEAST_RAISE), ("lowered", -LEAST_LOWERING)):
            for base, script, share in truth[kind]:
                at = text.find(base + script)
                if at < 0:
                    failures.append(f"{fmt}: no '{base}{script}' drawn")
                    continue
                base_y, size = places[at + len(base) - 1]
                script_y, script_size = places[at + len(base)]
                if abs(script_size / size - share) > SIZE_SLACK * share:
                    failures.append(f"{fmt}: '{script}' after '{base}' is set at "
                                    f"{script_size / size:.2f} of its size, not {share:.2f}")
                shift = (base_y - script_y) / size  # page y grows downwards
                if (least > 0 and shift < least) or (least < 0 and shift > least):
                    failures.append(f"{fmt}: '{script}' after '{base}' stands {shift:+.2f} of the "
                                    f"size off the baseline")
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pgconvert")
    parser.add_argument("source")
    parser.add_argument("--formats", default="txt,epub,docx,rtf,pptx")
    parser.add_argument("--report", action="store_true")
    args = parser.parse_args()
    import fitz
    with open(os.path.splitext(args.source)[0] + ".truth.json", encoding="utf-8") as f:
        truth = json.load(f)
    failures, measures = [], []
    with tempfile.TemporaryDirectory() as out:
        outputs = {}
        for fmt in args.formats.split(","):
            try:
                outputs[fmt] = convert(args.pgconvert, args.source, fmt, out)
            except Exception as error:
                failures.append(f"{fmt}: {error}")
        office = [fmt for fmt in outputs if fmt in ("docx", "rtf", "pptx")]
        rendered = dict(zip(office, render_all([outputs[f] for f in office], out))) if office else {}
        for fmt, path in outputs.items():
            try:
                if fmt == "txt":
                    with open(path, encoding="utf-8-sig") as f:
                        text = f.read()
                elif fmt == "epub":
                    text = epub_text(path)
                elif fmt == "docx":
                    text = docx_text(path)
                elif fmt == "rtf":
                    text = rtf_text(path, out)
                else:
                    text = pptx_text(path)
                failures += text_failures(fmt, text, truth)
                if fmt in rendered:
                    failures += script_failures(fmt, rendered[fmt], truth)
                    with fitz.open(args.source) as source, fitz.open(rendered[fmt]) as pages:
                        offsets = DocumentOffsets(source, pages)
                    measures.append(f"{fmt}: {offsets}")
                    if offsets.median() is None or offsets.median() > MOST_OFFSET:
                        failures.append(f"{fmt}: words set off their place: {offsets}")
            except Exception as error:  # a consumer that cannot read the file is a failure
                failures.append(f"{fmt}: {error}")
    if args.report:
        print("\n".join(measures + failures))
        return 0
    for failure in failures:
        print(f"{args.source}: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
