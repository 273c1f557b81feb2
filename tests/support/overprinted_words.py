"""Words printed over other words on a PDF page: a word whose box and the box of a word of
another line overlap by a good share of the smaller box (a table row set taller than its source
pushes its last row onto the paragraph below; a line set too low strikes the next one). The same
count is taken of a source page and of LibreOffice's rendering of its conversion, so that words a
reader set over each other stand out. Needs PyMuPDF (Debian's python3-fitz)."""

import fitz

# Share of the smaller of two boxes that their overlap must reach, across and down alike: glyph
# boxes of neighbouring lines touch by their ascent and descent, never by this much.
OVERLAP = 0.4
# A word's box stands no taller than this many times its font's size: a font may declare an
# ascent and descent far past its glyphs (LibreOffice's subset of a CJK font gives its whole
# bounding box, near three times the size), and boxes that tall overlap the next lines' boxes
# though no glyph touches another. Latin fonts declare 1.1 to 1.4 times their size.
TALLEST = 1.5


def _overlap(a, b):
    """The share of the smaller box's width and height that the two boxes share."""
    across = min(a[2], b[2]) - max(a[0], b[0])
    down = min(a[3], b[3]) - max(a[1], b[1])
    if across <= 0 or down <= 0:
        return 0.0
    width = min(a[2] - a[0], b[2] - b[0])
    height = min(a[3] - a[1], b[3] - b[1])
    if width <= 0 or height <= 0:
        return 0.0
    return min(across / width, down / height)


def _sized_words(page):
    """The page's words, each box cut to TALLEST times its font's size about the middle of its
    glyphs where the font declares it taller."""
    words = [w for w in page.get_text("words") if w[4].strip()]
    before = fitz.TOOLS.set_small_glyph_heights()
    fitz.TOOLS.set_small_glyph_heights(True)
    try:
        sized = [w for w in page.get_text("words") if w[4].strip()]
    finally:
        fitz.TOOLS.set_small_glyph_heights(before)
    if len(sized) != len(words):
        return words
    kept = []
    for w, s in zip(words, sized):
        size = s[3] - s[1]
        if w[4] == s[4] and size > 0 and w[3] - w[1] > TALLEST * size:
            middle, half = (s[1] + s[3]) / 2, TALLEST * size / 2
            w = (w[0], middle - half, w[2], middle + half) + tuple(w[4:])
        kept.append(w)
    return kept


def overprinted_words(page):
    """The words of the page that overlap a word of another line: [(word, other word)]."""
    words = _sized_words(page)
    words.sort(key=lambda w: w[0])
    found = []
    for i, a in enumerate(words):
        for b in words[i + 1:]:
            if b[0] >= a[2]:
                break
            if (a[5], a[6]) == (b[5], b[6]):
                continue
            if _overlap(a, b) >= OVERLAP:
                found.append((a[4], b[4]))
    return found


def overprint_problems(source_page, rendered_page, report=False):
    """The page's problem, as ["page N: ..."], when the rendering prints more words over others
    than the source does; with `report`, the page's verdict is printed."""
    want, got = overprinted_words(source_page), overprinted_words(rendered_page)
    page = f"page {source_page.number + 1}"
    problem = None
    if len(got) > len(want):
        pairs = ", ".join(f"{a!r} over {b!r}" for a, b in got[:6])
        problem = f"{len(got)} words printed over others (the source has {len(want)}): {pairs}"
    if report:
        print(f"  {page}: {problem or 'no more words printed over others'}")
    return [f"{page}: {problem}"] if problem else []
