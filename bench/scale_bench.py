#!/usr/bin/python3
"""How pgconvert's peak memory and CPU time grow with the page count.

The generated 100-page text report of conversion_bench.py is copied into separate files and
joined by qpdf into PDFs of 100, 1,000 and 5,000 pages; pgconvert converts each into every
format (the spreadsheets with both table methods, a sheet per page). Each conversion runs
--repeats times; the table gives the median CPU time (user + system) and peak resident memory
of each, then the ratios the targets are set on: peak memory at the largest size over the
smallest (at most 1.3) and CPU time at the largest size over the middle one (at most 5.5).

Usage: scale_bench.py PGCONVERT [--repeats N] [--large-repeats N] [--sizes 100,1000,5000]
                      [--formats docx,txt,...]
  PGCONVERT: best a release build's tools/pgconvert.
  --large-repeats: fewer runs at the largest size, when time is short.
Exits 0 when every target is met, 1 otherwise.
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from conversion_bench import text_pdf  # noqa: E402

MEMORY_TARGET = 1.3
CPU_TARGET = 5.5

# Name in the table, then pgconvert's options.
FORMATS = [
    ("docx", ["--format", "docx"]),
    ("doc", ["--format", "doc"]),
    ("rtf", ["--format", "rtf"]),
    ("pptx", ["--format", "pptx"]),
    ("xlsx-text", ["--format", "xlsx", "--table-method", "2"]),
    ("xlsx-rules", ["--format", "xlsx", "--table-method", "1"]),
    ("csv-text", ["--format", "csv", "--table-method", "2"]),
    ("csv-rules", ["--format", "csv", "--table-method", "1"]),
    ("epub", ["--format", "epub"]),
    ("txt", ["--format", "txt"]),
    ("jpeg", ["--format", "image"]),
]


def joined_pdf(scratch, report, pages):
    """A PDF of `pages` pages: distinct copies of the 100-page report, one after another."""
    copies = []
    for k in range(pages // 100):
        copy = os.path.join(scratch, f"copy{k}.pdf")
        if not os.path.exists(copy):
            shutil.copyfile(report, copy)
        copies.append(copy)
    path = os.path.join(scratch, f"text{pages}.pdf")
    subprocess.run(["qpdf", "--empty", "--pages", *copies, "--", path], check=True)
    return path


def run(pgconvert, options, pdf, scratch):
    """CPU seconds, peak resident KiB and exit code of one conversion."""
    output = os.path.join(scratch, "out")
    shutil.rmtree(output, ignore_errors=True)
    os.mkdir(output)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    process = subprocess.Popen([pgconvert, *options, pdf, output], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(process.pid, 0)
    shutil.rmtree(output, ignore_errors=True)
    return usage.ru_utime + usage.ru_stime, usage.ru_maxrss, os.waitstatus_to_exitcode(status)


def measure(pgconvert, options, pdfs, repeats, scratch):
    """{pages: (median CPU s, median peak KiB, worst exit code)}; repeats[pages] runs each.
    The sizes take turns, so that a machine whose load changes during the bench weighs on
    every size alike."""
    runs = {pages: [] for pages in pdfs}
    for turn in range(max(repeats.values())):
        for pages, pdf in pdfs.items():
            if turn < repeats[pages]:
                runs[pages].append(run(pgconvert, options, pdf, scratch))
    return {pages: (statistics.median(r[0] for r in done), statistics.median(r[1] for r in done),
                    max(r[2] for r in done)) for pages, done in runs.items()}


def report_row(name, figures, sizes):
    cells = [f"{name:11s}"]
    for pages in sizes:
        cpu, peak, status = figures[pages]
        cells.append(f"{cpu:8.2f} s {peak / 1024:7.1f} MiB" + ("" if status == 0 else " FAILED"))
    small, middle, large = sizes[0], sizes[-2], sizes[-1]
    memory = figures[large][1] / figures[small][1]
    cpu = figures[large][0] / max(figures[middle][0], 1e-9)
    met = memory <= MEMORY_TARGET and cpu <= CPU_TARGET and all(
        figures[p][2] == 0 for p in sizes)
    cells.append(f"{memory:6.2f} {cpu:6.2f}  {'ok' if met else 'MISS'}")
    print(" ".join(cells), flush=True)
    return met


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("pgconvert")
    parser.add_argument("--repeats", type=int, default=3)
    parser.add_argument("--large-repeats", type=int,
                        help="runs at the largest size (default: --repeats)")
    parser.add_argument("--sizes", default="100,1000,5000")
    parser.add_argument("--formats", default=",".join(name for name, _ in FORMATS))
    args = parser.parse_args(argv)
    pgconvert = os.path.abspath(args.pgconvert)
    sizes = sorted(int(s) for s in args.sizes.split(","))
    if len(sizes) < 2 or any(s % 100 for s in sizes):
        parser.error("give at least two sizes, each a multiple of 100 pages")
    chosen = args.formats.split(",")
    repeats = {n: args.repeats for n in sizes}
    repeats[sizes[-1]] = args.large_repeats or args.repeats
    with tempfile.TemporaryDirectory() as scratch:
        profile = f"-env:UserInstallation=file://{scratch}/profile"
        report, pages = text_pdf(scratch, profile)
        if pages != 100:
            print(f"the report has {pages} pages, not 100")
            return 1
        pdfs = {n: joined_pdf(scratch, report, n) for n in sizes}
        print("median of " + ", ".join(f"{repeats[n]}" for n in sizes) + " runs: CPU (user + "
              "system) and peak memory at " + ", ".join(f"{n}" for n in sizes) + " pages; then peak "
              f"{sizes[-1]}/{sizes[0]} (target {MEMORY_TARGET}) and CPU "
              f"{sizes[-1]}/{sizes[-2]} (target {CPU_TARGET})", flush=True)
        met = True
        for name, options in FORMATS:
            if name in chosen:
                figures = measure(pgconvert, options, pdfs, repeats, scratch)
                met = report_row(name, figures, sizes) and met
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
