"""What a reader gets from one job's output: the text, its paragraphs with the page each starts
on, the runs written raised or lowered, and the cells of each sheet."""

import glob
import hashlib
import html
import os
import re
import sys
import zipfile

from lxml import etree

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "tools"))
from check_sheet_cells import page_index, read_csv  # noqa: E402
from number_format import BUILT_IN, shown  # noqa: E402


# Members of a package the measures read; the others (an EPUB's package file and its table of
# contents carry the time of writing) count by their names only.
READ_MEMBERS = re.compile(r"\.(?:x?html|xml|rels)$")


def digest(folder):
    """A digest of what the measures read of a job's output folder: two builds' outputs with
    the same digest measure alike."""
    total = hashlib.sha256()
    for top, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            path = os.path.join(top, name)
            total.update(os.path.relpath(path, folder).encode() + b"\0")
            if zipfile.is_zipfile(path):
                with zipfile.ZipFile(path) as package:
                    for member in sorted(package.namelist()):
                        total.update(member.encode() + b"\0")
                        if READ_MEMBERS.search(member):
                            total.update(hashlib.sha256(package.read(member)).digest())
            else:
                with open(path, "rb") as f:
                    total.update(hashlib.sha256(f.read()).digest())
    return total.hexdigest()


class Paragraph:
    def __init__(self, page, text):
        self.page, self.text = page, " ".join(text.split())


class Run:
    def __init__(self, page, kind, text):
        self.page, self.kind, self.text = page, kind, text.strip()


def one(folder, pattern):
    found = glob.glob(os.path.join(folder, pattern))
    return found[0] if len(found) == 1 else None


def txt_text(folder):
    path = one(folder, "*.txt")
    if path is None:
        return None
    with open(path, encoding="utf-8-sig") as f:
        return f.read()


def txt_paragraphs(text):
    return [Paragraph("?", p) for p in re.split(r"\r?\n\s*\r?\n", text) if p.strip()]


EPUB_BREAK = re.compile(r"<br\s*/>\s*<br\s*/>|</?(?:p|div|h\d|li|tr|td|table)\b[^>]*>")
EPUB_PAGE = re.compile(r'<a id="p(\d+)"')
EPUB_SCRIPT = re.compile(r"<(sup|sub)\b[^>]*>(.*?)</\1>", re.S)


def _plain(fragment):
    return html.unescape(re.sub(r"<[^>]+>", "", fragment))


def _script_groups(piece):
    """The raised and lowered runs of `piece` as [kind, text, end], each run's pieces ("1" ","
    "2" in runs of their own) joined where only markup stands between them."""
    groups = []
    for m in EPUB_SCRIPT.finditer(piece):
        text = "".join(_plain(m.group(2)).split())
        last = groups[-1] if groups else None
        if last and last[0] == m.group(1) and not _plain(piece[last[2]:m.start()]):
            last[1], last[2] = last[1] + text, m.end()
        else:
            groups.append([m.group(1), text, m.end(), m.start()])
    return groups


def _stacks_parted(piece, stacks):
    """`piece` with a blank between a raised and a lowered run written one right after the
    other where the two are a stack of the PDF (`stacks`, (raised, lowered) texts without
    blanks): the markup sets them apart as the page does, where the bare text runs their
    digits into one number ("1,2" over "1,39" read "1,21,39")."""
    groups = _script_groups(piece)
    cuts = []
    for a, b in zip(groups, groups[1:]):
        if a[0] == b[0] or _plain(piece[a[2]:b[3]]):
            continue
        if ((a[1], b[1]) if a[0] == "sup" else (b[1], a[1])) in stacks:
            cuts.append(a[2])
    for cut in reversed(cuts):
        piece = piece[:cut] + " " + piece[cut:]
    return piece


def epub_parts(folder, stacks=None):
    """(paragraphs, script runs) of the book's text files in their order; with `stacks`, the
    PDF's stacks written as two runs read apart (see _stacks_parted)."""
    path = one(folder, "*.epub")
    if path is None:
        return None
    paragraphs, runs, page = [], [], "?"
    with zipfile.ZipFile(path) as book:
        names = sorted((n for n in book.namelist() if n.endswith((".html", ".xhtml"))
                        and "nav" not in n.lower()), key=_natural)
        for name in names:
            body = book.read(name).decode("utf-8")
            for piece in EPUB_BREAK.split(body):
                if stacks:
                    piece = _stacks_parted(piece, stacks)
                marks = list(EPUB_PAGE.finditer(piece))
                start = page
                page = int(marks[-1].group(1)) if marks else page
                # The text opens on the last page marked before any of it: marks one after
                # the other stand for blank pages passed over.
                for mark in marks:
                    if _plain(piece[:mark.start()]).strip():
                        break
                    start = int(mark.group(1))
                for kind, inner in EPUB_SCRIPT.findall(piece):
                    runs.append(Run(start, "raised" if kind == "sup" else "lowered", _plain(inner)))
                text = _plain(piece)
                if text.strip():
                    paragraphs.append(Paragraph(start, text))
    return paragraphs, runs


