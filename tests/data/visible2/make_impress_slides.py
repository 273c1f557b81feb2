#!/usr/bin/python3
"""Makes impress_slides.pdf: thirteen slides of titles and bulleted points on LibreOffice
Impress's own "Grey Elegant" template (Debian's libreoffice-common), exported to PDF by
LibreOffice. Its slides paint their backgrounds and ornaments as drawings under the text, down
to the slide's foot, so a word processor's footer and flow must both keep each slide one page.
Usage: make_impress_slides.py [FOLDER] (default: this script's folder). Needs LibreOffice with
Impress (libreoffice-impress).
"""

import os
import re
import shutil
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import office_print  # noqa: E402
from fixture_words import words  # noqa: E402

TEMPLATE = "/usr/lib/libreoffice/share/template/common/presnt/Grey_Elegant.otp"
PRESENTATION = "application/vnd.oasis.opendocument.presentation"
SLIDES = 13


def filled(page, n):
    """The template's page `page` as slide n, its placeholders given text."""
    def box(match):
        frame, kind = match.group(0), match.group(1)
        if kind == "title":
            text = f"<text:p>Slide {n}: {words(n, 3, step=5)}</text:p>"
        elif kind == "subtitle":
            text = f"<text:p>{words(n, 4, step=5)}</text:p>"
        else:
            items = "".join(f"<text:list-item><text:p>Point {n}.{k}: "
                            f"{words(n * 10 + k, 6, step=5)}</text:p></text:list-item>"
                            for k in range(1, 6))
            text = f"<text:list>{items}</text:list>"
        return frame.replace("<draw:text-box/>", f"<draw:text-box>{text}</draw:text-box>")

    page = re.sub(r'<draw:frame [^>]*presentation:class="(title|subtitle|outline)".*?'
                  r'</draw:frame>', box, page, flags=re.S)
    return re.sub(r'draw:name="page\d+"', f'draw:name="page{n}"', page)


def write_presentation(template_folder, path):
    content_path = os.path.join(template_folder, "content.xml")
    with open(content_path, encoding="utf-8") as f:
        content = f.read()
    pages = re.findall(r"<draw:page .*?</draw:page>", content, re.S)
    # The title page first, then the template's other pages in turn.
    rest = pages[1:] or pages
    slides = [filled(pages[0], 1)] + [filled(rest[k % len(rest)], k + 2)
                                      for k in range(SLIDES - 1)]
    start, end = content.index(pages[0]), content.index(pages[-1]) + len(pages[-1])
    content = content[:start] + "".join(slides) + content[end:]
    with open(content_path, "w", encoding="utf-8") as f:
        f.write(content)
    manifest_path = os.path.join(template_folder, "META-INF", "manifest.xml")
    with open(manifest_path, encoding="utf-8") as f:
        manifest = f.read().replace(PRESENTATION + "-template", PRESENTATION)
    with open(manifest_path, "w", encoding="utf-8") as f:
        f.write(manifest)
    with zipfile.ZipFile(path, "w") as archive:
        archive.writestr(zipfile.ZipInfo("mimetype"), PRESENTATION)
        for root, _, files in os.walk(template_folder):
            for name in files:
                full = os.path.join(root, name)
                relative = os.path.relpath(full, template_folder)
                if relative != "mimetype":
                    archive.write(full, relative, compress_type=zipfile.ZIP_DEFLATED)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as work:
        template = os.path.join(work, "template")
        with zipfile.ZipFile(TEMPLATE) as archive:
            archive.extractall(template)
        odp = os.path.join(work, "impress_slides.odp")
        write_presentation(template, odp)
        printed, = office_print.print_to_pdf([odp], work)
        shutil.copy(printed, os.path.join(folder, "impress_slides.pdf"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
