#!/usr/bin/python3
"""Makes the documents of the set that no package ships as PDF, from packaged data:
office-calc: a LibreOffice Calc statistics table (the sizes of LibreOffice's files) with
  thousands parted by commas, spaces and points;
office-writer: a LibreOffice Writer document (the GPL's text: headings, numbered sections);
office-impress: a LibreOffice Impress deck (a packaged presentation template);
mpl-chart: a matplotlib bar chart with a legend and a table of the same sizes (where Python
  has matplotlib);
scan-page: a page of the French plain-TeX book rendered to a grey picture and set slightly askew,
  as a scanner gives it.

usage: make_generated.py DOCS_FOLDER (the cache's docs/, where the packaged documents are)
"""

import os
import shutil
import subprocess
import sys
import tempfile

import fitz

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests",
                                "data", "lib"))
import office_print  # noqa: E402

GPL = "/usr/share/common-licenses/GPL-3"
TEMPLATE = "/usr/lib/libreoffice/share/template/common/presnt/Focus.otp"


def package_sizes(limit=60):
    """(name, size) of the files of the installed LibreOffice core, the largest first."""
    listing = subprocess.run(["dpkg-query", "-L", "libreoffice-core", "libreoffice-core-nogui"],
                             capture_output=True, text=True).stdout.split()
    sizes = [(os.path.basename(p), os.path.getsize(p)) for p in listing
             if os.path.isfile(p) and not os.path.islink(p)]
    return sorted(sizes, key=lambda s: -s[1])[:limit]


def grouped(value, mark):
    return f"{value:,}".replace(",", mark)


def soffice(source, folder):
    return office_print.print_to_pdf([source], folder, timeout=600)[0]


def make_calc(folder):
    import openpyxl

    book = openpyxl.Workbook()
    sheet = book.active
    sheet.append(["File", "Bytes", "Bytes (space)", "Bytes (point)", "Share %"])
    sizes = package_sizes()
    total = sum(s for _, s in sizes)
    for name, size in sizes:
        sheet.append([name, size, grouped(size, " "), grouped(size, "."),
                      round(100.0 * size / total, 2)])
        sheet.cell(sheet.max_row, 2).number_format = "#,##0"
        sheet.cell(sheet.max_row, 5).number_format = "0.00"
    sheet.append(["Total", total, grouped(total, " "), grouped(total, "."), 100.0])
    sheet.cell(sheet.max_row, 2).number_format = "#,##0"
    for column, width in zip("ABCDE", (34, 14, 16, 16, 10)):
        sheet.column_dimensions[column].width = width
    path = os.path.join(folder, "office-calc.xlsx")
    book.save(path)
    return soffice(path, folder)


def make_writer(folder):
    import docx

    document = docx.Document()
    with open(GPL, encoding="utf-8") as f:
        paragraphs = [" ".join(p.split()) for p in f.read().split("\n\n") if p.strip()]
    for text in paragraphs[:120]:
        if text.isupper() or (text[:3].strip(". ").isdigit() and len(text) < 60):
            document.add_heading(text, level=2)
        else:
            document.add_paragraph(text)
    path = os.path.join(folder, "office-writer.docx")
    document.save(path)
    return soffice(path, folder)


def make_impress(folder):
    path = os.path.join(folder, "office-impress.otp")
    shutil.copy(TEMPLATE, path)
    return soffice(path, folder)


def make_chart(folder):
    import matplotlib

    matplotlib.use("pdf")
    import matplotlib.pyplot as plt

    sizes = package_sizes(12)
    fig, ax = plt.subplots(figsize=(8.27, 11.69))
    ax.barh([n for n, _ in sizes], [s / 1e6 for _, s in sizes], label="size (MB)")
    ax.set_xlabel("MB")
    ax.set_title("Largest files of the LibreOffice core package")
    ax.legend()
    ax.table(cellText=[[n, grouped(s, ",")] for n, s in sizes], colLabels=["file", "bytes"],
             bbox=[0.0, -0.75, 1.0, 0.55])
    fig.subplots_adjust(left=0.3, bottom=0.45)
    path = os.path.join(folder, "mpl-chart.pdf")
    fig.savefig(path)
    return path


def make_scan(folder, docs):
    source = fitz.open(os.path.join(docs, "impatient-fr.pdf"))
    pixmap = source[3].get_pixmap(dpi=150, colorspace=fitz.csGRAY)
    flat = fitz.open()
    page = flat.new_page(width=source[3].rect.width, height=source[3].rect.height)
    page.insert_image(page.rect, stream=pixmap.tobytes("png"))
    askew = fitz.open()
    target = askew.new_page(width=page.rect.width, height=page.rect.height)
    target.show_pdf_page(target.rect, flat, 0, rotate=0.8)
    path = os.path.join(folder, "scan-page.pdf")
    askew.save(path, garbage=3, deflate=True)
    return path


def main():
    docs = os.path.abspath(sys.argv[1])
    makers = {"office-calc": make_calc, "office-writer": make_writer,
              "office-impress": make_impress, "mpl-chart": make_chart,
              "scan-page": lambda folder: make_scan(folder, docs)}
    failed = 0
    for name, maker in makers.items():
        target = os.path.join(docs, name + ".pdf")
        if os.path.exists(target):
            continue
        with tempfile.TemporaryDirectory() as folder:
            try:
                made = maker(folder)
                with fitz.open(made) as pdf:
                    last = min(40, pdf.page_count)
                subprocess.run(["qpdf", made, "--pages", ".", f"1-{last}", "--", target],
                               check=True, capture_output=True)
            except ImportError as error:
                print(f"{name}: not made, {error}", file=sys.stderr)
            except (subprocess.SubprocessError, OSError, RuntimeError) as error:
                failed += 1
                print(f"{name}: {error}", file=sys.stderr)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
