"""Measures of the text a reader gets: words and numbers against the PDF's own, paragraphs
broken in mid-sentence or joined, runs raised or lowered against the PDF's geometry and stacks
whose characters are interleaved. Each measure is a Counter of findings, each finding a short
text with its page, so that two builds' findings can be compared one by one."""

import collections
import os
import re
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
from real_numbers import (  # noqa: E402
    NUMBER, accents_joined, count_groups_kept, count_labels_kept, joined)

# A hyphen ending a line between two letters: the typesetter's break of one word.
LINE_END_BREAK = re.compile(r"(?<=[^\W\d_])-[ \t]*\r?\n\s*(?=[^\W\d_])")
BREAK_MARK = "\ue000"
LOWER_START = re.compile(r"^[a-z\u00e0-\u00ff\u0101-\u017f]")
HYPHEN_END = re.compile(r"\w[-\u2010\u00ad]$")
# A number closed by its point or comma, as a raised mark may follow it.
NUMBER_CLOSED = re.compile(r"\d[.,]$")


def word_measures(prefix, truth_text, text, scripts=(), marks=()):
    """Missing and extra words and numbers of the output against the PDF's text (its drawn
    accents joined to their letters; a number's thousands set apart or not, alike; a word the
    PDF breaks at a line end with a hyphen written with that hyphen or without it, alike).
    `scripts`, the texts of the PDF's scripts: a word written whole that the PDF's text gives
    in pieces parted at its scripts (a leading stack, "3" "1H" for 31H, a footnote mark on a
    line of its own) counts as kept, and so do its numbers. `marks`, the PDF's raised scripts as
    (base, text): a number and the mark after its closing point written apart ("1.19.1," "1")
    where the PDF's text runs them together ("1.19.1,1") count as kept too."""
    truth, ours = joined(accents_joined(truth_text)), joined(text)
    pieces, written = truth.split(), ours.split()
    a, b = collections.Counter(pieces), collections.Counter(written)
    words_missing, words_extra = a - b, b - a
    _count_broken_words_kept(truth_text, words_missing, words_extra)
    kept = _count_scripted_words_kept(pieces, words_missing, words_extra, set(scripts))
    parted = _count_marks_parted_kept(written, words_missing, words_extra, set(marks))
    count_groups_kept(written, words_extra, words_missing)
    count_groups_kept(pieces, words_missing, words_extra)
    count_labels_kept(written, words_extra, words_missing)
    pieces, written = NUMBER.findall(truth), NUMBER.findall(ours)
    a, b = collections.Counter(pieces), collections.Counter(written)
    numbers_missing, numbers_extra = a - b, b - a
    for run, word in kept:
        numbers_extra.subtract(NUMBER.findall(word))
        numbers_missing.subtract(n for p in run for n in NUMBER.findall(p))
    for word, run in parted:
        numbers_missing.subtract(NUMBER.findall(word))
        numbers_extra.subtract(n for p in run for n in NUMBER.findall(p))
    count_groups_kept(written, numbers_extra, numbers_missing)
    count_groups_kept(pieces, numbers_missing, numbers_extra)
    count_labels_kept(written, numbers_extra, numbers_missing)
    # Unary plus drops the counts taken to 0 or below.
    return {f"{prefix}.words_missing": +words_missing, f"{prefix}.words_extra": +words_extra,
            f"{prefix}.numbers_missing": +numbers_missing,
            f"{prefix}.numbers_extra": +numbers_extra}


def _count_broken_words_kept(truth_text, missing, extra):
    """Takes out of `missing` and `extra` the words the PDF breaks at a line end with a hyphen
    ("ou-" "vrants") that the output writes whole without it ("ouvrants"), as a reflowed
    paragraph joins them; a word written in two pieces stays missing."""
    marked = LINE_END_BREAK.sub(BREAK_MARK, unicodedata.normalize(
        "NFKC", accents_joined(truth_text)))
    for word in marked.split():
        if BREAK_MARK not in word:
            continue
        hyphenated, whole = word.replace(BREAK_MARK, "-"), word.replace(BREAK_MARK, "")
        if missing[hyphenated] > 0 and extra[whole] > 0:
            missing[hyphenated] -= 1
            extra[whole] -= 1


def _count_scripted_words_kept(pieces, missing, extra, scripts):
    """Takes out of `missing` and `extra` the runs of 2 or 3 pieces of the PDF's text that the
    output wrote as one word, where every piece but the last or every piece but the first is
    one of the PDF's scripts (a script the output has elsewhere, a lone "2", need not be
    missing); gives back the (pieces, word) taken."""
    kept = []
    if not scripts or not extra:
        return kept
    for k in (3, 2):
        for i in range(len(pieces) - k + 1):
            run = pieces[i:i + k]
            word = "".join(run)
            if extra[word] <= 0 or not all(missing[p] > 0 or p in scripts for p in run):
                continue
            if all(p in scripts for p in run[:-1]) or all(p in scripts for p in run[1:]):
                extra[word] -= 1
                for p in run:
                    missing[p] = max(0, missing[p] - 1)
                kept.append((run, word))
    return kept


def _count_marks_parted_kept(written, missing, extra, marks):
    """Takes out of `missing` and `extra` the PDF's words that run a number closed by its point
    or comma into the raised mark after it ("1.19.1,1": the number 1.19.1, its footnote mark 1)
    where the output writes the two apart, as plain text does lest they read as one number; the
    mark must be one the PDF raises after that base. Gives back the (word, pieces) taken."""
    kept = []
    if not marks or not missing:
        return kept
    for number, mark in zip(written, written[1:]):
        word = number + mark
        if (missing[word] <= 0 or extra[number] <= 0 or not NUMBER_CLOSED.search(number)
                or not any(mark == text and (number.endswith(base) or base.endswith(number))
                           for base, text in marks)):
            continue
        missing[word] -= 1
        extra[number] -= 1
        extra[mark] = max(0, extra[mark] - 1)
        kept.append((word, (number, mark)))
    return kept


