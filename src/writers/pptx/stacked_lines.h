#pragma once

// A row of a slide whose words stand on lines stacked over one another: a built-up fraction's
// numerator over its denominator, beside the formula's line. One paragraph holds one baseline,
// and a word the page sets flat is never written as a script: each line is a paragraph of its
// own, set on its baseline.

#include <vector>

#include "model/text_items.h"

// The row's lines from the top down, each the words it sets on its baseline, left to right;
// empty where the row stands on one baseline, where no word of one line stands over a word of
// another at one x, or where its words stand on more lines than a formula has.
std::vector<std::vector<const nsPDFData::CTextWord*>> StackedLines(
    const std::vector<const nsPDFData::CTextWord*>& words);

// The lines a row's words stand on, as lines join it: a formula's line the page's order gives
// after the numerators over it (a denominator and the text after the fraction, the next
// fraction's denominator) has words on lines the row already holds.
class RowLines {
public:
    void Add(const nsPDFData::CTextLine& line);
    void Clear();
    // Whether the row holds lines stacked over one another and a word of `line` stands on one
    // of them.
    bool Continues(const nsPDFData::CTextLine& line) const;

private:
    bool Holds(const nsPDFData::CTextWord& word) const;

    std::vector<float> lines_;  // baselines more than a point apart
    bool full_ = false;         // more lines than a formula stacks
};
