"""How far a rendering sets its text from where the source has it, vertically.

Words that occur once on a page of the source and once on the same page of the rendering are
paired; a pair's offset is the vertical distance of the centres of their boxes. A page's measure
is the 90th percentile of its offsets; a document's is the median of its pages' measures, beside
the share of all paired words more than FAR points off. Words that occur once on a source page
and nowhere on the rendering's page were broken over two lines or lost: they are counted.
Needs PyMuPDF (Debian's python3-fitz).
"""

import collections
import statistics

# A word this far off (points) or more is off its place for a reader.
FAR = 6.0


def _unique_words(page):
    """{word: vertical centre} of the words that occur once on the page."""
    centres, counts = {}, collections.Counter()
    for x0, y0, x1, y1, word, *_ in page.get_text("words"):
        counts[word] += 1
        centres[word] = (y0 + y1) / 2
    return {w: y for w, y in centres.items() if counts[w] == 1}


def broken_words(source_page, rendered_page):
    """How many of the words the source page holds once no line of the rendered page shows
    whole; a line's words are read without the blanks between them, so that letters spaced
    wide apart still make their word."""
    lines = collections.defaultdict(str)
    for *_, word, block, line, _ in rendered_page.get_text("words"):
        lines[(block, line)] += word
    return sum(1 for word in _unique_words(source_page)
               if not any(word in text for text in lines.values()))


def page_offsets(source_page, rendered_page):
    """The vertical offsets of the words both pages hold once, in points."""
    want, got = _unique_words(source_page), _unique_words(rendered_page)
    return [abs(got[w] - y) for w, y in want.items() if w in got]


def percentile(values, share):
    """The value below which `share` of the values lie (nearest rank)."""
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, max(0, int(round(share * len(ordered) + 0.5)) - 1))]


class DocumentOffsets:
    """The measure of a rendering against its source, over their common pages."""

    def __init__(self, source, rendered):
        self.pages = []  # 90th percentile of each page with paired words
        self.paired = self.far = self.broken = 0
        for n in range(min(source.page_count, rendered.page_count)):
            self.broken += broken_words(source[n], rendered[n])
            offsets = page_offsets(source[n], rendered[n])
            if not offsets:
                continue
            self.pages.append(percentile(offsets, 0.9))
            self.paired += len(offsets)
            self.far += sum(1 for d in offsets if d > FAR)

    def median(self):
        """The median over pages of each page's 90th percentile, or None without pairs."""
        return statistics.median(self.pages) if self.pages else None

    def far_share(self):
        """The share of paired words more than FAR points off, 0..1."""
        return self.far / self.paired if self.paired else 0.0

    def __str__(self):
        if not self.pages:
            return "no words paired"
        return (f"{self.median():.1f} pt, {100 * self.far_share():.0f} % of words > {FAR:g} pt, "
                f"{self.broken} broken or lost")