def _natural(name):
    return [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", name)]


PARSER = etree.XMLParser(huge_tree=True, resolve_entities=False)
W = "{http://schemas.openxmlformats.org/wordprocessingml/2006/main}"


def docx_parts(folder):
    """(paragraphs, script runs) of the body: a run is raised or lowered by its vertAlign or a
    position off the baseline."""
    path = one(folder, "*.docx")
    if path is None:
        return None
    with zipfile.ZipFile(path) as package:
        root = etree.fromstring(package.read("word/document.xml"), PARSER)
    paragraphs, runs, page = [], [], "?"
    for p in root.iter(W + "p"):
        for mark in p.iter(W + "bookmarkStart"):
            name = mark.get(W + "name", "")
            if name.startswith("PageMark"):
                page = int(name[8:])
        texts = []
        for r in p.iter(W + "r"):
            text = "".join(t.text or "" for t in r.iter(W + "t"))
            texts.append(text)
            kind = _run_kind(r)
            if kind and text.strip():
                runs.append(Run(page, kind, text))
        text = "".join(texts)
        if text.strip():
            paragraphs.append(Paragraph(page, text))
    return paragraphs, runs


def _run_kind(run):
    props = run.find(W + "rPr")
    if props is None:
        return None
    align = props.find(W + "vertAlign")
    if align is not None and align.get(W + "val") in ("superscript", "subscript"):
        return "raised" if align.get(W + "val") == "superscript" else "lowered"
    position = props.find(W + "position")
    if position is not None:
        value = float(position.get(W + "val", "0"))
        return "raised" if value > 0 else "lowered" if value < 0 else None
    return None


def csv_sheets(folder):
    """[(page index, rows)] of the CSV files of the job."""
    files = glob.glob(os.path.join(folder, "*", "*.csv")) + glob.glob(os.path.join(folder, "*.csv"))
    return sorted((page_index(os.path.basename(p)), read_csv(p, "gb18030")) for p in files)


def _shown(value):
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return "" if value is None else str(value)


S = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
R = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}"
CELL = re.compile(r"([A-Z]+)(\d+)")


def _column(letters):
    n = 0
    for ch in letters:
        n = n * 26 + ord(ch) - 64
    return n - 1


def _style_formats(book, names):
    """Each cell style's number format code, by the style's index."""
    if "xl/styles.xml" not in names:
        return []
    root = etree.fromstring(book.read("xl/styles.xml"), PARSER)
    codes = dict(BUILT_IN)
    for fmt in root.iter(S + "numFmt"):
        codes[int(fmt.get("numFmtId", "0"))] = fmt.get("formatCode", "General")
    xfs = root.find(S + "cellXfs")
    return [] if xfs is None else [codes.get(int(xf.get("numFmtId", "0")), "General")
                                   for xf in xfs.iter(S + "xf")]


def _number_shown(value, code):
    """A number cell's text as shown through its format (as stored when the format is General
    or not one number_format shows)."""
    text = None if code == "General" else shown(value, code)
    if text is not None:
        return text
    try:
        return _shown(float(value))
    except ValueError:
        return value


def xlsx_sheets(folder):
    """[(page index, rows)] of the workbook's sheets, numbers as their formats show them (read
    straight from its XML: a reader library takes seconds on a large book)."""
    path = one(folder, "*.xlsx")
    if path is None:
        return []
    sheets = []
    with zipfile.ZipFile(path) as book:
        names = book.namelist()
        strings = []
        if "xl/sharedStrings.xml" in names:
            for si in etree.fromstring(book.read("xl/sharedStrings.xml"), PARSER).iter(S + "si"):
                strings.append("".join(t.text or "" for t in si.iter(S + "t")))
        formats = _style_formats(book, names)
        targets = {r.get("Id"): r.get("Target") for r in etree.fromstring(
            book.read("xl/_rels/workbook.xml.rels"), PARSER)}
        for sheet in etree.fromstring(book.read("xl/workbook.xml"), PARSER).iter(S + "sheet"):
            target = targets[sheet.get(R + "id")].lstrip("/")
            target = target if target.startswith("xl/") else "xl/" + target
            rows = _sheet_rows(etree.fromstring(book.read(target), PARSER), strings, formats)
            sheets.append((page_index(sheet.get("name")), rows))
    return sorted(sheets, key=lambda s: s[0])


def _sheet_rows(root, strings, formats):
    cells = {}
    for c in root.iter(S + "c"):
        match = CELL.match(c.get("r", ""))
        if not match:
            continue
        kind, v = c.get("t"), c.find(S + "v")
        if kind == "s" and v is not None:
            text = strings[int(v.text)]
        elif kind == "inlineStr":
            text = "".join(t.text or "" for t in c.iter(S + "t"))
        elif v is not None and v.text is not None:
            style = int(c.get("s", "0"))
            text = _number_shown(v.text, formats[style] if style < len(formats) else "General")
        else:
            continue
        cells[(int(match.group(2)) - 1, _column(match.group(1)))] = " ".join(text.split())
    if not cells:
        return []
    width = max(c for _, c in cells) + 1
    return [[cells.get((r, c), "") for c in range(width)]
            for r in range(max(r for r, _ in cells) + 1)]


def shown_csv_sheets(folder):
    """[(page index, rows)] of CSV files LibreOffice exported from the workbook (as shown)."""
    files = glob.glob(os.path.join(folder, "*.csv"))
    return sorted((page_index(p.rsplit("-", 1)[-1]), read_csv(p, "utf-8")) for p in files)


def read_text_file(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()

