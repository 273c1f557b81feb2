#!/usr/bin/python3
"""Self-test of check_package.py: a sound package of each kind passes, and each planted fault is
reported."""

import os
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_package  # noqa: E402

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
S = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
P = "http://schemas.openxmlformats.org/presentationml/2006/main"
A = "http://schemas.openxmlformats.org/drawingml/2006/main"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
REL = R + "/"
RELS = ('<?xml version="1.0"?><Relationships '
        'xmlns="http://schemas.openxmlformats.org/package/2006/relationships">')
OFFICE = "application/vnd.openxmlformats-officedocument."

TYPES = ('<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/'
         'content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-'
         'package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/>'
         '<Default Extension="jpeg" ContentType="image/jpeg"/></Types>')
PACKAGE_RELS = ('<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/'
                f'package/2006/relationships"><Relationship Id="rId1" Type="{REL}officeDocument" '
                'Target="word/document.xml"/></Relationships>')
JPEG = b"\xff\xd8\xff\xe0" + b"\0" * 16


def document(body):
    return f'<?xml version="1.0"?><w:document xmlns:w="{W}" xmlns:r="{R}"><w:body>{body}</w:body></w:document>'


def document_rels(extra=""):
    return ('<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/'
            f'package/2006/relationships"><Relationship Id="rId7" Type="{REL}image" '
            f'Target="media/a.jpeg"/>{extra}</Relationships>')


SOUND_BODY = ('<w:p><w:bookmarkStart w:id="0" w:name="PageMark1"/><w:bookmarkEnd w:id="0"/>'
              '<w:hyperlink w:anchor="PageMark1"><w:r><w:t>x</w:t></w:r></w:hyperlink>'
              '<w:r><w:pict r:id="rId7"/></w:r></w:p>')


def office_types(overrides):
    parts = "".join(f'<Override PartName="/{name}" ContentType="{OFFICE}{kind}"/>'
                    for name, kind in overrides.items())
    return ('<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/'
            'content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-'
            f'package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/>'
            f"{parts}</Types>")


def relationships(*targets):
    return RELS + "".join(f'<Relationship Id="rId{number}" Type="{REL}{kind}" Target="{target}"/>'
                          for number, (kind, target) in enumerate(targets, 1)) + "</Relationships>"


def worksheet(string_index):
    return (f'<?xml version="1.0"?><worksheet xmlns="{S}"><sheetData><row r="1">'
            f'<c r="A1" t="s"><v>{string_index}</v></c><c r="B1"><v>2.5</v></c></row></sheetData>'
            "</worksheet>")


def slide(shapes):
    return (f'<?xml version="1.0"?><p:sld xmlns:p="{P}" xmlns:a="{A}"><p:cSld><p:spTree>'
            '<p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>'
            '<p:grpSpPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="0" cy="0"/><a:chOff x="0" y="0"/>'
            f'<a:chExt cx="0" cy="0"/></a:xfrm></p:grpSpPr>{shapes}</p:spTree></p:cSld></p:sld>')


def shape(shape_id, x):
    return (f'<p:sp><p:nvSpPr><p:cNvPr id="{shape_id}" name="Box {shape_id}"/><p:cNvSpPr/>'
            f'<p:nvPr/></p:nvSpPr><p:spPr><a:xfrm><a:off x="{x}" y="914400"/>'
            '<a:ext cx="1828800" cy="914400"/></a:xfrm></p:spPr></p:sp>')


