#!/usr/bin/env python3
"""Checks what pgdump makes of the flowing-layout fixture against its truth file.

usage: compare_flow.py PGDUMP --format docx|epub

pgdump converts every page of flow_paragraphs.pdf as a job of the format would. The layout
groups of the pages, read in order (blocks top to bottom, paragraphs left to right), must give
the source's paragraphs one by one: each group holds the words of exactly one source paragraph,
each source paragraph is one group, and only a paragraph that runs on past a page break is two
groups, the last of one page and the first of the next. So the number of paragraphs equals the
source's, the columns read left first, and every table-of-contents line (a dot leader) is a
paragraph of its own. Word output also has to show the source's spacing: 1.5 times line
spacing (within 0.1), a first-line indent of 1 cm (28.35 points within 1) and 6 points before
the spaced paragraph (spacers and spacing before together, within 1.5).
Exits 0 when everything matches.
"""

import json
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
NAME = "flow_paragraphs"


def is_leader(word):
    return len(word) >= 4 and set(word) <= {".", "\u00b7", "-", "_"}


def group_words(group):
    words = []
    for line in group.get("members", []):
        for word in line.get("children", []):
            if not is_leader(word["text"]):
                words.append(word["text"])
    return words


def is_spacer(item):
    return item.get("kind") == "group" and item.get("spacer") and not item.get("members")


def page_groups(page):
    """(group, space above it) in reading order; the space counts spacers and spacing before."""
    found = []
    above = 0.0
    for block in page["items"]:
        if is_spacer(block):
            above += block["lineSpacing"]["value"]
            continue
        for para in block.get("members", []):
            for item in para.get("members", []):
                if is_spacer(item):
                    above += item["lineSpacing"]["value"]
                    continue
                if item.get("kind") != "group":
                    continue
                found.append((item, above + item.get("spaceBefore", 0.0)))
                above = 0.0
    return found


def check_spacing(source, group, above, problems):
    if "lineSpacingFactor" in source:
        spacing = group.get("lineSpacing") or {}
        factor = spacing.get("value", 0) / 12 if spacing.get("rule") == 3 else None
        if factor is None or abs(factor - source["lineSpacingFactor"]) > 0.1:
            problems.append(f"{source['id']}: line spacing {spacing}, want factor "
                            f"{source['lineSpacingFactor']}")
    if "firstLineIndent" in source:
        indent = group.get("firstLineIndent", 0)
        if abs(indent - source["firstLineIndent"]) > 1:
            problems.append(f"{source['id']}: first-line indent {indent}")
    if "spaceBefore" in source and abs(above - source["spaceBefore"]) > 1.5:
        problems.append(f"{source['id']}: {above} points above, want {source['spaceBefore']}")


def compare(dump, truth, word_output):
    problems = []
    paragraphs = truth["paragraphs"]
    index, offset, count = 0, 0, 0
    for page in dump["pages"]:
        groups = page_groups(page)
        for k, (group, above) in enumerate(groups):
            words = group_words(group)
            if index >= len(paragraphs):
                problems.append(f"page {page['page']}: a group beyond the source: {words[:6]}")
                continue
            source = paragraphs[index]
            want = source["words"][offset:offset + len(words)]
            if words != want:
                problems.append(f"page {page['page']}: group {words[:6]}... is not the next part "
                                f"of {source['id']} ({want[:6]}...)")
                return problems
            if offset == 0:
                count += 1
                if word_output:
                    check_spacing(source, group, above, problems)
            offset += len(words)
            if offset == len(source["words"]):
                index, offset = index + 1, 0
            elif k != len(groups) - 1:
                problems.append(f"{source['id']} is cut into two groups on page {page['page']}")
                return problems
            elif not source.get("continues"):
                problems.append(f"{source['id']} breaks at the end of page {page['page']}")
    if index != len(paragraphs):
        problems.append(f"{len(paragraphs) - index} source paragraphs not found")
    if count != len(paragraphs):
        problems.append(f"{count} paragraphs, the source has {len(paragraphs)}")
    return problems


def main():
    if len(sys.argv) != 4 or sys.argv[2] != "--format" or sys.argv[3] not in ("docx", "epub"):
        sys.exit(__doc__)
    pgdump, fmt = sys.argv[1], sys.argv[3]
    with open(os.path.join(HERE, NAME + ".truth.json"), encoding="utf-8") as f:
        truth = json.load(f)
    run = subprocess.run([pgdump, os.path.join(HERE, NAME + ".pdf"), "--format", fmt],
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=False)
    if run.returncode != 0:
        sys.exit(f"pgdump failed with status {run.returncode}")
    problems = compare(json.loads(run.stdout), truth, fmt == "docx")
    for problem in problems:
        print(problem)
    print(f"{NAME} ({fmt}): {'ok' if not problems else 'MISMATCH'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
