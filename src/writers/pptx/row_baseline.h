#pragma once

// Where a presentation reader sets the baseline of a line of exact height, and the height that
// puts it where the page has it. LibreOffice gives an exact line's surplus or shortfall to the
// part above the baseline: the baseline stands the line's depth above its bottom, the depth of
// the run that reaches lowest, a raised or lowered run counted at the size it is written in.

#include <vector>

#include "model/text_items.h"
#include "writers/pptx/slide_context.h"

// A row's one baseline in the reader and how far each word stands above it (below: negative).
struct RowBaseline {
    float baseline;            // page y; NaN where the page gives none
    std::vector<float> raise;  // one a word, in the words' order
    bool lifted = false;       // a flat word lower than the baseline is set on it
};

// The page's baseline of the words (a script's less its raise), when they agree on it within a
// point. Where some stand at other heights (a cell beside a cell of another pitch, a logo's
// lowered letter), the baseline most of the row's letters stand on: a word the page sets flat
// stands on it, never written as a script, while it moves no more than 0.6 of its size; a
// script is raised or lowered to its own height the way the page has it, while it moves no more
// than one and a half times its size. NaN otherwise, with each word's own raise.
RowBaseline RowPageBaseline(const std::vector<const nsPDFData::CTextWord*>& words);

// The baseline of the row's main line: the one most of its letters stand on, within a point
// (the lowest of them), the lowest where two hold as many; NaN where no word has a baseline.
float RowMainBaseline(const std::vector<const nsPDFData::CTextWord*>& words);

// Whether RowPageBaseline sets the word on `line`: within a point of it, flat within 0.6 of
// its size, or a script whose shift to its own height keeps its direction and stays within one
// and a half times its size.
bool StandsOnLine(const nsPDFData::CTextWord& word, float line);

// How far below the baseline the reader sets the words' lowest run, each raised by `raise`
// (one a word); NaN where a word cannot be measured.
float RowReaderDepth(const SlideContext& slide,
                     const std::vector<const nsPDFData::CTextWord*>& words,
                     const std::vector<float>& raise);

// Where a row of `words`, its box from `top` to `bottom`, is set in a paragraph starting at
// `paragraphTop`: its exact spacing and each word's raise above its baseline.
struct RowPlace {
    float spacing;             // NaN: the page or the reader gives no baseline
    std::vector<float> raise;  // one a word, in the words' order
};
RowPlace PlaceRowOnBaseline(const SlideContext& slide,
                            const std::vector<const nsPDFData::CTextWord*>& words,
                            float paragraphTop, float top, float bottom);

// As PlaceRowOnBaseline, for a line stacked with others on one row, whose box overlaps theirs:
// the reader's baseline stands exactly where the page has it, the row's bottom not counted, but
// the line is spaced by 0.35 of its height at least.
RowPlace PlaceLineOnBaseline(const SlideContext& slide,
                             const std::vector<const nsPDFData::CTextWord*>& words,
                             float paragraphTop, float top, float bottom);
