"""What the PDF itself holds, by PyMuPDF: its text page by page, where its paragraphs end, and
the runs it sets raised or lowered beside a larger base (stacks where a raised and a lowered run
start together)."""

import copy
import os
import re
import sys

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests",
                                "tools"))
from check_sheet_cells import Page, page_parts  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from placed_accents import page_text, placed_words  # noqa: E402
from real_numbers import accents_joined  # noqa: E402

# A run is raised when its baseline stands this share of its base's size above the base's, and
# lowered when it stands this share below.
RAISE = 0.15
LOWER = 0.1
# A run opening its base stands at most this share of the base's size off its baseline: further
# off, it is a number of the line above or below (a listing's line numbers).
LEADING_REACH = 0.5
# A run following its base stands at most this share of the base's size off its baseline:
# further off, the base is a word of the line below reaching up beside it (a line of code set
# small over a line of text).
REACH = 1.0
# A smaller run set off its base's baseline by this share, short of the above, is slightly
# raised or lowered (the A of an italic LaTeX logo, 0.14): written so it is no false raise, and
# written flat it is not counted either.
SLIGHT = 0.05
# A script is this much smaller than its base at least.
SMALLER = 0.9
# A glyph whose box reaches this many times further below its origin than above it hangs from
# its origin.
HANGING = 2.0
SENTENCE_END = re.compile(r"[.!?:]['\")\u201d\u2019]*$")


class Script:
    def __init__(self, page, kind, text, box, base, size, line=None):
        self.page, self.kind, self.text, self.base, self.size = page, kind, text, base, size
        self.x0, self.y, self.x1 = box
        # (base span, baseline) of the line the script stands off: a script of a script
        # stands off that line too, and may stand off it the other way (`also`).
        self.line, self.also = line, None


def _spans(blocks):
    out = []
    for block in blocks:
        for line in block.get("lines", []):
            if line["dir"] != (1.0, 0.0):
                continue
            for span in line["spans"]:
                if span["text"].strip():
                    out.append(span)
    return out


BAND = 4.0


