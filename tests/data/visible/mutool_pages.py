"""What the fixture scripts of this folder share: pages written as content-stream lines and
made into a PDF with mutool create, and paragraphs set justified as a typesetter sets them."""

import json
import os
import subprocess
import tempfile

import fitz  # python3-fitz: Helvetica's widths, to set the lines justified

HERE = os.path.dirname(os.path.abspath(__file__))


def make_pdf(name, pages, font="Helvetica", truth=None):
    """HERE/name, each page a list of content-stream lines in `font` (font F1); with `truth`,
    HERE/<name>.truth.json holding it."""
    with tempfile.TemporaryDirectory() as work:
        files = []
        for k, page in enumerate(pages):
            path = os.path.join(work, f"page{k}.txt")
            with open(path, "w", encoding="latin-1") as out:
                out.write(f"%%MediaBox 0 0 595 842\n%%Font F1 {font}\n" + "\n".join(page) + "\n")
            files.append(path)
        subprocess.run(["mutool", "create", "-o", os.path.join(HERE, name), *files], check=True)
    if truth:
        with open(os.path.join(HERE, os.path.splitext(name)[0] + ".truth.json"), "w",
                  encoding="utf-8") as out:
            json.dump(truth, out, indent=1, ensure_ascii=False)
            out.write("\n")


def justified(lines, width, x=72, top=760, size=11, pitch=14):
    """A paragraph set as a typesetter sets it: every line but the last spread to the width by
    its word spacing."""
    shown = []
    for k, line in enumerate(lines):
        spacing = 0
        if k + 1 < len(lines):
            natural = fitz.get_text_length(line, fontname="helv", fontsize=size)
            spacing = (width - natural) / line.count(" ")
        shown.append(f"BT /F1 {size} Tf {spacing:.3f} Tw {x} {top - k * pitch:.1f} Td ({line}) Tj ET")
    return shown
