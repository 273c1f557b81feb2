#!/usr/bin/python3
"""CPU time of pgconvert against the engine's and Poppler's own tools on the same PDF, each
pair run in turns, three times, in one run; prints the median CPU seconds (user + system of
the process and its children) of each and their ratio:
  DOCX  against  mutool draw -F stext -o /dev/null
  JPEG  against  pdftoppm -jpeg -jpegopt quality=100 -r 96
  TXT   against  pdftotext
Every command runs on one CPU, the same for both sides of a pair (--cpu N, else the first this
bench may use): the CPUs of a virtual machine can run at different speeds at the same time, and
a program that lands on a slower one than its reference would look slower than it is.
Usage: cpu_ratio_bench.py PGCONVERT [--cpu N] [PDF ...]. Without a PDF it prints the 100-page
text PDF of the conversion benches (LibreOffice) and also runs the reportlab user guide when it
is there."""

import os
import shutil
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import conversion_bench  # noqa: E402

RUNS = 3
MANUAL = "/usr/share/doc/python-reportlab-doc/reportlab-userguide.pdf"


CPU = None  # the CPU every command runs on


def cpu_seconds(args, folder):
    """CPU seconds of the command and its children, and its exit status."""
    shutil.rmtree(folder)
    os.mkdir(folder)
    process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               preexec_fn=lambda: os.sched_setaffinity(0, {CPU}))
    _, status, usage = os.wait4(process.pid, 0)
    return usage.ru_utime + usage.ru_stime, os.waitstatus_to_exitcode(status)


def pairs(pgconvert, pdf, ours, theirs):
    return [
        ("DOCX", [pgconvert, "--format", "docx", pdf, ours],
         ["mutool", "draw", "-q", "-F", "stext", "-o", "/dev/null", pdf]),
        ("JPEG", [pgconvert, "--format", "image", pdf, ours],
         ["pdftoppm", "-jpeg", "-jpegopt", "quality=100", "-r", "96", pdf,
          os.path.join(theirs, "page")]),
        ("TXT", [pgconvert, "--format", "txt", pdf, ours],
         ["pdftotext", pdf, os.path.join(theirs, "text.txt")]),
    ]


def bench(pgconvert, pdf, label):
    status = 0
    with tempfile.TemporaryDirectory() as scratch:
        ours, theirs = os.path.join(scratch, "ours"), os.path.join(scratch, "theirs")
        os.mkdir(ours)
        os.mkdir(theirs)
        print(f"{label}: {pdf}")
        for name, our_args, their_args in pairs(pgconvert, pdf, ours, theirs):
            our_times, their_times = [], []
            for _ in range(RUNS):
                seconds, code = cpu_seconds(our_args, ours)
                our_times.append(seconds)
                status |= code != 0
                seconds, code = cpu_seconds(their_args, theirs)
                their_times.append(seconds)
                status |= code != 0
            a, b = statistics.median(our_times), statistics.median(their_times)
            print(f"  {name:5s} pgconvert {a:7.3f} s CPU, {their_args[0]:9s} {b:7.3f} s CPU, "
                  f"ratio {a / b:5.2f}  (runs: {' '.join(f'{t:.3f}' for t in our_times)} / "
                  f"{' '.join(f'{t:.3f}' for t in their_times)})")
    return status


def main():
    global CPU
    pgconvert = os.path.abspath(sys.argv[1])
    args = sys.argv[2:]
    CPU = min(os.sched_getaffinity(0))
    if args[:1] == ["--cpu"]:
        CPU = int(args[1])
        args = args[2:]
    print(f"every command on CPU {CPU}")
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
    status = 0
    if args:
        for pdf in args:
            status |= bench(pgconvert, pdf, os.path.basename(pdf))
        return status
    with tempfile.TemporaryDirectory() as scratch:
        profile = f"-env:UserInstallation=file://{scratch}/profile"
        pdf, pages = conversion_bench.text_pdf(scratch, profile)
        status |= bench(pgconvert, pdf, f"{pages}-page text PDF")
    if os.path.exists(MANUAL):
        status |= bench(pgconvert, MANUAL, "134-page manual with pictures")
    return status


if __name__ == "__main__":
    sys.exit(main())
