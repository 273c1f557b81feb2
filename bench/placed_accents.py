"""A page's text with TeX's caret and tilde joined to the letter they are drawn over.

A TeX text font codes its circumflex and tilde accents where ASCII has ^ and ~. Drawn over a
letter they are its accent (PyMuPDF's "Ao^ut" is "Août"); beside one they stand for themselves
("a^u", "~user", a verbatim "\\~N"). The text cannot tell the two apart, the characters' boxes
can: as the converter decides, the accent's centre lies within the box of a neighbouring
letter of its line, the two sharing most of the line's height.
"""

import unicodedata

import fitz

MARKS = {"^": "\u0302", "~": "\u0303"}
DOTLESS = {"\u0131": "i", "\u0237": "j"}
# How far off a letter's box the accent's centre may stand along the line, in font sizes.
CENTRE_SLACK = 0.02
# How much of the lower of the two boxes they share across the line: text of another line
# reaching into this one shares less.
LEAST_CROSS_SHARE = 0.5
# Between the two letters an accent stood between, a blank stays where they leave this much
# room (in font sizes), as a word space; less, it was the accent's pen jump.
BLANK_GAP = 0.15


def composed(letter, mark):
    """The precomposed Latin letter of `letter` (a-z, A-Z, dotless i or j) with `mark`, or
    None."""
    base = DOTLESS.get(letter, letter)
    if not (base.isascii() and base.isalpha()):
        return None
    letter = unicodedata.normalize("NFC", base + mark)
    return letter if len(letter) == 1 else None


class _Line:
    def __init__(self, line):
        self.chars = [(c, span["size"]) for span in line["spans"] for c in span["chars"]]
        self.text = [c["c"] for c, _ in self.chars]
        self.gone = [False] * len(self.chars)
        self.joined = [False] * len(self.chars)

    def neighbour(self, i, step):
        j = i + step
        while 0 <= j < len(self.chars):
            if not self.text[j].isspace() and not self.gone[j]:
                return j
            j += step
        return None

    def centre_offset(self, i, j):
        """How far the accent at `i` stands from the centre of the letter at `j` along the
        line, when that letter's box holds its centre and the two share the line; else None."""
        if j is None or self.joined[j] or composed(self.text[j], MARKS[self.text[i]]) is None:
            return None
        (accent, a_size), (letter, l_size) = self.chars[i], self.chars[j]
        ax0, ay0, ax1, ay1 = accent["bbox"]
        lx0, ly0, lx1, ly1 = letter["bbox"]
        centre, slack = (ax0 + ax1) / 2, CENTRE_SLACK * max(a_size, l_size)
        if centre < lx0 - slack or centre > lx1 + slack:
            return None
        shared = min(ay1, ly1) - max(ay0, ly0)
        if not shared > LEAST_CROSS_SHARE * min(ay1 - ay0, ly1 - ly0):
            return None
        return abs(centre - (lx0 + lx1) / 2)

    def join_at(self, i):
        before, after = self.neighbour(i, -1), self.neighbour(i, 1)
        from_before, from_after = self.centre_offset(i, before), self.centre_offset(i, after)
        if from_before is not None and (from_after is None or from_before < from_after):
            letter = before
        elif from_after is not None:
            letter = after
        else:
            return
        self.text[letter] = composed(self.text[letter], MARKS[self.text[i]])
        self.joined[letter], self.gone[i] = True, True
        self.settle_blanks(i, before, after)

    def settle_blanks(self, i, before, after):
        if before is None or after is None:
            return
        size = max(self.chars[before][1], self.chars[after][1])
        keep = self.chars[after][0]["bbox"][0] - self.chars[before][0]["bbox"][2] >= (
            BLANK_GAP * size)
        for j in range(before + 1, after):
            if j != i and self.text[j].isspace():
                self.gone[j], keep = not keep, False

    def read(self):
        for i, c in enumerate(self.text):
            if c in MARKS and not self.gone[i]:
                self.join_at(i)
        return "".join(c for c, gone in zip(self.text, self.gone) if not gone)


def _lines(blocks):
    return [line for block in blocks for line in block.get("lines", [])]


def _raw(line):
    return "".join(c["c"] for span in line["spans"] for c in span["chars"])


def page_text(page, blocks=None):
    """The page's text as PyMuPDF reads it, with every caret and tilde drawn over a letter of a
    level line joined to it. `blocks`, the page's rawdict blocks (TEXTFLAGS_TEXT) where read
    already."""
    text = page.get_text()
    if not any(mark in text for mark in MARKS):
        return text
    if blocks is None:
        blocks = page.get_text("rawdict", flags=fitz.TEXTFLAGS_TEXT)["blocks"]
    pieces, done = [], 0
    for line in _lines(blocks):
        raw = _raw(line)
        if line["dir"][0] < 0.999 or not any(mark in raw for mark in MARKS):
            continue
        read = _Line(line).read()
        if read == raw:
            continue
        # Each line changed where the page's text has it whole, in order: the text reads lines
        # of right-to-left script and their marks otherwise than their characters run.
        at = ("\n" + text).find("\n" + raw + "\n", done)
        if at >= 0:
            pieces += [text[done:at], read]
            done = at + len(raw)
    return "".join(pieces) + text[done:]


def placed_words(page):
    """{(box, text): text joined} of the page's words (as page.get_text("words") reads them,
    their boxes turned as the page is shown) that hold a caret or tilde drawn over a letter."""
    words = [w for w in page.get_text("words") if any(mark in w[4] for mark in MARKS)]
    if not words:
        return {}
    blocks = page.get_text("rawdict", flags=fitz.TEXTFLAGS_WORDS)["blocks"]
    level = [line for line in _lines(blocks) if line["dir"][0] > 0.999]
    turn, placed = page.rotation_matrix, {}
    for word in words:
        box = fitz.Rect(word[:4])
        spans = [{"size": span["size"], "chars": [c for c in span["chars"] if _within(c, box)]}
                 for line in level if box.intersects(line["bbox"]) for span in line["spans"]]
        line = {"spans": [span for span in spans if span["chars"]]}
        # The word's own characters, or none of it is read anew.
        if _raw(line) == word[4]:
            placed[(tuple(box * turn), word[4])] = _Line(line).read()
    return placed


def _within(char, box):
    x0, y0, x1, y1 = char["bbox"]
    return (not char["c"].isspace() and box.x0 <= (x0 + x1) / 2 <= box.x1
            and box.y0 <= (y0 + y1) / 2 <= box.y1)
