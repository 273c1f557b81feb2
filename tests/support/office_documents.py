"""Reading DOCX, RTF and PPTX outputs back for the text checks."""

import glob
import os
import re
import tempfile
import zipfile
import xml.etree.ElementTree as ElementTree

from office_profile import office_profile
from source_pdf import run


def rtf_as_docx(path, out):
    """The DOCX LibreOffice saves of the RTF at `path` (made in a fresh folder under `out`)."""
    profile = tempfile.mkdtemp(dir=out)
    exported = tempfile.mkdtemp(dir=out)
    run(["soffice", office_profile(profile), "--headless",
         "--convert-to", "docx:MS Word 2007 XML", "--outdir", exported, path])
    found = glob.glob(os.path.join(exported, "*.docx"))
    if len(found) != 1:
        raise RuntimeError("LibreOffice did not convert it")
    return found[0]


def slide_roots(path):
    """The parsed XML of each slide of the PPTX at `path`, in slide order."""
    with zipfile.ZipFile(path) as deck:
        slides = [n for n in deck.namelist() if re.fullmatch(r"ppt/slides/slide\d+\.xml", n)]
        for name in sorted(slides, key=lambda n: int(re.search(r"(\d+)\.xml", n)[1])):
            yield ElementTree.fromstring(deck.read(name))
