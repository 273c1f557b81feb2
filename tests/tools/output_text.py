"""The text a reader gets from a job's TXT, CSV or DOCX output, for comparing two runs of one job."""
import os

import docx
from docx.oxml.ns import qn


def docx_text(path):
    """Every run's text in document order, as python-docx reads the body (tables and text
    boxes included)."""
    body = docx.Document(path).element.body
    return "".join(node.text or "" for node in body.iter(qn("w:t")))


def output_text(path, fmt):
    if fmt == "txt":
        with open(path, encoding="utf-8") as text:
            return text.read()
    if fmt == "csv":
        with open(path, encoding="gb18030") as text:
            return text.read()
    if fmt == "docx":
        return docx_text(path)
    raise ValueError("no text reader for " + fmt)


def folder_text(folder, fmt):
    """The text of the one output in `folder` (a folder of files, as CSV's, in their names'
    order); None when there is none."""
    names = [n for n in os.listdir(folder) if not n.startswith(".")]
    if len(names) != 1:
        return None
    path = os.path.join(folder, names[0])
    if not os.path.isdir(path):
        return output_text(path, fmt)
    return "".join(output_text(os.path.join(path, name), fmt) for name in sorted(os.listdir(path)))
