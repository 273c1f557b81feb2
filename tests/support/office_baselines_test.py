"""The office pass reads a word's place from its baseline beside its box: a word drawn on its
baseline in a substitute font of another ascent stands in place on the baseline measure, though
its box moved; a word that really moved reads off its place on both; and the baseline measure's
90th percentile of a few words never passes the largest of their offsets."""

import os
import sys
import warnings

import fitz

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "bench", "regress"))
import measures_office  # noqa: E402

WORDS = ("Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot")
SIZE = 24  # Helvetica's and Courier's ascents differ by 3.4 pt at this size


def page(document, font, drops):
    """A page of one word a line, each `drops[i]` points under its line's baseline."""
    made = document.new_page()
    for i, (word, drop) in enumerate(zip(WORDS, drops)):
        made.insert_text((72, 100 + 60 * i + drop), word, fontname=font, fontsize=SIZE)
    return made


# (case, source font, shown font, each word's drop in the rendering, box measure, baseline
# measure), each measure the page's rounded 90th percentile, 0 where within the slack.
CASES = (
    ("in place", "helv", "helv", (0,) * 6, 0, 0),
    ("another ascent on the same baselines", "helv", "cour", (0,) * 6, 3, 0),
    ("every word lowered", "helv", "helv", (10,) * 6, 10, 10),
    ("another ascent, every word lowered", "helv", "cour", (10,) * 6, 13, 10),
    ("one word of five far", "helv", "helv", (0, 0, 0, 0, 8), 11, 8),
)


def main():
    warnings.simplefilter("ignore")
    failures = []
    for case, source_font, shown_font, drops, box, baseline in CASES:
        with fitz.open() as source, fitz.open() as shown:
            page(source, source_font, (0,) * len(drops))
            page(shown, shown_font, drops)
            found = measures_office.page_measures("docx", source, shown)
        got = (sum(found["office.docx.offset_p90_pt"].values()),
               sum(found["office.docx.baseline_p90_pt"].values()))
        print(f"{case}: box {got[0]}, baseline {got[1]}")
        if got != (box, baseline):
            failures.append(f"{case}: expected box {box}, baseline {baseline}; got {got}")
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
