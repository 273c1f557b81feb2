#!/usr/bin/python3
"""Converts PDFs whose text lies on drawings, and whose drawings lie on each other, with
pgconvert and checks LibreOffice's rendering of every output against its source, page by page.

Usage: check_visible_drawings.py PGCONVERT SOURCE.pdf... --format docx|rtf|doc|pptx [--fills]
       [--outlines NAME]... [--overprint] [--report]

All outputs are rendered in one LibreOffice run. On every page of every source:
- the rendering keeps the source's page count;
- no character is hidden that the source shows: a character is hidden when an opaque fill
  painted after it covers the centre of its box, and the rendering hides no more of them than
  the source does;
- with --fills, no character is left unreadable that the source shows (a character is
  unreadable when the fill it stands on, or the paper, has about its colour, as white text on a
  fill that was lost), and text keeps the fills it stands on: of the characters on fills of each
  colour in the source, at least half stand on a fill of about that colour (or on a picture) in
  the rendering, and every word under a translucent fill of the source, which shows through it,
  is in the rendering;
- what is painted later stays on top: of the lines, of the pictures and of the fills of each
  colour, a fill of another colour painted after them covers no larger share in the rendering
  than in the source (beyond a little slack for the reader's own rounding of places and widths).
For each source named by --outlines, every closed outline is drawn whole (check_closed_outlines.py).
With --overprint, no page prints more words over other words than its source does
(overprinted_words.py: a table row set taller than the source's pushes its last row onto the
line below).
--report prints the measures of every page and never fails.
"""

import os
import sys
import tempfile

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import check_closed_outlines  # noqa: E402
from overprinted_words import overprint_problems  # noqa: E402
from paint_visibility import PagePaint  # noqa: E402
from rendered_conversion import argument_parser, convert, exit_code, render_all  # noqa: E402

# Slack of covered ink: a share of the ink of that kind, and a least amount (points of line,
# square points of area).
SHARE = 0.02
LEAST = {"line": 10.0, "fill": 60.0, "picture": 20.0}


def ink_problems(source, rendered):
    """What the rendering covers of its lines, pictures and fills that the source does not, as
    shares of each: a reader may draw a fill twice (a slide's background) or a picture where the
    source drew paths. Fills of a colour the source does not paint are the reader's own."""
    want, got = source.hidden_ink(), rendered.hidden_ink()
    problems = []
    for (kind, key), (hidden, total) in sorted(got.items(), key=str):
        if kind == "fill" and (kind, key) not in want:
            continue
        source_hidden, source_total = want.get((kind, key), [0.0, 0.0])
        share = source_hidden / source_total if source_total > 0 else 0.0
        more = hidden - share * total
        if more > SHARE * total + LEAST[kind]:
            unit = "points" if kind == "line" else "square points"
            what = f"{kind}s" if key is None else f"fills of colour {key}"
            problems.append(f"{what}: {hidden:.0f} of {total:.0f} {unit} covered by later fills "
                            f"(the source covers {100 * share:.0f} %)")
    return problems


# Channels (0 to 1) by which a reader's fill may differ from the source's.
FILL_SLACK = 0.04


def lost_fill_problems(source, rendered):
    """The fill colours that text stands on in the source and that the rendering took from
    under most of it."""
    got, on_pictures = rendered.chars_on_fills()
    problems = []
    for colour, count in source.chars_on_fills()[0]:
        if count < 2:
            continue
        kept = on_pictures + sum(n for c, n in got
                                 if max(abs(a - b) for a, b in zip(c, colour)) <= FILL_SLACK)
        if 2 * kept < count:
            hex_colour = "".join(f"{round(255 * c):02x}" for c in colour)
            problems.append(f"{count - kept} of {count} characters lost the fill #{hex_colour} "
                            "they stand on")
    return problems


def words_under_translucent_fills(page):
    """The words whose middle lies under a fill of partial opacity."""
    fills = [d["rect"] for d in page.get_drawings()
             if d.get("fill") is not None and (d.get("fill_opacity") or 1) < 0.99]
    return [w[4] for w in page.get_text("words")
            if any(r.contains(fitz.Point((w[0] + w[2]) / 2, (w[1] + w[3]) / 2)) for r in fills)]


def shown_through_problems(source_page, rendered_page):
    """The words under translucent fills that the rendering lacks (a reader may break a word
    across lines: the text is compared without blanks)."""
    text = "".join(rendered_page.get_text().split())
    missing = [w for w in words_under_translucent_fills(source_page) if w not in text]
    if not missing:
        return []
    return [f"{len(missing)} words under translucent fills missing: " + " ".join(missing)]


def page_problems(source_page, rendered_page, fills, report):
    source, rendered = PagePaint(source_page), PagePaint(rendered_page)
    want, got = source.hidden_chars(), rendered.hidden_chars()
    problems = []
    if got > want:
        problems.append(f"{got} of {rendered.char_count()} characters hidden under later fills or pictures "
                        f"(the source hides {want})")
    unreadable, source_unreadable = rendered.unreadable_chars(), source.unreadable_chars()
    fill_problems = lost_fill_problems(source, rendered) + \
        shown_through_problems(source_page, rendered_page)
    if unreadable > source_unreadable:
        fill_problems.insert(0, f"{unreadable} characters on a background of about their colour "
                                f"(the source has {source_unreadable})")
    ink = ink_problems(source, rendered)
    if report:
        print(f"  page {source_page.number + 1}: characters hidden {got} of "
              f"{rendered.char_count()} (source {want}), unreadable {unreadable} "
              f"(source {source_unreadable}); " +
              ("; ".join(problems + fill_problems + ink) or "ink kept"))
    return problems + (fill_problems if fills else []) + ink


def document_problems(source_path, rendered_path, args):
    source, rendered = fitz.open(source_path), fitz.open(rendered_path)
    name = os.path.basename(source_path)
    if args.report:
        print(f"{name}: {rendered.page_count} pages (source {source.page_count})")
    problems = []
    if rendered.page_count != source.page_count:
        problems.append(f"{rendered.page_count} pages for the source's {source.page_count}")
    for n in range(min(source.page_count, rendered.page_count)):
        problems += [f"page {n + 1}: {p}"
                     for p in page_problems(source[n], rendered[n], args.fills, args.report)]
        if args.overprint:
            problems += overprint_problems(source[n], rendered[n], args.report)
        if name in args.outlines:
            problems += [f"page {n + 1}: {p}" for p in
                         check_closed_outlines.page_problems(source[n], rendered[n], args.report)]
    return [f"{name}: {p}" for p in problems]


def main():
    parser = argument_parser(many=True)
    parser.add_argument("--fills", action="store_true",
                        help="also fail on text left unreadable or off the fills it stands on")
    parser.add_argument("--outlines", action="append", default=[], metavar="NAME",
                        help="also fail on closed outlines of the source of this file name "
                             "that lost a part")
    parser.add_argument("--overprint", action="store_true",
                        help="also fail on words printed over other words")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as folder:
        outputs = [convert(args.pgconvert, s, args.format, folder) for s in args.sources]
        rendered = render_all(outputs, folder)
        problems = []
        for source, path in zip(args.sources, rendered):
            problems += document_problems(source, path, args)
    return exit_code(problems, args.report)


if __name__ == "__main__":
    sys.exit(main())