SOUND = {
    "docx": {
        "[Content_Types].xml": TYPES,
        "_rels/.rels": PACKAGE_RELS,
        "word/document.xml": document(SOUND_BODY),
        "word/_rels/document.xml.rels": document_rels(),
        "word/media/a.jpeg": JPEG,
    },
    "xlsx": {
        "[Content_Types].xml": office_types({
            "xl/workbook.xml": "spreadsheetml.sheet.main+xml",
            "xl/worksheets/sheet1.xml": "spreadsheetml.worksheet+xml",
            "xl/styles.xml": "spreadsheetml.styles+xml",
            "xl/sharedStrings.xml": "spreadsheetml.sharedStrings+xml"}),
        "_rels/.rels": relationships(("officeDocument", "xl/workbook.xml")),
        "xl/workbook.xml": (f'<?xml version="1.0"?><workbook xmlns="{S}" xmlns:r="{R}"><sheets>'
                            '<sheet name="Page1" sheetId="1" r:id="rId1"/></sheets></workbook>'),
        "xl/_rels/workbook.xml.rels": relationships(
            ("worksheet", "worksheets/sheet1.xml"), ("styles", "styles.xml"),
            ("sharedStrings", "sharedStrings.xml")),
        "xl/worksheets/sheet1.xml": worksheet(0),
        "xl/styles.xml": (f'<?xml version="1.0"?><styleSheet xmlns="{S}">'
                          '<fonts count="1"><font/></fonts><fills count="1"><fill>'
                          '<patternFill patternType="none"/></fill></fills>'
                          '<borders count="1"><border/></borders><cellStyleXfs count="1"><xf/>'
                          '</cellStyleXfs><cellXfs count="1"><xf/></cellXfs><cellStyles count="1">'
                          '<cellStyle name="Normal" xfId="0" builtinId="0"/></cellStyles>'
                          "</styleSheet>"),
        "xl/sharedStrings.xml": (f'<?xml version="1.0"?><sst xmlns="{S}" count="1" '
                                 'uniqueCount="1"><si><t>a</t></si></sst>'),
    },
    "pptx": {
        "[Content_Types].xml": office_types({
            "ppt/presentation.xml": "presentationml.presentation.main+xml",
            "ppt/slides/slide1.xml": "presentationml.slide+xml"}),
        "_rels/.rels": relationships(("officeDocument", "ppt/presentation.xml")),
        "ppt/presentation.xml": (f'<?xml version="1.0"?><p:presentation xmlns:p="{P}" '
                                 f'xmlns:r="{R}"><p:sldIdLst><p:sldId id="256" r:id="rId1"/>'
                                 '</p:sldIdLst><p:sldSz cx="9144000" cy="6858000"/>'
                                 "</p:presentation>"),
        "ppt/_rels/presentation.xml.rels": relationships(("slide", "slides/slide1.xml")),
        "ppt/slides/slide1.xml": slide(shape(2, 914400) + shape(3, 3657600)),
    },
}


class CheckPackageTest(unittest.TestCase):
    def make(self, kind, parts):
        handle, path = tempfile.mkstemp(suffix="." + kind)
        os.close(handle)
        self.addCleanup(os.unlink, path)
        with zipfile.ZipFile(path, "w") as z:
            for name, data in parts.items():
                if data is not None:
                    z.writestr(name, data)
        return path

    def problems(self, kind, changes=None, extra_checks=()):
        parts = dict(SOUND[kind], **(changes or {}))
        return check_package.check(self.make(kind, parts), kind, extra_checks)

    def test_sound_packages_pass(self):
        for kind in SOUND:
            with self.subTest(kind):
                self.assertEqual(self.problems(kind), [])

    def test_planted_faults_are_reported(self):
        cases = [
            ("docx", "does not parse", {"word/document.xml": "<w:document"}),
            ("docx", "targets missing", {"word/media/a.jpeg": None}),
            ("docx", "rId9 does not resolve", {"word/document.xml": document(
                SOUND_BODY.replace('r:id="rId7"', 'r:id="rId9"'))}),
            ("docx", "names no bookmark", {"word/document.xml": document(
                SOUND_BODY.replace('w:anchor="PageMark1"', 'w:anchor="PageMark2"'))}),
            ("docx", "directly in w:body",
             {"word/document.xml": document(SOUND_BODY + "<w:pict/>")}),
            ("docx", "not a jpeg file", {"word/media/a.jpeg": b"GIF89a"}),
            ("docx", "no content type", {"word/extra.bin": b"x"}),
            ("docx", "no main part",
             {"_rels/.rels": PACKAGE_RELS.replace("officeDocument", "other")}),
            ("xlsx", "cell A1 string 5 of 1", {"xl/worksheets/sheet1.xml": worksheet(5)}),
            ("pptx", "shape id 2 used 2 times",
             {"ppt/slides/slide1.xml": slide(shape(2, 914400) + shape(2, 3657600))}),
        ]
        for kind, expected, changes in cases:
            with self.subTest(expected):
                found = self.problems(kind, changes)
                self.assertTrue(any(expected in p for p in found), found)

    def test_shape_off_its_slide_is_reported_only_when_asked(self):
        off_slide = {"ppt/slides/slide1.xml": slide(shape(2, 8229600))}
        self.assertEqual(self.problems("pptx", off_slide), [])
        found = self.problems("pptx", off_slide, [check_package.pptx_checks.check_shapes_on_slides])
        self.assertTrue(any("outside the slide" in p for p in found), found)

    def test_broken_archive_is_reported(self):
        handle, path = tempfile.mkstemp(suffix=".docx")
        os.write(handle, b"PK\x03\x04 not a zip")
        os.close(handle)
        self.addCleanup(os.unlink, path)
        self.assertTrue(check_package.check(path, "docx"))


if __name__ == "__main__":
    unittest.main()
