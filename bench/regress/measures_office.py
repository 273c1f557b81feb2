"""The slower pass through LibreOffice: DOCX, RTF and PPTX rendered to PDF and compared with
the source page by page (page counts, characters hidden under a later fill or picture, text on
a fill of its own colour, words printed over others or past the page, words off their place
(by their boxes, and by their baselines, which a substitute font of another ascent keeps),
pictures buried under later drawings), and the workbooks' numbers as LibreOffice shows them."""

import collections
import glob
import os
import statistics
import subprocess
import sys

import fitz

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "support"))
from office_profile import office_profile  # noqa: E402
from overprinted_words import overprinted_words  # noqa: E402
from paint_visibility import PagePaint  # noqa: E402

import measures_tables  # noqa: E402
import outputs  # noqa: E402
import word_baselines  # noqa: E402

RENDERED = (("docx", "*.docx"), ("rtf", "*.rtf"), ("pptx", "*.pptx"))
# A picture counts as buried when a later drawing covers this share of it.
BURIED = 0.25
# Words off their place by less than this (points) are the word processor's own set.
SLACK = 2.0
SHEET_EXPORT = "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true,false,false,-1"


def soffice(source, outdir, target, profile):
    os.makedirs(outdir, exist_ok=True)
    subprocess.run(["soffice", office_profile(profile), "--headless", "--convert-to", target,
                    "--outdir", outdir, source], capture_output=True, timeout=900)


def rendered(root, job, pattern):
    """The job's output as LibreOffice renders it to PDF (kept beside the output), or None."""
    found = glob.glob(os.path.join(root, job, pattern))
    if len(found) != 1:
        return None
    outdir = os.path.join(root, "office", job)
    pdf = os.path.join(outdir, os.path.splitext(os.path.basename(found[0]))[0] + ".pdf")
    if not os.path.exists(pdf):
        soffice(found[0], outdir, "pdf", os.path.join(root, "office", "profile"))
    return pdf if os.path.exists(pdf) else None


def _words_past(page):
    flags = fitz.TEXTFLAGS_WORDS & ~fitz.TEXT_MEDIABOX_CLIP
    r = page.rect
    return [w[4] for w in page.get_text("words", flags=flags)
            if w[2] > r.x1 + 1 or w[3] > r.y1 + 1 or w[0] < r.x0 - 1 or w[1] < r.y0 - 1]


def _offset_p90(source, shown):
    """The 90th percentile of how far the words that stand once on both pages moved."""
    def once(page):
        words = collections.defaultdict(list)
        for w in page.get_text("words"):
            words[w[4]].append(w)
        return {k: v[0] for k, v in words.items() if len(v) == 1}

    a, b = once(source), once(shown)
    moves = sorted(abs(a[k][0] - b[k][0]) + abs(a[k][1] - b[k][1]) for k in a.keys() & b.keys())
    if len(moves) < 5:
        return 0.0
    return statistics.quantiles(moves, n=10)[-1]


def _buried(page):
    paint = PagePaint(page)
    return sum(1 for (kind, _), (hidden, total) in paint.hidden_ink().items()
               if kind == "picture" and total and hidden / total >= BURIED)


def page_measures(prefix, source, shown):
    found = {k: collections.Counter() for k in (
        "page_count_off", "hidden_chars", "unreadable_chars", "overprinted_words",
        "words_past_page", "offset_p90_pt", "baseline_p90_pt", "buried_pictures")}
    if source.page_count != shown.page_count:
        found["page_count_off"][f"{shown.page_count} pages for {source.page_count}"] = abs(
            shown.page_count - source.page_count)
    for number in range(min(source.page_count, shown.page_count)):
        a, b = source[number], shown[number]
        where = f"p{number + 1}"
        pa, pb = PagePaint(a), PagePaint(b)
        for name, count in (("hidden_chars", lambda p: p.hidden_chars()),
                            ("unreadable_chars", lambda p: p.unreadable_chars())):
            more = count(pb) - count(pa)
            if more > 0:
                found[name][where] = more
        more = len(overprinted_words(b)) - len(overprinted_words(a))
        if more > 0:
            found["overprinted_words"][where] = more
        past = _words_past(b)
        if past:
            found["words_past_page"][f"{where}: {' '.join(past[:6])[:60]}"] = len(past)
        p90 = round(_offset_p90(a, b))
        if p90 > SLACK:
            found["offset_p90_pt"][where] = p90
        p90 = round(word_baselines.baseline_offset_p90(a, b))
        if p90 > SLACK:
            found["baseline_p90_pt"][where] = p90
        more = _buried(b) - _buried(a)
        if more > 0:
            found["buried_pictures"][where] = more
    return {f"office.{prefix}.{k}": v for k, v in found.items()}


def shown_sheet_measures(pdf, root, job):
    found = glob.glob(os.path.join(root, job, "*.xlsx"))
    if len(found) != 1:
        return {}
    outdir = os.path.join(root, "office", job)
    if not glob.glob(os.path.join(outdir, "*.csv")):
        soffice(found[0], outdir, SHEET_EXPORT, os.path.join(root, "office", "profile"))
    measured = measures_tables.sheet_measures(f"office.{job}", outputs.shown_csv_sheets(outdir),
                                              pdf)
    # As shown, only what the display changes is new: numbers and lost cells.
    return {k: v for k, v in measured.items() if k.endswith((".numbers", ".lost"))}


def office_measures(pdf, root, records):
    found = {}
    with fitz.open(pdf) as source:
        for job, pattern in RENDERED:
            if records.get(job, {}).get("rc") != 0:
                continue
            path = rendered(root, job, pattern)
            if path is None:
                found[f"office.{job}.not_rendered"] = collections.Counter({job: 1})
                continue
            with fitz.open(path) as shown:
                found.update(page_measures(job, source, shown))
    for job in ("xlsx1", "xlsx2"):
        if records.get(job, {}).get("rc") == 0:
            found.update(shown_sheet_measures(pdf, root, job))
    return found
