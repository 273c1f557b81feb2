#!/usr/bin/python3
"""How many words and web links of a PDF survive its conversion, as LibreOffice shows them.

Usage: manual_words_links.py PGCONVERT SOURCE.pdf [--formats docx,rtf] [--keep FOLDER]

For each format: pgconvert converts the PDF; LibreOffice exports the result to PDF; the words
pdftotext finds there are compared with those it finds in the source, as multisets (NFKC):
precision, recall and F1. The web links are the source's distinct URI actions and the
output's distinct web targets (DOCX relationships, RTF HYPERLINK fields). Prints one line per
format; the page counts of the source and the rendering too.
"""

import argparse
import collections
import glob
import os
import re
import subprocess
import sys
import tempfile
import unicodedata
import zipfile


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def words(pdf):
    text = run(["pdftotext", pdf, "-"]).stdout
    return collections.Counter(unicodedata.normalize("NFKC", w) for w in text.split())


def pages(pdf):
    return int(re.search(r"Pages:\s+(\d+)", run(["pdfinfo", pdf]).stdout)[1])


def source_web_links(pdf):
    flat = subprocess.run(["qpdf", "--qdf", "--object-streams=disable", pdf, "-"],
                          capture_output=True).stdout.decode("latin-1")
    return {u for u in re.findall(r"/URI \(([^)]*)\)", flat) if not u.startswith("mailto:")}


def output_web_links(path):
    if path.endswith(".docx"):
        rels = zipfile.ZipFile(path).read("word/_rels/document.xml.rels").decode()
        return set(re.findall(r'Target="((?:https?|ftp)://[^"]*)"[^>]*TargetMode="External"',
                              rels)) | set(re.findall(
                                  r'TargetMode="External"[^>]*Target="((?:https?|ftp)://[^"]*)"',
                                  rels))
    text = open(path, encoding="latin-1").read()
    return set(re.findall(r'HYPERLINK\s+(?:\\?")?((?:https?|ftp)://[^"\\\s}]*)', text))


def f1(source, output):
    common = sum((source & output).values())
    precision = common / max(sum(output.values()), 1)
    recall = common / max(sum(source.values()), 1)
    return precision, recall, 2 * precision * recall / max(precision + recall, 1e-9)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("pgconvert")
    parser.add_argument("source")
    parser.add_argument("--formats", default="docx,rtf")
    parser.add_argument("--keep")
    args = parser.parse_args()
    source_words = words(args.source)
    source_links = source_web_links(args.source)
    out = args.keep or tempfile.mkdtemp()
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    for name in args.formats.split(","):
        folder = os.path.join(out, name)
        os.makedirs(folder, exist_ok=True)
        run([args.pgconvert, "--format", name, args.source, folder], env=env)
        found = glob.glob(os.path.join(folder, "*." + name))
        if len(found) != 1:
            print(f"{name}: pgconvert made no file")
            continue
        profile = tempfile.mkdtemp()
        run(["soffice", f"-env:UserInstallation=file://{profile}", "--headless",
             "--convert-to", "pdf", "--outdir", folder, found[0]])
        rendered = os.path.splitext(found[0])[0] + ".pdf"
        if not os.path.exists(rendered):
            print(f"{name}: LibreOffice made no PDF")
            continue
        precision, recall, score = f1(source_words, words(rendered))
        links = output_web_links(found[0])
        print(f"{name}: words P {precision:.4f} R {recall:.4f} F1 {score:.4f}; web links "
              f"{len(links & source_links)} of {len(source_links)} (output has {len(links)}); "
              f"pages {pages(rendered)} of {pages(args.source)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
