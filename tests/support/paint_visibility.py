"""What a reader sees of a PDF page's paint: how much of its characters, lines, fills and
pictures is covered by what is painted after them. The same measure is taken of a source page
and of LibreOffice's rendering of its conversion, so that what the source shows and the
rendering hides stands out.

A character is hidden when an opaque fill or a picture painted after it covers the centre of its
box, and unreadable when the last fill painted before it under that centre (the white paper
where there is none) has about its colour. Lines, fills and pictures are sampled (points along
each segment, a grid over each fill and picture) and a sample is hidden when an opaque fill
painted after it covers it (for a fill, one of another colour: a fill over one of its own colour
changes nothing the reader sees). Pictures cover characters only: a conversion may turn
drawings into pictures of the page that show the drawings that lay under them, never its text.
Needs PyMuPDF (Debian's python3-fitz): the sequence numbers of page.get_texttrace() and
page.get_drawings() give the paint order, page.get_bboxlog() the pictures in the same count.
"""

import collections

import fitz

# Samples of one line and of one area at most, and their spacing in points at least.
MOST_LINE_SAMPLES = 400
MOST_AREA_SAMPLES = 2500
STEP = 1.0
# A fill of at least this share of the page is a background, not a drawing on it.
PAPER = 0.9
# Text whose colour differs from the colour behind it by less than this in every channel
# (0 to 1) cannot be read.
LEAST_CONTRAST = 0.15


def _subpaths(drawing):
    """The drawing's outlines as lists of points (curves by their end points and controls)."""
    out, current = [], []
    for item in drawing["items"]:
        kind = item[0]
        if kind == "re":
            r = item[1]
            out.append([(r.x0, r.y0), (r.x1, r.y0), (r.x1, r.y1), (r.x0, r.y1), (r.x0, r.y0)])
            continue
        if kind == "qu":
            q = item[1]
            out.append([tuple(q.ul), tuple(q.ur), tuple(q.lr), tuple(q.ll), tuple(q.ul)])
            continue
        points = [tuple(p) for p in item[1:] if isinstance(p, fitz.Point)]
        if current and current[-1] != points[0]:
            out.append(current)
            current = []
        if not current:
            current.append(points[0])
        current += points[1:]
    if current:
        out.append(current)
    return out


def _inside(x, y, subpaths, even_odd):
    crossings, winding = 0, 0
    for poly in subpaths:
        for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]):
            if (y0 <= y) != (y1 <= y):
                if x0 + (y - y0) * (x1 - x0) / (y1 - y0) > x:
                    crossings += 1
                    winding += 1 if y1 > y0 else -1
    return crossings % 2 == 1 if even_odd else winding != 0


class _Cover:
    """An opaque fill, or a picture (without an outline), painted at `seqno`."""

    def __init__(self, seqno, rect, subpaths=None, even_odd=False, key=None, colour=None):
        self.seqno, self.rect = seqno, rect
        self.subpaths, self.even_odd, self.key = subpaths, even_odd, key
        self.colour = colour

    def covers(self, x, y):
        r = self.rect
        return r.x0 <= x <= r.x1 and r.y0 <= y <= r.y1 and \
            (self.subpaths is None or _inside(x, y, self.subpaths, self.even_odd))


def _opaque(drawing, key):
    opacity = drawing.get(key)
    return opacity is None or opacity >= 0.99


def _line_samples(subpaths, closed):
    """Points along the segments, about STEP apart, and the length they stand for."""
    segments = []
    for poly in subpaths:
        segments += list(zip(poly, poly[1:]))
        if closed and len(poly) > 2:
            segments.append((poly[-1], poly[0]))
    length = sum(abs(complex(*b) - complex(*a)) for a, b in segments)
    if length <= 0:
        return [], 0.0
    step = max(STEP, length / MOST_LINE_SAMPLES)
    samples = []
    for (x0, y0), (x1, y1) in segments:
        n = max(1, int(abs(complex(x1 - x0, y1 - y0)) / step))
        samples += [(x0 + (x1 - x0) * (i + 0.5) / n, y0 + (y1 - y0) * (i + 0.5) / n)
                    for i in range(n)]
    return samples, length


def _area_samples(rect, inside=None):
    """Grid points over the rectangle (inside the outline, when given), and the area covered."""
    if rect.width <= 0 or rect.height <= 0:
        return [], 0.0
    step = max(STEP, (rect.width * rect.height / MOST_AREA_SAMPLES) ** 0.5)
    nx, ny = max(1, int(rect.width / step)), max(1, int(rect.height / step))
    grid = [(rect.x0 + rect.width * (i + 0.5) / nx, rect.y0 + rect.height * (j + 0.5) / ny)
            for i in range(nx) for j in range(ny)]
    samples = [p for p in grid if inside is None or inside(*p)]
    return samples, rect.width * rect.height * len(samples) / len(grid)


def colour_key(colour):
    """A drawing's colour to 32 levels a channel, so that a reader's rounding keeps the key."""
    return tuple(min(31, int(c * 32)) for c in colour[:3])