def _cut(text, head):
    return text[:40] if head else text[-40:]


FOLIO = re.compile(r"^(?:\d+|[ivxlc]+)$", re.I)
TURN_REACH = 400  # characters of a page's text that its head or foot may take


def _flat(text):
    return " ".join(unicodedata.normalize("NFKC", accents_joined(text)).split())


def _page_turn(p, q, pages):
    """Whether the break from `p` to `q` is a page's end: `p` closes with the last words of a
    PDF page (its folio aside) and `q` opens with the first of the next. Plain text writes
    each page's blocks apart, so a paragraph running on to the next page is broken there
    whatever the converter does."""
    tail = _flat(p.text).split()
    while tail and FOLIO.match(tail[-1]):
        tail.pop()
    tail, head = " ".join(tail[-3:]), " ".join(_flat(q.text).split()[:3])
    if not tail or not head:
        return False
    return any(tail in a[-TURN_REACH:] and head in b[:TURN_REACH]
               for a, b in zip(pages, pages[1:]))


def paragraph_measures(prefix, paragraphs, truth):
    """Breaks that fall in mid-sentence (the next paragraph opens in lower case, a hyphenated
    word cut) and joins of two paragraphs of the PDF. Plain text, which gives no pages, is not
    held to a break where one page of the PDF turns to the next."""
    lower, cut, joins = (collections.Counter() for _ in range(3))
    pages = None
    for p, q in zip(paragraphs, paragraphs[1:]):
        # A paragraph opening on an accent left beside its letter opens as that letter does.
        if not LOWER_START.match(accents_joined(q.text[:2])):
            continue
        if q.page == "?":
            pages = pages or [_flat(t) for t in truth.page_texts]
            if _page_turn(p, q, pages):
                continue
        finding = f"p{q.page}: …{_cut(p.text, False)} ¶ {_cut(q.text, True)}…"
        if HYPHEN_END.search(p.text):
            cut[finding] += 1
        else:
            lower[finding] += 1
    flat = collections.Counter()
    for p in paragraphs:
        words = p.text.split()
        flat.update(zip(words, words[1:]))
    for page, last, first in truth.ends:
        if flat[(last, first)]:
            joins[f"p{page}: {last} {first}"] += 1
    return {f"{prefix}.para_lower_start": lower, f"{prefix}.para_hyphen_cut": cut,
            f"{prefix}.para_joins": joins}


def _squeezed(text):
    return "".join(text.split())


def _as_written(text):
    """A script's text as the writers give it: a bullet is written as a middle dot."""
    return _squeezed(text).replace("\u2022", "\u00b7")


def script_texts(truth):
    """The texts of the PDF's scripts, as its text gives them."""
    return {_squeezed(s.text) for s in truth.scripts + truth.slight_scripts}


def stack_texts(truth):
    """The PDF's stacks as (raised, lowered) texts without blanks, those its text reads apart:
    a charge over an index that it runs on ("SO42-") is read as the PDF reads it."""
    words = "\n".join(truth.text.split())
    stacks = {(_squeezed(up.text), _squeezed(down.text)) for up, down in truth.stacks}
    return {(a, b) for a, b in stacks if a + b not in words and b + a not in words}


def raised_marks(truth):
    """The PDF's raised scripts that open with a digit, as (base, text), both as its text
    gives them."""
    return {(_squeezed(s.base), _squeezed(s.text)) for s in truth.scripts
            if s.kind == "raised" and s.text[:1].isdigit() and s.base}


def script_measures(prefix, runs, truth):
    """Runs written raised or lowered that the PDF sets on the baseline, and the PDF's raised or
    lowered runs written flat. A big initial the PDF sets below its word's line may be written
    lowered, never counted flat."""
    pdf = collections.defaultdict(list)
    for s in truth.scripts + truth.slight_scripts + truth.initials:
        for kind in {s.kind, s.also or s.kind}:
            pdf[(s.page, kind)].append(_as_written(s.text))
    ours = collections.defaultdict(list)
    for r in runs:
        ours[(r.page, r.kind)].append(_as_written(r.text))
    false_raise, flat = collections.Counter(), collections.Counter()
    for r in runs:
        text = _as_written(r.text)
        same = pdf.get((r.page, r.kind), []) if r.page != "?" else sum(
            (v for (_, kind), v in pdf.items() if kind == r.kind), [])
        if text and not any(text in t or t in text for t in same):
            false_raise[f"p{r.page}: {r.kind} '{text[:30]}'"] += 1
    for s in truth.scripts:
        text = _as_written(s.text)
        # A script of a script may be written off the line either way it stands.
        written = ours.get((s.page, s.kind), []) + ours.get((s.page, s.also), [])
        if text and not any(text in t or t in text for t in written):
            flat[f"p{s.page}: {s.kind} '{text[:30]}' after '{s.base}'"] += 1
    return {f"{prefix}.written_raised_not_in_pdf": false_raise,
            f"{prefix}.pdf_script_written_flat": flat}


def stack_measure(prefix, text, truth):
    """Stacks of the PDF (a raised and a lowered run at one place) whose two runs the output
    does not keep whole, one after the other: "B11,,239" for B with 1,2 over 1,39."""
    flat = _squeezed(text)
    broken = collections.Counter()
    for up, down in truth.stacks:
        a, b = _squeezed(up.text), _squeezed(down.text)
        if a + b not in flat and b + a not in flat:
            broken[f"p{up.page}: {up.base}^{a}_{b}"] += 1
    return {f"{prefix}.stacks_interleaved": broken}
