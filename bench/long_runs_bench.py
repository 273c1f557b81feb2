#!/usr/bin/python3
"""Long text runs and many links against Poppler's and the engine's own tools, in one run: CPU
seconds (user + system, median of three) of each command on one CPU, and what each wrote.

  long string   tests/data/bounded/long_string.pdf (one string of 2,000,000 characters) to
                text: pgconvert --format txt, pdftotext, mutool draw -F txt. Target: pgconvert
                within 3 times pdftotext's CPU.
  140,000 run   tests/data/bounded/run_140000.pdf (one string of 140,000 glyphs at 1 point,
                649 on the page) to text: the W written by pgconvert, pdftotext and mutool.
                Target: pgconvert writes mutool's count.
  links         tests/data/bounded/links_50000.pdf (10,000 links on page 1 of 50,000 pages, to
                the last ten): pgconvert --format docx of page 1 and the ten targets against
                pdftohtml (which keeps links) and mutool draw -F html of the same pages.

Usage: long_runs_bench.py PGCONVERT [--cpu N]   (use a release build)
"""
import os
import statistics
import subprocess
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "tests", "data", "bounded")
RUNS = 3
CPU = 0
PAGES = "1,49991-50000"


def cpu_seconds(args):
    process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               preexec_fn=lambda: os.sched_setaffinity(0, {CPU}),
                               env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    _, status, usage = os.wait4(process.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        raise SystemExit("failed: " + " ".join(args))
    return usage.ru_utime + usage.ru_stime


def median_cpu(args_of):
    """args_of(folder) gives the command writing into an empty folder."""
    times = []
    for _ in range(RUNS):
        with tempfile.TemporaryDirectory() as folder:
            times.append(cpu_seconds(args_of(folder)))
    return statistics.median(times), times


def text_of(args_of, path_in):
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run(args_of(folder), check=True, capture_output=True,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        return open(path_in(folder), encoding="utf-8", errors="replace").read()


def row(name, seconds, times, note=""):
    print(f"  {name:10s} {seconds:8.3f} s CPU  (runs: {' '.join(f'{t:.3f}' for t in times)})"
          f"{note}")
    return seconds


def long_string(pgconvert):
    pdf = os.path.join(DATA, "long_string.pdf")
    print("long string (2,000,000 characters) to text:")
    ours = row("pgconvert", *median_cpu(lambda f: [pgconvert, "--format", "txt", pdf, f]))
    poppler = row("pdftotext", *median_cpu(lambda f: ["pdftotext", pdf,
                                                       os.path.join(f, "t.txt")]))
    row("mutool", *median_cpu(lambda f: ["mutool", "draw", "-q", "-F", "txt", "-o",
                                         os.path.join(f, "t.txt"), pdf]))
    ratio = ours / poppler
    print(f"  ratio to pdftotext {ratio:.2f} (target at most 3)")
    return ratio <= 3


def run_140000(pgconvert):
    pdf = os.path.join(DATA, "run_140000.pdf")
    ours = text_of(lambda f: [pgconvert, "--format", "txt", pdf, f],
                   lambda f: os.path.join(f, "run_140000.txt")).count("W")
    poppler = text_of(lambda f: ["pdftotext", pdf, os.path.join(f, "t.txt")],
                      lambda f: os.path.join(f, "t.txt")).count("W")
    mutool = text_of(lambda f: ["mutool", "draw", "-q", "-F", "txt", "-o",
                                os.path.join(f, "t.txt"), pdf],
                     lambda f: os.path.join(f, "t.txt")).count("W")
    print(f"140,000-glyph run: W written: pgconvert {ours}, pdftotext {poppler}, mutool {mutool}"
          f" (target: mutool's count)")
    return ours == mutool


def links(pgconvert):
    pdf = os.path.join(DATA, "links_50000.pdf")
    print(f"10,000 links on page 1 of 50,000 pages, pages {PAGES}:")
    ours = row("pgconvert", *median_cpu(
        lambda f: [pgconvert, "--format", "docx", "--pages", PAGES, pdf, f]))
    row("pdftohtml", *median_cpu(lambda f: ["pdftohtml", "-q", "-f", "1", "-l", "1", "-i", pdf,
                                            os.path.join(f, "out")]))
    row("mutool", *median_cpu(lambda f: ["mutool", "draw", "-q", "-F", "html", "-o",
                                         os.path.join(f, "out.html"), pdf, "1,49991-50000"]))
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([pgconvert, "--format", "docx", "--pages", PAGES, pdf, folder],
                       check=True, capture_output=True,
                       env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        with zipfile.ZipFile(os.path.join(folder, "links_50000.docx")) as package:
            kept = package.read("word/document.xml").decode().count("<w:hyperlink w:anchor=")
    print(f"  links kept by pgconvert: {kept} of 10000")
    return kept == 10000


def main():
    global CPU
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    pgconvert = os.path.abspath(sys.argv[1])
    if "--cpu" in sys.argv:
        CPU = int(sys.argv[sys.argv.index("--cpu") + 1])
    else:
        CPU = min(os.sched_getaffinity(0))
    ok = long_string(pgconvert)
    ok = run_140000(pgconvert) and ok
    ok = links(pgconvert) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