class PagePaint:
    """The paint of one page: its characters, lines, fills and pictures in paint order."""

    def __init__(self, page):
        self.fills, self.pictures = [], []
        self.papers = set()  # colours of fills of the whole page
        # Translucent fills. The writers paint one in the colour it shows over the paper (the
        # page keeps no opacity): lines under it are covered there, text never is.
        self.tints = []
        # (kind, key, seqno, rect, samples, size): kind "line", "fill" (key: its colour) or
        # "picture"
        self.ink = []
        for d in page.get_drawings():
            if d.get("fill") is not None and _opaque(d, "fill_opacity"):
                fill = _Cover(d["seqno"], d["rect"], _subpaths(d), d.get("even_odd"),
                              colour_key(d["fill"]), tuple(d["fill"][:3]))
                self.fills.append(fill)
                # A fill of the whole page is its paper: what lies on it is meant to.
                if d["rect"].get_area() >= PAPER * page.rect.get_area():
                    self.papers.add(fill.colour)
                else:
                    inside = (lambda x, y, f=fill: _inside(x, y, f.subpaths, f.even_odd))
                    self.ink.append(("fill", fill.key, d["seqno"], d["rect"]) +
                                    _area_samples(d["rect"], inside))
            elif d.get("fill") is not None:
                # What a translucent fill shows over the paper: a background, never a cover.
                alpha = d.get("fill_opacity") or 0.0
                colour = tuple(1 - alpha * (1 - c) for c in d["fill"][:3])
                self.tints.append(_Cover(d["seqno"], d["rect"], _subpaths(d), d.get("even_odd"),
                                         colour_key(colour), colour))
            if d.get("color") is not None and "s" in d["type"]:
                self.ink.append(("line", None, d["seqno"], d["rect"]) +
                                _line_samples(_subpaths(d), d.get("closePath")))
        for seqno, (kind, box) in enumerate(page.get_bboxlog()):
            if kind == "fill-image":
                rect = fitz.Rect(box) & page.rect
                self.pictures.append(_Cover(seqno, rect))
                self.ink.append(("picture", None, seqno, rect) + _area_samples(rect))
        self.spans = []  # (seqno, box, centres of its characters but blanks)
        self.colours = []  # each span's text colour
        for span in page.get_texttrace():
            if span["type"] == 3 or span.get("opacity", 1) == 0:
                continue
            centres = [((c[3][0] + c[3][2]) / 2, (c[3][1] + c[3][3]) / 2)
                       for c in span["chars"] if not chr(c[0]).isspace()]
            self.spans.append((span["seqno"], fitz.Rect(span["bbox"]), centres))
            self.colours.append(tuple(span.get("color") or (0, 0, 0))[:3])

    @staticmethod
    def _after(covers, seqno, rect, key=None):
        """The covers painted after `seqno` over `rect` (of another colour than `key`)."""
        grown = fitz.Rect(rect) + (-1, -1, 1, 1)
        return [c for c in covers
                if c.seqno > seqno and (key is None or c.key != key) and c.rect.intersects(grown)]

    def hidden_chars(self):
        """How many characters an opaque fill or a picture painted after them covers."""
        count = 0
        for seqno, box, centres in self.spans:
            covers = self._after(self.fills + self.pictures, seqno, box)
            count += sum(1 for x, y in centres if any(f.covers(x, y) for f in covers))
        return count

    def backgrounds(self):
        """(text colour, colour behind it) of every character: the last fill painted before it
        under its centre (a translucent one by what it shows over the paper), white paper where
        there is none, None on a picture."""
        out = []
        for (seqno, box, centres), colour in zip(self.spans, self.colours):
            before = [c for c in self.fills + self.pictures + self.tints
                      if c.seqno < seqno and c.rect.intersects(box)]
            before.sort(key=lambda c: c.seqno)
            for x, y in centres:
                under = next((c for c in reversed(before) if c.covers(x, y)), None)
                back = (1.0, 1.0, 1.0) if under is None else under.colour
                out.append((colour, back))
        return out

    def unreadable_chars(self):
        """How many characters stand on a fill of about their own colour (white text on the
        white paper included). A character on a picture is not judged."""
        return sum(1 for colour, back in self.backgrounds()
                   if back is not None and
                   max(abs(a - b) for a, b in zip(colour, back)) < LEAST_CONTRAST)

    def chars_on_fills(self):
        """How many characters stand on fills of each colour (not the paper's, nor that of a
        fill of the whole page): [(colour, count)], and how many stand on pictures."""
        counts, on_pictures = collections.Counter(), 0
        for _, back in self.backgrounds():
            if back is None:
                on_pictures += 1
            elif min(back) < 0.99 and back not in self.papers:
                counts[tuple(round(c, 3) for c in back)] += 1
        return list(counts.items()), on_pictures

    def char_count(self):
        return sum(len(centres) for _, _, centres in self.spans)

    def hidden_ink(self):
        """{(kind, key): [hidden, total]}: length of lines, area of fills (by colour) and of
        pictures, and how much of it a fill painted after it covers."""
        out = collections.defaultdict(lambda: [0.0, 0.0])
        for kind, key, seqno, rect, samples, size in self.ink:
            if not samples:
                continue
            covers = self._after(self.fills + (self.tints if kind == "line" else []), seqno,
                                 rect, key)
            covered = sum(1 for x, y in samples if any(f.covers(x, y) for f in covers))
            out[(kind, key)][0] += size * covered / len(samples)
            out[(kind, key)][1] += size
        return out
