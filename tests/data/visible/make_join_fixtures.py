#!/usr/bin/env python3
"""Makes the fixtures of words joined across lines and kerned capitals, with mutool create:

- broken_words.pdf: a paragraph of lines that end in words broken at a hyphen: "infor-" /
  "mation" and "prece-" / "dence", which the document also holds whole (the second only on its
  next page), "sub-" / "identifier", which it never holds whole, and breaks after a digit
  ("32-" / "bit", "chacha20-" / "poly1305"). broken_words.truth.json lists the words plain text
  must show and the pieces it must not.
- kerned_list.pdf: a contents list as a browser engine prints a guide's sidebar: headings, each
  followed by indented entries led by a dash, whose capital T the font's kerning pulls back
  under the next letter ("Top of chapter", "ETS Tables"), with a pen jump wider than the
  engine's blank between the two. An entry longer than the line before it starts a paragraph
  of its own, so its line is weighed twice.

Run from anywhere with /usr/bin/python3; writes the files next to itself. mutool and
python3-fitz must be installed.
"""

import json
import os

from mutool_pages import HERE, justified, make_pdf


BROKEN_PAGE_1 = [
    "This manual describes each option of the search tool in turn, and it gives the infor-",
    "mation that a reader needs to choose among them. The order of the tests sets their prece-",
    "dence, and every one of the tests can be negated by an exclamation mark. Each sub-",
    "identifier names one entry within its group of entries. A build of the tool for 32-",
    "bit systems reads large files as well, and the transfer of the data uses chacha20-",
    "poly1305 to seal every block it sends. More information follows in the next part",
    "of this manual, which lists the tests one by one with their options.",
]
BROKEN_PAGE_2 = [
    "Precedence of the operators is fixed: a test binds more tightly than an action, and",
    "parentheses change the order where the default does not suit the search.",
]
BROKEN_TRUTH = {
    "whole": ["information", "precedence", "sub-identifier", "32-bit", "chacha20-poly1305"],
    "absent": ["infor-mation", "prece-dence", "infor-", "prece-", "sub-", "32-", "chacha20-",
               "subidentifier", "32bit"],
}


def kerned_list():
    lines = []
    y = 780.0
    groups = [("Introduction", ["Scope", "Prerequisites"]),
              ("Communication in Erlang",
               ["Passing of Signals", "Synchronous Communication", "Implementation"]),
              ("How to Interpret the Erlang Crash Dumps",
               ["General Information", "Timers", "ETS|ables", "Internal Table Information"]),
              ("Match Specifications in Erlang", ["Grammar", "Function Descriptions"])]

    def add(x, shown):
        nonlocal y
        lines.append(f"BT /F1 12 Tf {x} {y:.1f} Td {shown} ET")
        y -= 14.4

    for heading, entries in groups:
        add(97.5, f"({heading}) Tj")
        # \226 is the en dash; 170 thousandths of an em pull "op" back under the "T".
        add(116.6, "[(\\226 T) 170 (op of chapter)] TJ")
        for entry in entries:
            if "|" in entry:
                before, after = entry.split("|")
                add(116.6, f"[(\\226 {before} T) 170 ({after})] TJ")
            else:
                add(116.6, f"(\\226 {entry}) Tj")
    return lines


def main():
    make_pdf("broken_words.pdf", [justified(BROKEN_PAGE_1, 440), justified(BROKEN_PAGE_2, 440)])
    with open(os.path.join(HERE, "broken_words.truth.json"), "w", encoding="utf-8") as out:
        json.dump(BROKEN_TRUTH, out, indent=1)
        out.write("\n")
    make_pdf("kerned_list.pdf", [kerned_list()])


if __name__ == "__main__":
    main()
