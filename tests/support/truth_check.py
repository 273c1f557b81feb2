"""The frame of a check that converts one fixture PDF to several formats and compares what each
reads back with the fixture's truth file (the PDF's name with .truth.json)."""

import argparse
import json
import os
import tempfile


def run_truth_check(convert, check, formats="txt,epub,docx,rtf,pptx"):
    """Parses `PGCONVERT SOURCE [--formats F,...]`, converts SOURCE to each format with
    `convert(pgconvert, source, fmt, out)` and gathers `check(fmt, path, out, truth)`'s failures;
    a consumer that cannot read the file (an exception) is one too. Returns the exit status."""
    parser = argparse.ArgumentParser()
    parser.add_argument("pgconvert")
    parser.add_argument("source")
    parser.add_argument("--formats", default=formats)
    args = parser.parse_args()
    with open(os.path.splitext(args.source)[0] + ".truth.json", encoding="utf-8") as f:
        truth = json.load(f)
    failures = []
    for fmt in args.formats.split(","):
        with tempfile.TemporaryDirectory() as out:
            try:
                path = convert(args.pgconvert, args.source, fmt, out)
                failures += check(fmt, path, out, truth)
            except Exception as error:  # a consumer that cannot read the file is a failure
                failures.append(f"{fmt}: {error}")
    for failure in failures:
        print(f"{args.source}: {failure}")
    return 1 if failures else 0
