#!/usr/bin/env python3
"""Writes truetype_glyph_names.pdf: the Liberation Serif subset that LibreOffice embedded in
cjk_mixed.pdf (2048 units per em), used as a simple TrueType font whose encoding gives every
code a glyph name that spells its character in hexadecimal (g4D is "M") and that has no
ToUnicode map, drawing "Mixed line" at 11 points. Needs mutool; run after cjk_mixed.pdf is
printed (make_fixtures.sh does both)."""

import re
import subprocess

from make_hand_fixtures import pdf

SOURCE = "cjk_mixed.pdf"
TEXT = "Mixed line"


def show(path, binary=False):
    args = ["mutool", "show"] + (["-b"] if binary else []) + [SOURCE, path]
    return subprocess.run(args, check=True, stdout=subprocess.PIPE).stdout


def codes_of_serif_font():
    """The subset's font object and its code to character map."""
    for number in range(1, 64):
        try:
            body = show(str(number)).decode("latin-1")
        except subprocess.CalledProcessError:
            continue
        if "/Subtype /TrueType" in body and "LiberationSerif" in body:
            cmap = show(f"{number}/ToUnicode", binary=True).decode("latin-1")
            pairs = re.findall(r"<([0-9A-Fa-f]{2})>\s*<([0-9A-Fa-f]{4})>", cmap)
            return number, {chr(int(u, 16)): int(c, 16) for c, u in pairs}
    raise SystemExit("no Liberation Serif subset in " + SOURCE)


def main():
    number, codes = codes_of_serif_font()
    font_file = show(f"{number}/FontDescriptor/FontFile2", binary=True).decode("latin-1")
    widths = show(f"{number}/Widths").decode("latin-1").strip()
    last_code = len(widths.strip("[] \n").split()) - 1
    differences = " ".join(f"{code} /g{ord(ch):02X}" for ch, code in
                           sorted(codes.items(), key=lambda item: item[1]) if ord(ch) < 0x100)
    drawn = "".join(f"\\{codes[ch]:03o}" for ch in TEXT)
    with open("truetype_glyph_names.pdf", "wb") as f:
        f.write(pdf([
            "<< /Type /Catalog /Pages 2 0 R >>",
            "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R "
            "/Resources << /Font << /F1 5 0 R >> >> >>",
            f"stream:<< >>\nBT /F1 11 Tf 20 150 Td ({drawn}) Tj ET",
            "<< /Type /Font /Subtype /TrueType /BaseFont /BAAAAA+LiberationSerif /FirstChar 0 "
            f"/LastChar {last_code} /Widths {widths} /FontDescriptor 6 0 R "
            f"/Encoding << /Type /Encoding /Differences [{differences}] >> >>",
            "<< /Type /FontDescriptor /FontName /BAAAAA+LiberationSerif /Flags 32 "
            "/FontBBox [-543 -303 1277 981] /ItalicAngle 0 /Ascent 891 /Descent -216 "
            "/CapHeight 981 /StemV 80 /FontFile2 7 0 R >>",
            f"stream:<< /Length1 {len(font_file)} >>\n{font_file}",
        ]))


if __name__ == "__main__":
    main()
