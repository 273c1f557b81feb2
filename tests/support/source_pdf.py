"""What the conversion checks read from a source PDF with poppler's tools: page count, page
sizes and the words of chosen pages, and the command runner they share."""

import re
import subprocess
import unicodedata


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def normalised(words):
    return [unicodedata.normalize("NFKC", w) for w in words]


def page_list(text, count):
    """The pages of a range text such as "3,5-7"; every page 1 to count when empty."""
    if not text:
        return list(range(1, count + 1))
    pages = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        pages += list(range(int(first), int(last or first) + 1))
    return pages


def page_count(pdf):
    info = run(["pdfinfo", pdf]).stdout
    return int(info.split("Pages:")[1].split()[0])


def page_sizes(pdf):
    """(width, height) in points of every page, in order."""
    info = run(["pdfinfo", "-f", "1", "-l", "99999", pdf]).stdout
    return [(float(w), float(h))
            for w, h in re.findall(r"Page +\d+ size: +([\d.]+) x ([\d.]+)", info)]


def source_words(pdf, pages):
    """The words of the pages in their text stream's order (pdftotext -raw), NFKC-normalised."""
    words = []
    for page in pages:
        words += run(["pdftotext", "-raw", "-f", str(page), "-l", str(page), pdf, "-"]).stdout.split()
    return normalised(words)