def _bands(box):
    return range(int(box[1] // BAND), int(box[3] // BAND) + 1)


def _base_of(span, near):
    """The larger span whose end the script follows on its line, or None."""
    x0, y0, _, y1 = span["bbox"]
    best = None
    for other in near:
        if other is span or other["size"] * SMALLER < span["size"]:
            continue
        ox0, oy0, ox1, oy1 = other["bbox"]
        # A script may be kerned back under its base's end (the A of the LaTeX logo), or into
        # the blank half of a full-width stop past its glyph's start.
        too_far_back = ox1 > x0 + 0.5 * other["size"] and x0 < other.get(
            "last_x", ox1) + 0.4 * other["size"]
        if (min(y1, oy1) - max(y0, oy0) <= 0 or ox0 >= x0 or too_far_back
                or x0 - ox1 > 0.6 * other["size"]):
            continue
        # The word of the script's own line rather than one of the line above reaching down
        # beside it: the nearest baseline, then the nearest end.
        if best is None or (_off(other, span), -ox1) < (_off(best, span), -best["bbox"][2]):
            best = other
    return best


def _leading_base_of(span, near):
    """The larger span the script opens, set right after its end on its line (the mass number
    before an element, a footnote's mark before its text), or None."""
    x0, y0, own_end, y1 = span["bbox"]
    x1 = _pieces_end(span, near)
    best = None
    for other in near:
        if other is span or other["size"] * SMALLER < span["size"]:
            continue
        ox0, oy0, _, oy1 = other["bbox"]
        # A larger glyph of its line set into the run is the disc it is drawn in: a number of
        # its own.
        if oy0 < (y0 + y1) / 2 < oy1 and x0 < ox0 < own_end - 0.25 * span["size"]:
            return None
        if (min(y1, oy1) - max(y0, oy0) <= 0 or ox0 <= x0 or ox0 < x1 - 0.25 * span["size"]
                or ox0 - x1 > 0.6 * other["size"]):
            continue
        # Of two lines' words opening at one place, the one whose baseline is nearest.
        if best is None or _off(other, span) < _off(best, span):
            best = other
    return best


def _pieces_end(span, near):
    """Where the script that `span` opens ends: past the pieces that follow it closely, no
    larger, about on its baseline (a footnote's mark "*" "29", its star set lower)."""
    end, size = span["bbox"][2], span["size"]
    for _ in range(3):
        following = [o for o in near if o is not span and o["size"] * SMALLER <= size
                     and abs(o["origin"][1] - span["origin"][1]) < 0.5 * size
                     and -0.5 < o["bbox"][0] - end < PIECE_GAP * size and o["bbox"][2] > end]
        if not following:
            break
        end = max(o["bbox"][2] for o in following)
    return end


def _off(base, span):
    return abs(base["origin"][1] - span["origin"][1])


def _kind_off(line, span):
    """"raised" or "lowered" where `span` stands off the baseline of `line` (base span,
    baseline) as a script does, else None."""
    base, baseline = line
    rise = (baseline - span["origin"][1]) / base["size"]
    return "raised" if rise > RAISE else "lowered" if -rise > LOWER else None


def _close_base(base, span):
    """Whether `base` is a word of the script's own line, its baseline near the script's."""
    return (base is not None and not _hangs(base)
            and _off(base, span) < LEADING_REACH * base["size"])


def _text_size(spans):
    """The size that sets most of the letters of `spans`: a run of that size is text, never a
    script, whatever larger glyph it follows (a big operator, an icon) and wherever it stands
    (a built-up fraction's full-size parts)."""
    letters = {}
    for span in spans:
        size = round(span["size"], 1)
        letters[size] = letters.get(size, 0) + len(span["text"].strip())
    return max(letters, key=letters.get) if letters else 0


def _hangs(span):
    """The glyph hangs from its origin, as TeX's big brackets and operators do: its font's box
    reaches far further below the baseline than above it (a text face's box reaches further
    above it, a symbol face's about as far)."""
    _, y0, _, y1 = span["bbox"]
    origin = span["origin"][1]
    return y1 - origin > HANGING * (origin - y0)


def _text_baseline(base, banded, size):
    """The baseline of the text set beside the hanging glyph `base`, within its height: of the
    spans of the text's `size` that stand no further off, the nearest's; None where there is
    none."""
    x0, y0, x1, y1 = base["bbox"]
    best = None
    for band in _bands(base["bbox"]):
        for other in banded.get(band, ()):
            origin = other["origin"][1]
            if (other is base or _hangs(other) or not y0 < origin < y1
                    or not SMALLER * size <= other["size"] <= size / SMALLER
                    or not other["text"].strip()):
                continue
            ox0, _, ox1, _ = other["bbox"]
            away = max(ox0 - x1, x0 - ox1, 0)
            if best is None or away < best[0]:
                best = (away, origin)
    return best[1] if best else None


def _monospaced(span):
    return bool(span["flags"] & 8)


def _text_sizes(spans):
    """The text size of the code (monospaced) and of the prose of `spans`, each the size of
    all where it has no letters of its own: a page mostly of code in a size near that of the
    prose's scripts leaves these scripts."""
    every = _text_size(spans)
    return {mono: _text_size([s for s in spans if _monospaced(s) == mono]) or every
            for mono in (False, True)}


# Pieces of one script (spans parted by a font change: "1" "," "2") stand on one baseline
# and follow each other closer than this share of their size.
PIECE_GAP = 0.3


def _piece_after(span, found, joint=None):
    """The span as the next piece of a script found, where it follows that one on its baseline
    (a piece about as large as the one before has no base of its own), or None. Between the
    two may stand smaller scripts of the first (the 1 of the σ₁ before ",−σ₂"), the other
    script of its base or `joint`, a mark on the script's baseline (the raised comma of the
    footnote marks "9,10")."""
    x0, origin = span["bbox"][0], span["origin"][1]
    reach = x0
    if joint is not None:
        if abs(joint["origin"][1] - origin) >= 0.5 or not -0.5 < x0 - joint["bbox"][2] < (
                PIECE_GAP * span["size"]):
            return None
        reach = joint["bbox"][0]
    passed = []
    for last in reversed(found[-3:]):
        if not -0.5 < reach - last.x1 < PIECE_GAP * span["size"]:
            return None
        if abs(last.y - origin) < 0.5:
            # Passed are smaller scripts of this one, or scripts of its base on the far side
            # (the charge between CO₃ and its "(aq)").
            if any(p.size > SMALLER * span["size"] and p.base != last.base for p in passed):
                return None
            return Script(last.page, last.kind, span["text"].strip(),
                          (x0, origin, span["bbox"][2]), last.base, span["size"], last.line)
        if joint is not None:
            return None
        passed.append(last)
        reach = last.x0
    return None


def scripts_of(blocks, number, slight=None):
    """The page's scripts; those only slightly off their base's baseline go to `slight`."""
    spans = _spans(blocks)
    # The page's text size, or its block's where that is larger, code and prose each their
    # own: on a page mostly of code in a smaller size, a formula's scripts in the body text
    # are scripts still.
    page_size = _text_sizes(spans)
    text_size = {}
    for block in blocks:
        block_size = _text_sizes(_spans([block]))
        for s in _spans([block]):
            mono = _monospaced(s)
            text_size[id(s)] = max(page_size[mono], block_size[mono])
    # Spans by bands of height: a base shares a band with its script.
    banded = {}
    for span in spans:
        for band in _bands(span["bbox"]):
            banded.setdefault(band, []).append(span)
    found, apart, bases, script_of = [], [], {}, {}
    for span in spans:
        # A run of about the text size is text; a larger one may be the script of a larger
        # base still (the A of a logo in a heading), where it holds a letter or a digit (not
        # a row of braces drawn over a heading).
        size = text_size[id(span)]
        if span["size"] > SMALLER * size and (
                span["size"] < size / SMALLER or not any(c.isalnum() for c in span["text"])):
            continue
        near = {id(o): o for band in _bands(span["bbox"]) for o in banded.get(band, ())}
        base = _base_of(span, near.values())
        # A limit set over or under a big operator (its middle within the glyph's width, its
        # baseline within the glyph's height) is no script of the glyph before it; a run
        # close to the baseline of the word it follows is that word's script, whatever
        # bracket of the line below reaches up under it.
        middle = (span["bbox"][0] + span["bbox"][2]) / 2
        if not _close_base(base, span) and any(
                _hangs(o) and o["bbox"][0] < middle < o["bbox"][2]
                and o["bbox"][1] < span["origin"][1] < o["bbox"][3] for o in near.values()):
            continue
        base_text = base["text"].strip()[-12:] if base else ""
        # The "1" of a script "−" "1" set in two fonts, whatever word of the line below
        # reaches up beside it.
        piece = _piece_after(span, found)
        if piece is None and base is not None and not any(c.isalnum() for c in base_text):
            piece = _piece_after(span, found, base)
        if piece is not None:
            found.append(piece)
            script_of[id(span)] = piece
            continue
        if base is None:
            base = _leading_base_of(span, near.values())
            if base is None:
                apart.append(span)
                continue
            base_text = "→" + base["text"].strip()[:12]
        baseline = base["origin"][1]
        if _hangs(base):
            # A big bracket or operator hangs from its origin: its script stands off the
            # baseline of the text it encloses, within the glyph's height.
            baseline = _text_baseline(base, banded, size)
            if baseline is None or not base["bbox"][1] <= span["origin"][1] <= base["bbox"][3]:
                continue
        rise = (baseline - span["origin"][1]) / base["size"]
        if not _hangs(base) and abs(rise) > (
                LEADING_REACH if base_text.startswith("\u2192") else REACH):
            continue
        box = (span["bbox"][0], span["origin"][1], span["bbox"][2])
        kind = "raised" if rise > 0 else "lowered"
        # A script of a script (the 2 of d₂ in an exponent, the 2 of an H₂O set small over
        # an arrow) stands off its base and off the line that base stands off: lowered under
        # the d, it is raised on the line. A script opening a run holds none of them.
        outer = None if base_text.startswith("\u2192") else script_of.get(id(base))
        line = outer.line if outer is not None and outer.line else (base, baseline)
        script = Script(number, kind, span["text"].strip(), box, base_text, span["size"], line)
        if outer is not None and outer.line:
            script.also = _kind_off(line, span)
        if rise > RAISE or -rise > LOWER:
            found.append(script)
            script_of[id(span)] = script
            bases[id(script)] = (base, baseline)
        elif abs(rise) > SLIGHT and slight is not None:
            slight.append(script)
    return found + _other_halves(apart, found, bases, number)


def _other_halves(apart, found, bases, number):
    """The spans of `apart` (scripts' size, no base of their own) that stand stacked on a
    script of `found`, over or under it on the far side of its base's baseline: a fraction's
    numerator in a script's size, set further from the number before it than a script
    follows its base, over the denominator that reaches back to it."""
    halves = []
    for span in apart:
        x0, _, x1, _ = span["bbox"]
        for script in found:
            base, baseline = bases.get(id(script), (None, None))
            if (base is None or not (x0 < script.x1 and script.x0 < x1)
                    or abs(span["size"] - script.size) > (1 - SMALLER) * script.size):
                continue
            rise = (baseline - span["origin"][1]) / base["size"]
            kind = "raised" if rise > 0 else "lowered"
            if kind != script.kind and (rise > RAISE or -rise > LOWER) and abs(rise) <= REACH:
                halves.append(Script(number, kind, span["text"].strip(),
                                     (x0, span["origin"][1], x1), script.base, span["size"]))
                break
    return halves




# An initial is at least this many times the size of the text beside it, and holds a few
# letters at most.
INITIAL = 2.0
INITIAL_LETTERS = 3


def initials_of(blocks, number):
    """The big initials the page sets lower than the first line of the text beside them (a
    drop capital standing on the third line's baseline), each as a lowered run whose base is
    that line: a writer that keeps the initial with its word and sets it on the baseline the
    page gives it lowers it as the PDF does."""
    spans = _spans(blocks)
    size = _text_size(spans)
    found = []
    for span in spans:
        text = span["text"].strip()
        if (span["size"] < INITIAL * size or len(text) > INITIAL_LETTERS
                or not any(c.isalpha() for c in text)):
            continue
        x0, y0, x1, y1 = span["bbox"]
        beside = [o for o in spans if SMALLER * size <= o["size"] <= size / SMALLER
                  and x1 - 1 < o["bbox"][0] < x1 + 0.5 * span["size"]
                  and y0 < o["origin"][1] < y1]
        if not beside:
            continue
        first = min(beside, key=lambda o: o["origin"][1])
        if span["origin"][1] - first["origin"][1] > LOWER * first["size"]:
            found.append(Script(number, "lowered", accents_joined(text),
                                (x0, span["origin"][1], x1), first["text"].strip()[:12],
                                span["size"]))
    return found


def whole_scripts(scripts):
    """The scripts with the pieces of each joined: a stack pairs whole scripts."""
    whole = []
    for s in sorted(scripts, key=lambda s: (s.page, s.kind, round(s.y, 1), s.x0)):
        last = whole[-1] if whole else None
        if (last and (last.page, last.kind) == (s.page, s.kind) and abs(last.y - s.y) < 0.5
                and -0.5 < s.x0 - last.x1 < PIECE_GAP * s.size):
            whole[-1] = Script(last.page, last.kind, last.text + s.text,
                               (last.x0, last.y, s.x1), last.base, last.size)
        else:
            whole.append(s)
    return whole


def stacks_of(scripts):
    """(raised, lowered) pairs of whole scripts that start at one place after one base."""
    scripts = whole_scripts(scripts)
    raised = [s for s in scripts if s.kind == "raised"]
    lowered = [s for s in scripts if s.kind == "lowered"]
    return [(r, low) for r in raised for low in lowered
            if r.base == low.base and abs(r.x0 - low.x0) < 1.5]


def paragraph_ends(blocks, number):
    """(page, last word, next first word) where a line ends a sentence short of the block's
    right edge and the next line of the block opens in upper case: paragraph ends of the PDF."""
    ends = []
    for block in blocks:
        lines = [ln for ln in block.get("lines", []) if ln["dir"] == (1.0, 0.0)]
        texts = ["".join(s["text"] for s in ln["spans"]).strip() for ln in lines]
        if len(lines) < 2:
            continue
        right = max(ln["bbox"][2] for ln in lines)
        for ln, text, following in zip(lines, texts, texts[1:]):
            if (text and following and SENTENCE_END.search(text) and following[0].isupper()
                    and right - ln["bbox"][2] > 20):
                ends.append((number, text.split()[-1], following.split()[0]))
    return ends


def _glyph_spans(blocks):
    """Blocks read with their glyphs, each span given its text and the baseline of its first
    glyph that is no space: a space the reader put between two runs stands where the run before
    it ended (" Q" after a lowered W stands on the W's baseline)."""
    for block in blocks:
        for line in block.get("lines", []):
            for span in line["spans"]:
                span["text"] = "".join(c["c"] for c in span["chars"])
                inked = [c for c in span["chars"] if not c["c"].isspace()]
                if inked:
                    span["origin"] = inked[0]["origin"]
                    span["last_x"] = inked[-1]["origin"][0]
    return blocks


def sheet_text(text):
    """A text as the sheet measures compare it: drawn accents joined, and a bullet as the
    middle dot the writers write for it (a workbook's "· Item" is the page's "• Item")."""
    return accents_joined(text).replace("\u2022", "\u00b7")


class PdfPages:
    """The PDF's pages as the sheet checker reads them, each page read once however many
    sheets are checked against it."""

    def __init__(self, path):
        self.path = path
        # Kept open: opening reads the outline, which takes long in a large reference manual.
        self.document = fitz.open(path)
        self.page_count = self.document.page_count
        self._pages, self._parts = {}, {}

    def page(self, index):
        """The fitz page, loaded once (a large page takes long to load)."""
        if index not in self._pages:
            self._pages[index] = self.document[index]
        return self._pages[index]

    def sheet_page(self, index):
        """A fresh checker's Page (nothing taken yet) of the page at `index`: its words and
        their index are made once and shared, only what the checker takes is its own."""
        if index not in self._parts:
            # TeX's drawn accents joined to their letters, as the text measures read them (a
            # cell "Caractères" is the PDF's "Caract`eres", "Août" its "Ao^ut" where the caret
            # stands over the u), and bullets read as written.
            words, monospaced = page_parts(self.page(index))
            placed = placed_words(self.page(index))
            words = [w[:4] + (sheet_text(placed.get((w[:4], w[4]), w[4])),) + w[5:]
                     for w in words]
            self._parts[index] = Page(parts=(words, monospaced))
        page = copy.copy(self._parts[index])
        page.used = set()
        return page


class PdfTruth(PdfPages):
    def __init__(self, path):
        super().__init__(path)
        self.page_texts, self.scripts, self.slight_scripts, self.ends = [], [], [], []
        self.initials = []
        for number in range(1, self.page_count + 1):
            page = self.page(number - 1)
            blocks = page.get_text("rawdict", flags=fitz.TEXTFLAGS_TEXT)["blocks"]
            # A caret or tilde drawn over its letter is its accent: the boxes tell, not the text.
            self.page_texts.append(page_text(page, blocks))
            blocks = _glyph_spans(blocks)
            self.scripts += scripts_of(blocks, number, self.slight_scripts)
            self.initials += initials_of(blocks, number)
            self.ends += paragraph_ends(blocks, number)
        self.stacks = stacks_of(self.scripts)
        self.text = "\n".join(self.page_texts)

    def page_of(self, word):
        """The first page whose text holds the word, or "?"."""
        for number, text in enumerate(self.page_texts, 1):
            if word in text:
                return number
        return "?"
