#!/usr/bin/python3
"""How the plain text of a PDF keeps its words against pdftotext's, and what becomes of the
hyphens that end its lines.

Usage: line_end_words.py PGCONVERT SOURCE.pdf [SOURCE.pdf ...]

For each source pgconvert writes the TXT. Words: the words (split at blanks, NFKC) of
`pdftotext -raw` and of the TXT as multisets; "differing" counts those of each side the other
lacks. Hyphens: every line of `pdftotext -raw` that ends in a hyphen after a letter or a digit,
looked for in the TXT by the words around it: "joined" runs on with the hyphen ("1-3"),
"apart" keeps it before a blank ("1- 3"), "dropped" lost it ("13"), "unfound" stands
elsewhere (a line read in another order). Prints one line per source and kind of hyphen.
"""

import collections
import glob
import os
import re
import subprocess
import sys
import tempfile
import unicodedata


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def normalised(text):
    return [unicodedata.normalize("NFKC", w) for w in text.split()]


def convert(pgconvert, source, out):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    result = run([pgconvert, "--format", "txt", source, out], env=env)
    found = glob.glob(os.path.join(out, "*.txt"))
    if result.returncode != 0 or len(found) != 1:
        sys.exit(f"pgconvert failed on {source}: {result.stdout}{result.stderr}")
    with open(found[0], encoding="utf-8-sig") as f:
        return f.read()


def line_end_hyphens(lines):
    """(words before, piece ending in the hyphen, first word of the next line, kind)."""
    breaks = []
    for line, following in zip(lines, lines[1:]):
        words, next_words = normalised(line), normalised(following)
        if not words or not next_words or not re.search("\\w[-\u2010\u00ad]$", words[-1]):
            continue
        kind = "digit" if words[-1][-2].isdigit() or next_words[0][0].isdigit() else "letter"
        breaks.append((words[-3:-1], words[-1], next_words[0], kind))
    return breaks


def fate(text, before, piece, after):
    lead = "".join(re.escape(w) + r"\s+" for w in before)
    forms = {"joined": piece + after, "dropped": piece[:-1] + after}
    for name, form in forms.items():
        if re.search(r"(?:^|\s)" + lead + re.escape(form) + r"(?=\s|$)", text):
            return name
    if re.search(r"(?:^|\s)" + lead + re.escape(piece) + r"\s+" + re.escape(after), text):
        return "apart"
    return "unfound"


def measure(pgconvert, source):
    raw = run(["pdftotext", "-raw", source, "-"]).stdout
    with tempfile.TemporaryDirectory() as out:
        text = convert(pgconvert, source, out)
    theirs = collections.Counter(normalised(raw))
    ours = collections.Counter(normalised(text))
    flat = " ".join(normalised(text))
    print(f"{os.path.basename(source)}: words {sum(ours.values())} (pdftotext "
          f"{sum(theirs.values())}), differing: ours {sum((ours - theirs).values())}, "
          f"pdftotext's {sum((theirs - ours).values())}")
    fates = collections.defaultdict(collections.Counter)
    for before, piece, after, kind in line_end_hyphens(raw.splitlines()):
        fates[kind][fate(flat, before, piece, after)] += 1
    for kind in ("digit", "letter"):
        counts = fates[kind]
        print(f"  line-end hyphens by a {kind}: {sum(counts.values())}: " +
              ", ".join(f"{name} {counts[name]}"
                        for name in ("joined", "apart", "dropped", "unfound")))


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    for source in sys.argv[2:]:
        measure(sys.argv[1], source)


if __name__ == "__main__":
    main()
