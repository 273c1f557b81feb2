#!/usr/bin/python3
"""pgconvert on page trees the engine's page map cannot take, in every format: a root that
claims 2147483647 pages over one real page converts that page, and a page whose /Parent chain
loops leaves no leak behind (run under the sanitizer's leak checker, with the suppressions of
scripts/lsan.supp, which cover third-party libraries only).

Usage: check_engine_pages.py PGCONVERT count_lie|parent_loop FORMAT
"""
import os
import re
import subprocess
import sys
import tempfile
import zipfile

from job_checks import fail, outputs

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data")
SUPPRESSIONS = os.path.join(HERE, "..", "..", "scripts", "lsan.supp")
FIXTURES = {"count_lie": "converter_count_lie.pdf", "parent_loop": "converter_parent_loop.pdf"}


def text_of(files, fmt):
    if fmt in ("txt", "csv", "rtf", "doc"):
        return "".join(open(f, encoding="utf-8", errors="replace").read() for f in files)
    if fmt in ("docx", "pptx", "xlsx", "epub"):
        parts = []
        for name in files:
            with zipfile.ZipFile(name) as package:
                parts += [package.read(m).decode("utf-8", "replace") for m in package.namelist()
                          if m.endswith((".xml", ".xhtml", ".html"))]
        return "".join(parts)
    return None


def main():
    if len(sys.argv) != 4 or sys.argv[2] not in FIXTURES:
        fail(__doc__)
    pgconvert, case, fmt = sys.argv[1], sys.argv[2], sys.argv[3]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen",
               ASAN_OPTIONS="detect_leaks=1:abort_on_error=0",
               LSAN_OPTIONS="suppressions=" + os.path.abspath(SUPPRESSIONS))
    with tempfile.TemporaryDirectory(prefix="engine-pages-") as folder:
        result = subprocess.run([pgconvert, "--format", fmt, os.path.join(DATA, FIXTURES[case]),
                                 folder], capture_output=True, text=True, timeout=600, env=env)
        print("%s %s: exit %d" % (case, fmt, result.returncode))
        if "LeakSanitizer" in result.stderr:
            fail("leaks:\n" + result.stderr)
        if result.returncode != 0:
            fail("exit %d: %s" % (result.returncode, result.stderr))
        files = outputs(folder)
        if not files:
            fail("no output")
        if case == "count_lie":
            if fmt == "image":
                if len(files) != 1:
                    fail("expected the one page image, found %s" % files)
            else:
                # The words of the page's one line ("The only page"), across the runs and
                # tags of any format.
                text = re.sub(r"<[^>]*>|\\[a-z]+-?\d* ?|[{}\s]", "", text_of(files, fmt))
                if "Theonlypage" not in text:
                    fail("the page's text is missing")


if __name__ == "__main__":
    main()
