#!/usr/bin/python3
"""CPU time (user + system) and peak memory of two pgconvert builds, format by format, on five
inputs, beside the engine's own text tools and pdftotext, all in one run:
  report_1000.pdf pages 1-200 (tests/data/bounded), the nettle manual (nettle-dev), the valgrind
  manual (valgrind), the auto-multiple-choice manual (auto-multiple-choice-doc-pdf) and a
  one-page file (tests/data/realdocs3/guide_contents.pdf), where start-up is most of the job.
Each command runs on one CPU (the same for all: --cpu N, else the first this bench may use); the
builds and the references take turns round by round, and the median of the rounds is printed
with the change after / before and the ratios of each build to
  mutool draw -F txt -o /dev/null,  mutool draw -F stext -o /dev/null,  pdftotext.
The load average at the start and the end is printed with the tables: the ratios hold for the
machine as it was loaded then. Use release builds.
Usage: format_cpu_bench.py BEFORE/pgconvert AFTER/pgconvert [--cpu N] [--rounds N]
                           [--formats docx,txt,...] [--inputs report,nettle,valgrind,amc,onepage]"""

import argparse
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INPUTS = {
    "report": (os.path.join(SOURCE, "tests/data/bounded/report_1000.pdf"), (1, 200)),
    "nettle": ("/usr/share/doc/nettle-dev/nettle.pdf.gz", None),
    "valgrind": ("/usr/share/doc/valgrind/valgrind_manual.pdf.gz", None),
    "amc": ("/usr/share/doc/auto-multiple-choice/auto-multiple-choice.en.pdf", None),
    "onepage": (os.path.join(SOURCE, "tests/data/realdocs3/guide_contents.pdf"), None),
}
FORMATS = ["docx", "txt", "rtf", "xlsx", "epub", "pptx"]


def load():
    return "load average " + " ".join(f"{value:.2f}" for value in os.getloadavg())


def cpu_seconds(args, cpu, folder=None, peaks=None):
    """CPU seconds of the command and its children; exits the bench when the command fails.
    `peaks` receives the command's peak resident memory in MB."""
    if folder:
        shutil.rmtree(folder, ignore_errors=True)
        os.mkdir(folder)
    process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               preexec_fn=lambda: os.sched_setaffinity(0, {cpu}))
    _, status, usage = os.wait4(process.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"failed: {' '.join(args)}")
    if peaks is not None:
        peaks.append(usage.ru_maxrss / 1024)
    return usage.ru_utime + usage.ru_stime


def unpacked(path, scratch):
    """The PDF itself: a gzipped one is unpacked into the scratch folder."""
    if not path.endswith(".gz"):
        return path
    target = os.path.join(scratch, os.path.basename(path)[:-3])
    with gzip.open(path, "rb") as packed, open(target, "wb") as plain:
        shutil.copyfileobj(packed, plain)
    return target


def commands(pdf, pages, scratch):
    """The reference commands of one input, by name."""
    first, last = pages if pages else (None, None)
    mutool_pages = [f"{first}-{last}"] if pages else []
    pdftotext_pages = ["-f", str(first), "-l", str(last)] if pages else []
    return {
        "mutool txt": ["mutool", "draw", "-q", "-F", "txt", "-o", "/dev/null", pdf] + mutool_pages,
        "mutool stext":
            ["mutool", "draw", "-q", "-F", "stext", "-o", "/dev/null", pdf] + mutool_pages,
        "pdftotext": ["pdftotext"] + pdftotext_pages + [pdf, os.path.join(scratch, "out.txt")],
    }


def ours(pgconvert, fmt, pdf, pages, folder):
    extra = ["--pages", f"{pages[0]}-{pages[1]}"] if pages else []
    return [pgconvert, "--format", fmt] + extra + [pdf, folder]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--cpu", type=int, default=min(os.sched_getaffinity(0)))
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--formats", default=",".join(FORMATS))
    parser.add_argument("--inputs", default=",".join(INPUTS))
    args = parser.parse_args()
    builds = {"before": os.path.abspath(args.before), "after": os.path.abspath(args.after)}
    formats = args.formats.split(",")
    names = args.inputs.split(",")
    os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")
    print(f"every command on CPU {args.cpu}, median of {args.rounds} rounds, CPU seconds")
    print(f"at the start: {load()}")

    with tempfile.TemporaryDirectory() as scratch:
        folder = os.path.join(scratch, "out")
        inputs = {}
        for name in names:
            path, pages = INPUTS[name]
            if not os.path.exists(path):
                sys.exit(f"missing input {path} (install its package)")
            inputs[name] = (unpacked(path, scratch), pages)
        times = {}  # (input, row) -> seconds of each round
        peaks = {}  # (input, row) -> peak MB of each round
        for round_number in range(args.rounds):
            for name, (pdf, pages) in inputs.items():
                for ref, command in commands(pdf, pages, scratch).items():
                    times.setdefault((name, ref), []).append(
                        cpu_seconds(command, args.cpu, peaks=peaks.setdefault((name, ref), [])))
                for fmt in formats:
                    for build, pgconvert in builds.items():
                        seconds = cpu_seconds(ours(pgconvert, fmt, pdf, pages, folder), args.cpu,
                                              folder, peaks.setdefault((name, f"{fmt} {build}"), []))
                        times.setdefault((name, f"{fmt} {build}"), []).append(seconds)
            print(f"round {round_number + 1} done", file=sys.stderr)

    print(f"at the end: {load()}")
    median = {key: statistics.median(values) for key, values in times.items()}
    peak = {key: max(values) for key, values in peaks.items()}
    refs = ["mutool txt", "mutool stext", "pdftotext"]
    for name in inputs:
        print(f"\n{name}: " + ", ".join(f"{ref} {median[(name, ref)]:.3f} s {peak[(name, ref)]:.0f} MB"
                                        for ref in refs))
        print(f"  {'format':6s} {'before':>7s} {'after':>7s} {'change':>7s} {'MB b->a':>9s}  "
              + "  ".join(f"{'x ' + ref + ' before->after':>28s}" for ref in refs))
        for fmt in formats:
            b, a = median[(name, f"{fmt} before")], median[(name, f"{fmt} after")]
            ratios = "  ".join(f"{b / median[(name, ref)]:19.2f} -> {a / median[(name, ref)]:5.2f}"
                               for ref in refs)
            memory = f"{peak[(name, f'{fmt} before')]:4.0f}->{peak[(name, f'{fmt} after')]:<4.0f}"
            print(f"  {fmt:6s} {b:7.3f} {a:7.3f} {100 * (a - b) / b:+6.1f}% {memory:>9s}  {ratios}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
