#!/usr/bin/python3
"""Has the RTF writer test write its sample documents and opens them in LibreOffice.

Usage: check_rtf_samples.py RTF_WRITER_TESTS

- sizes: pages of 50 x 50 and 5000 x 3000 points keep their sizes and words (both variants);
- scripts: German, Polish, Russian, Greek, Chinese and an emoji arrive, and the Chinese font
  name (both variants);
- controls: control characters in a word still give a document LibreOffice opens;
- picture: a 20 MB JPEG arrives byte for byte.
Exits 0 when every check passes; prints what failed otherwise.
"""

import base64
import html
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
from office_profile import office_profile  # noqa: E402

SCRIPT_WORDS = ["Straße", "łódź", "Мир", "αβγ", "中文", "😀"]


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def page_sizes(pdf):
    info = run(["pdfinfo", "-l", "9999", pdf]).stdout
    return [(round(float(w)), round(float(h)))
            for w, h in re.findall(r"Page +\d+ size: +([\d.]+) x ([\d.]+)", info)]


def flat_text(flat):
    """The text of a flat ODT document's body, a blank between its paragraphs, spaces, tabs and
    line breaks."""
    body = flat[flat.find("<office:body>"):]
    body = re.sub(r"<text:(s|tab|line-break)\b[^>]*/>|</text:(p|h)>", " ", body)
    return html.unescape(re.sub(r"<[^>]*>", "", body))


def main(argv):
    tests = argv[0]
    failures = []
    with tempfile.TemporaryDirectory() as out:
        made = run([tests, "--gtest_filter=RtfConsumerSamples.Write"],
                   env=dict(os.environ, RTF_SAMPLES=out))
        if made.returncode != 0:
            print(made.stdout + made.stderr)
            return 1
        profile = tempfile.mkdtemp(dir=out)

        # One LibreOffice run per target kind, each over every document that needs it: a
        # start of LibreOffice takes most of the time on a busy machine.
        def convert_all(names, target, extension):
            folder = tempfile.mkdtemp(dir=out)
            run(["soffice", office_profile(profile), "--headless",
                 "--convert-to", target, "--outdir", folder,
                 *[os.path.join(out, name) for name in names]])
            found = {}
            for name in names:
                path = os.path.join(folder, os.path.splitext(name)[0] + "." + extension)
                found[name] = path if os.path.exists(path) else None
            return found

        pdfs = convert_all(["sizes.rtf", "sizes_ocr.rtf"], "pdf", "pdf")
        # The text is read from LibreOffice's own flat format, which the fonts and the picture
        # need anyway: one run fewer.
        flats = convert_all(["sizes.rtf", "sizes_ocr.rtf", "scripts.rtf", "scripts_ocr.rtf",
                             "controls.rtf", "picture.rtf"], "fodt", "fodt")

        def text_of(name):
            path = flats[name]
            if not path:
                failures.append(f"{name}: LibreOffice did not export the text")
                return []
            with open(path, encoding="utf-8") as f:
                return flat_text(f.read()).split()

        def flat_of(name):
            path = flats[name]
            if not path:
                failures.append(f"{name}: LibreOffice did not convert it")
                return ""
            with open(path, encoding="utf-8") as f:
                return f.read()

        for name in ("sizes.rtf", "sizes_ocr.rtf"):
            sizes = page_sizes(pdfs[name]) if pdfs[name] else []
            if sizes != [(50, 50), (5000, 3000)]:
                failures.append(f"{name}: pages {sizes}")
            words = text_of(name)
            if words != ["tiny", "huge"]:
                failures.append(f"{name}: words {words}")
        for name in ("scripts.rtf", "scripts_ocr.rtf"):
            words = text_of(name)
            missing = [w for w in SCRIPT_WORDS if w not in "".join(words) and w not in words]
            if missing:
                failures.append(f"{name}: {missing} missing from {words}")
            if "宋体" not in flat_of(name):
                failures.append(f"{name}: the font name 宋体 is missing")
        words = " ".join(text_of("controls.rtf"))
        if "ctl" not in words or "end" not in words:
            failures.append(f"controls.rtf: text {words!r}")
        flat = flat_of("picture.rtf")
        pictures = [base64.b64decode(b) for b in
                    re.findall(r"<office:binary-data>([^<]*)</office:binary-data>", flat)]
        with open(os.path.join(out, "picture.jpg"), "rb") as f:
            jpeg = f.read()
        if jpeg not in pictures:
            failures.append(f"picture.rtf: the {len(jpeg)}-byte JPEG did not arrive whole "
                            f"(found {[len(p) for p in pictures]})")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
