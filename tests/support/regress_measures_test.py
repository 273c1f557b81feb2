"""The before/after comparison's measures still count: each fixture output (tests/data/regress,
made by make_regress_fixtures.py) gives the counts of expected.json for the measures that watch
split phrases, torn numbers, glued columns, interleaved stacks and raised or flat scripts, and
none of them where the output keeps the PDF's text whole. A document's expectations may name
further measures (the words and numbers against the PDF's text), watched for that document."""

import json
import os
import sys
import warnings

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data", "regress")
sys.path.insert(0, os.path.join(HERE, "..", "..", "bench", "regress"))
import measure  # noqa: E402

WATCHED = ("phrase_split", "torn_number", "columns_glued", "stacks_interleaved",
           "pdf_script_written_flat", "written_raised_not_in_pdf")


def main():
    warnings.simplefilter("ignore")
    with open(os.path.join(DATA, "expected.json")) as f:
        expected = json.load(f)
    failures = []
    for pdf, variants in expected.items():
        watched = WATCHED + tuple({k.split(".", 1)[1] for want in variants.values() for k in want})
        for variant, want in variants.items():
            folder = os.path.join(DATA, variant)
            folders = {job: os.path.join(folder, job) for job in os.listdir(folder)}
            found = measure.measure_build(os.path.join(DATA, pdf), folders)
            got = {k: sum(v.values()) for k, v in found.items()
                   if k.endswith(watched) and sum(v.values())}
            if got != want:
                failures.append(f"{variant}: expected {want}, got {got}")
            print(f"{variant}: {got or 'nothing found'}")
    for failure in failures:
        print("FAIL", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
