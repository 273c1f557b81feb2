#!/usr/bin/python3
"""Self-test of check_package.py: a sound package passes, and each planted fault is reported."""

import os
import sys
import tempfile
import unittest
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_package  # noqa: E402

W = "http://schemas.openxmlformats.org/wordprocessingml/2006/main"
R = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
REL = R + "/"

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


class CheckPackageTest(unittest.TestCase):
    def make(self, parts):
        handle, path = tempfile.mkstemp(suffix=".docx")
        os.close(handle)
        self.addCleanup(os.unlink, path)
        with zipfile.ZipFile(path, "w") as z:
            for name, data in parts.items():
                z.writestr(name, data)
        return path

    def parts(self, **changes):
        parts = {
            "[Content_Types].xml": TYPES,
            "_rels/.rels": PACKAGE_RELS,
            "word/document.xml": document(SOUND_BODY),
            "word/_rels/document.xml.rels": document_rels(),
            "word/media/a.jpeg": JPEG,
        }
        for name, data in changes.items():
            parts[name.replace("__", "/")] = data
        return {n: d for n, d in parts.items() if d is not None}

    def problems(self, **changes):
        return check_package.check(self.make(self.parts(**changes)), "docx")

    def test_sound_package_passes(self):
        self.assertEqual(self.problems(), [])

    def test_planted_faults_are_reported(self):
        cases = {
            "does not parse": {"word__document.xml": "<w:document"},
            "targets missing": {"word__media__a.jpeg": None},
            "rId9 does not resolve": {"word__document.xml": document(
                SOUND_BODY.replace('r:id="rId7"', 'r:id="rId9"'))},
            "names no bookmark": {"word__document.xml": document(
                SOUND_BODY.replace('w:anchor="PageMark1"', 'w:anchor="PageMark2"'))},
            "directly in w:body": {"word__document.xml": document(SOUND_BODY + "<w:pict/>")},
            "not a jpeg file": {"word__media__a.jpeg": b"GIF89a"},
            "no content type": {"word__extra.bin": b"x"},
            "no main part": {"_rels__.rels": PACKAGE_RELS.replace("officeDocument", "other")},
        }
        for expected, changes in cases.items():
            with self.subTest(expected):
                found = self.problems(**changes)
                self.assertTrue(any(expected in p for p in found), found)

    def test_broken_archive_is_reported(self):
        handle, path = tempfile.mkstemp(suffix=".docx")
        os.write(handle, b"PK\x03\x04 not a zip")
        os.close(handle)
        self.addCleanup(os.unlink, path)
        self.assertTrue(check_package.check(path, "docx"))


if __name__ == "__main__":
    unittest.main()
