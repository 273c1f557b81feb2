"""Where a page sets its words, read from their baselines rather than their boxes.

A box's top is the baseline less the font's ascent, and a word processor that draws a word in
a substitute font of another ascent moves the box though the word stands where it stood. Each
word's place here is its left edge and its baseline, the median origin of its characters, so
that only a word that really moved reads off its place."""

import collections
import math
import statistics

import fitz


def _chars_by_word(page):
    """The characters of each word, split at blanks within a line as PyMuPDF's words are."""
    found = []
    for block in page.get_text("rawdict", flags=fitz.TEXTFLAGS_WORDS)["blocks"]:
        for line in block.get("lines", ()):
            word = []
            for span in line["spans"]:
                for char in span["chars"]:
                    if char["c"].isspace():
                        if word:
                            found.append(word)
                        word = []
                    else:
                        word.append(char)
            if word:
                found.append(word)
    return found


def placed_words(page):
    """{word: (left edge, baseline)} of the words that stand once on the page."""
    places = collections.defaultdict(list)
    for chars in _chars_by_word(page):
        text = "".join(c["c"] for c in chars)
        left = min(c["bbox"][0] for c in chars)
        places[text].append((left, statistics.median(c["origin"][1] for c in chars)))
    return {k: v[0] for k, v in places.items() if len(v) == 1}


def nearest_rank(values, share):
    """The value that `share` of the values do not pass; never beyond the largest of them."""
    ordered = sorted(values)
    return ordered[max(0, math.ceil(share * len(ordered)) - 1)]


def baseline_offset_p90(source, shown, fewest=5):
    """The 90th percentile of how far the words that stand once on both pages moved, their
    baselines and left edges compared; 0 with fewer than `fewest` such words."""
    a, b = placed_words(source), placed_words(shown)
    moves = [abs(a[k][0] - b[k][0]) + abs(a[k][1] - b[k][1]) for k in a.keys() & b.keys()]
    if len(moves) < fewest:
        return 0.0
    return nearest_rank(moves, 0.9)
