#!/usr/bin/python3
"""Converts a real PDF with pgconvert and checks, through each output's real consumer, how its
words are joined and where its links lead.

Usage: check_text_joins.py PGCONVERT SOURCE.pdf --check capitals|hyphens|joins|phrases|links
                           [--formats F,F,...] [--show-page-number]

- capitals: no word of the source that begins with a capital comes out split after it
  ("T op" for "Top": the font's kerning pulls the next letter back under the capital), and
  no such split stands in the output that the source does not have. Words: pdftotext -raw of
  LibreOffice's PDF export (docx, rtf), the text of the spine documents (epub), the file (txt).
- hyphens: no word that a source line ends with after a letter and a hyphen ("sub-") stands
  alone with a blank after it in the output; it runs on into the next line's first word.
- joins: the words of SOURCE.truth.json's "whole" stand in the output as words (a word broken
  at a line's end joined, without its hyphen where the document also holds it whole), and none
  of its "absent" ones does; case and the punctuation around a word aside.
- phrases: each phrase of SOURCE.truth.json's "present" stands in the output's words, in
  order and blank separated as the phrase is (the punctuation around a word aside), and none
  of its "missing" ones stands anywhere in them: no number changed, no word split or joined,
  no line read backwards. With --show-page-number the text file opens every page with its
  header line.
- links: no output holds a javascript:, vbscript: or data: target, and every https:, ftp:,
  file: and news: target of the source is in the output as it is. The DOCX's targets are read
  by python-docx, those of the RTF from LibreOffice's DOCX export of it (python-docx again; the
  export makes file: targets relative, they are resolved back, and keeps fragments apart), the EPUB's from its XHTML,
  which epubcheck must pass without warnings.
Exits 0 when every check passes; prints what failed otherwise.
"""

import argparse
import glob
import json
import os
import re
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "support"))
from office_profile import office_profile  # noqa: E402
sys.path.insert(0, os.path.join(HERE, "..", "..", "writers", "epub"))
sys.path.insert(0, HERE)
from check_epub_conversion import check_epubcheck  # noqa: E402
from check_word_blanks import epub_words, office_words, office_words_of, txt_words  # noqa: E402
from source_pdf import normalised, run  # noqa: E402

READERS = {"txt": txt_words, "epub": epub_words, "docx": office_words, "rtf": office_words,
           "pptx": office_words}
# Also as a web address made of one ("http://javascript:...").
ACTIVE = re.compile(r"(http://)?(javascript|vbscript|data):", re.I)
KEPT_SCHEMES = ("https:", "ftp:", "file:", "news:")


def convert(pgconvert, source, fmt, folder, options=()):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = run([pgconvert, "--format", fmt, *options, source, folder], env=env)
    found = glob.glob(os.path.join(folder, "*." + fmt))
    if result.returncode != 0 or len(found) != 1:
        raise RuntimeError(f"pgconvert failed ({result.returncode}): {result.stdout}{result.stderr}")
    return found[0]


def split_capitals(words, source):
    """The places where a capital stands apart from the rest of a word of the source."""
    known = set(source)
    return [f"{a} {b}" for a, b in zip(words, words[1:])
            if len(a) == 1 and a.isupper() and a not in known and a + b in known]


def line_end_pieces(source):
    """Words that end a source line after a letter and a hyphen, and never stand mid-line."""
    ends, inner = set(), set()
    for line in run(["pdftotext", "-raw", source, "-"]).stdout.splitlines():
        words = normalised(line.split())
        inner.update(words[:-1])
        if words and re.search(r"[^\W\d_]-$", words[-1]):
            ends.add(words[-1])
    return ends - inner


def check_joins(words, source, fmt):
    with open(os.path.splitext(source)[0] + ".truth.json", encoding="utf-8") as f:
        truth = json.load(f)
    found = {w.strip(".,;:!?()").lower() for w in words}
    return ([f"{fmt}: no word {w}" for w in truth["whole"] if w not in found] +
            [f"{fmt}: word {w} stands in the output" for w in truth["absent"] if w in found])


def source_targets(source):
    with open(source, "rb") as f:
        data = f.read().decode("latin-1")
    return {re.sub(r"\\(.)", r"\1", t) for t in re.findall(r"/URI\s*\(((?:\\.|[^\\)])*)\)", data)}


def docx_targets(path):
    import docx
    part = docx.Document(path).part
    return {rel.target_ref for rel in part.rels.values() if rel.is_external}


def rtf_targets(path, out):
    profile = tempfile.mkdtemp(dir=out)
    run(["soffice", office_profile(profile), "--headless",
         "--convert-to", "docx:MS Word 2007 XML", "--outdir", out, path])
    exported = os.path.splitext(path)[0] + ".docx"
    if not os.path.exists(exported):
        raise RuntimeError("LibreOffice did not convert it")
    # LibreOffice's export writes a file: target relative to the exported file.
    return {t if re.match(r"[A-Za-z][\w+.-]*:", t) else
            "file://" + os.path.normpath(os.path.join(out, t)) for t in docx_targets(exported)}


