#!/usr/bin/env python3
"""Makes the fixtures of words and numbers that plain text must keep as the page shows them,
with mutool create. Each PDF has a truth file (NAME.truth.json): "present" lists phrases the
output's words must hold in this order, "missing" phrases they must not.

- line_end_numbers.pdf: twelve pages; the first holds a justified paragraph whose lines end in
  hyphens of every kind. After or before a digit the hyphen stays, also where the page holds
  the joined number whole ("1-" / "3" beside "Table 13", "2024-" / "05-01" beside "202405",
  "ISO-" / "8859" beside "ISO8859", "32-" / "bit" beside "32bit") and where only the header
  of page 12 would ("1-" / "2"). Between two letters it goes where the document holds the
  word whole ("infor-" / "mation") and stays where it never does ("sub-" / "identifier").
- narrow_spaces.pdf: lines set as groff's PostScript prints them: inside "legacy" and
  "level" a space glyph whose advance the next letter overlaps (the pen set back over it).
- turned_line.pdf: an upright line, then lines turned by 180 degrees about their start.

Run from anywhere with /usr/bin/python3; writes the files next to itself. mutool and
python3-fitz must be installed.
"""

from mutool_pages import HERE, justified, make_pdf


NUMBERS_PAGE = [
    "This report sums up the tests of the new release, and the results shown on pages 1-",
    "3 of this report were checked twice. Table 13 lists the members of the review panel, and",
    "the tests that run on every build of the tool are described in full in sections 4-",
    "6 below. Before any test, the installer runs its own preparation and setup steps 1-",
    "2 in the order the list gives them. Every page of the report names the character set ISO-",
    "8859 in its header, which the older tools called ISO8859 without a dash, and a build for 32-",
    "bit systems still exists, though some scripts write 32bit in its place. The build of 2024-",
    "05-01 carries the ticket 202405 in its name, and each record of the build gives the infor-",
    "mation a reader needs to repeat a run on a machine of its own, while every one of its sub-",
    "identifier names one entry within its group. More information follows on the next pages.",
]
NUMBERS_TRUTH = {
    "present": ["pages 1-3 of this report", "sections 4-6 below", "steps 1-2 in the order",
                "set ISO-8859 in its header", "for 32-bit systems", "of 2024-05-01 carries",
                "the information a reader", "its sub-identifier names"],
    "missing": ["pages 13 of", "steps 12 in", "set ISO8859 in", "for 32bit systems",
                "202405-01", "2024-0501", "infor-mation"],
}
# Later pages hold words without digits, so that only the header of page 12 shows "12".
LATER_PAGE = ["BT /F1 11 Tf 72 760 Td (The report goes on with its notes on this page.) Tj ET"]

# Glyph positions as ps2pdf gives groff's: "g" at 86.89, its space set back to 91.74 and "a"
# at 91.84 over the space's advance (10 points of Times, whose space is 250 thousandths).
NARROW_LINES = [
    "BT /F1 10 Tf 72 720 Td [(a leg) 15 ( ) 240 (acy character set and a low lev) 15 ( ) 240 "
    "(el interface) ] TJ ET",
    "BT /F1 10 Tf 72 706 Td (with plain words apart as usual on the next line.) Tj ET",
]
NARROW_TRUTH = {
    "present": ["a legacy character set and a low level interface", "with plain words apart"],
    "missing": ["leg acy", "lev el"],
}

# Turned as a drawing library turns text: the whole text matrix, about the line's start. The
# degree sign is \260 in the font's encoding.
TURNED_LINES = [
    "BT /F1 12 Tf 72 760 Td (An upright line comes first on the page.) Tj ET",
    "q -1 0 0 -1 400 500 cm BT /F1 12 Tf 0 0 Td (Rotated 180\\260) Tj ET Q",
    "q -1 0 0 -1 400 400 cm BT /F1 12 Tf 0 0 Td (upside down words read in their order) Tj ET Q",
]
TURNED_TRUTH = {
    "present": ["An upright line comes first on the page.", "Rotated 180°",
                "upside down words read in their order"],
    "missing": ["180° Rotated", "order their in read"],
}


def main():
    make_pdf("line_end_numbers.pdf", [justified(NUMBERS_PAGE, 450)] + [LATER_PAGE] * 11,
             truth=NUMBERS_TRUTH)
    make_pdf("narrow_spaces.pdf", [NARROW_LINES], font="Times-Roman", truth=NARROW_TRUTH)
    make_pdf("turned_line.pdf", [TURNED_LINES], truth=TURNED_TRUTH)


if __name__ == "__main__":
    main()