def epub_targets(path, out):
    failures = check_epubcheck(path)
    if failures:
        raise RuntimeError("; ".join(failures))
    targets = set()
    with zipfile.ZipFile(path) as book:
        for name in book.namelist():
            if name.endswith(".xhtml") or name.endswith(".html"):
                page = book.read(name).decode("utf-8")
                targets.update(re.findall(r'<a href="([^"#][^"]*)"', page))
    return {t.replace("&amp;", "&") for t in targets}


def check_links(pgconvert, source, fmt, out):
    path = convert(pgconvert, source, fmt, out)
    if fmt == "docx":
        found = docx_targets(path)
    elif fmt == "rtf":
        found = rtf_targets(path, out)
    else:
        found = epub_targets(path, out)
    failures = [f"{fmt}: active target written: {t}" for t in sorted(found) if ACTIVE.match(t)]
    wanted = {t for t in source_targets(source) if t.lower().startswith(KEPT_SCHEMES)}
    if fmt == "rtf":  # the export keeps a target's fragment apart (w:anchor)
        wanted = {t.split("#")[0] for t in wanted}
    failures += [f"{fmt}: target missing or changed: {t}" for t in sorted(wanted - found)]
    return failures


def check_phrases(words, source, fmt):
    with open(os.path.splitext(source)[0] + ".truth.json", encoding="utf-8") as f:
        truth = json.load(f)
    def flat(words):  # the punctuation around a word aside
        return f" {' '.join(w.strip('.,;:!?()') for w in words)} "

    text = flat(words)
    return ([f"{fmt}: no phrase '{p}'" for p in truth["present"] if flat(p.split()) not in text] +
            [f"{fmt}: phrase '{p}' stands in the output" for p in truth["missing"]
             if p in text])


def converted_for_words(pgconvert, source, formats, out, options=()):
    """Each format's output of source in a folder of its own under out, the office ones named
    after their format so that one LibreOffice run renders them all: ({format: path},
    failures)."""
    outputs, failures = {}, []
    for fmt in formats:
        folder = os.path.join(out, fmt)
        os.mkdir(folder)
        try:
            path = convert(pgconvert, source, fmt, folder, options)
        except Exception as error:
            failures.append(f"{fmt}: {error}")
            continue
        if READERS[fmt] is office_words:
            os.rename(path, os.path.join(folder, f"{fmt}_output.{fmt}"))
            path = os.path.join(folder, f"{fmt}_output.{fmt}")
        outputs[fmt] = path
    return outputs, failures


def word_failures(words, source, fmt, check):
    words = normalised(words)
    if check == "phrases":
        return check_phrases(words, source, fmt)
    if check == "capitals":
        source_words = normalised(run(["pdftotext", "-raw", source, "-"]).stdout.split())
        return [f"{fmt}: capital split from its word: {s}"
                for s in split_capitals(words, source_words)]
    if check == "joins":
        return check_joins(words, source, fmt)
    pieces = line_end_pieces(source)
    if not pieces:
        return [f"{fmt}: the source has no line ending in a broken word"]
    return [f"{fmt}: line-end hyphen left before a blank: {w}" for w in words if w in pieces]


def check_words(pgconvert, source, formats, check, options=()):
    with tempfile.TemporaryDirectory() as out:
        outputs, failures = converted_for_words(pgconvert, source, formats, out, options)
        office = [path for fmt, path in outputs.items() if READERS[fmt] is office_words]
        rendered = office_words_of(office, out) if office else {}
        for fmt, path in outputs.items():
            try:
                if READERS[fmt] is not office_words:
                    words = READERS[fmt](path, os.path.dirname(path))
                elif path in rendered:
                    words = rendered[path]
                else:
                    raise RuntimeError("LibreOffice did not convert it")
                failures += word_failures(words, source, fmt, check)
            except Exception as error:  # a consumer that cannot read the file is a failure
                failures.append(f"{fmt}: {error}")
    return failures


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pgconvert")
    parser.add_argument("source")
    parser.add_argument("--check", required=True,
                        choices=("capitals", "hyphens", "joins", "phrases", "links"))
    parser.add_argument("--show-page-number", action="store_true")
    parser.add_argument("--formats", default="docx,rtf,epub")
    args = parser.parse_args()
    formats = args.formats.split(",")
    if args.check == "links":
        failures = []
        for fmt in formats:
            with tempfile.TemporaryDirectory() as out:
                try:
                    failures += check_links(args.pgconvert, args.source, fmt, out)
                except Exception as error:  # a consumer that cannot read the file is a failure
                    failures.append(f"{fmt}: {error}")
    else:
        options = ["--show-page-number"] if args.show_page_number else []
        failures = check_words(args.pgconvert, args.source, formats, args.check, options)
    for failure in failures:
        print(f"{args.source}: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
