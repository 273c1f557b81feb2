#pragma once

// Flowing Word and RTF pages: spacer paragraphs for vertical gaps, one layout group per output
// paragraph with its spacing before, indents and line spacing, and every line fitted to its
// width; the same inside table cells and text boxes.

#include <list>

#include "layout/flow_line_fitting.h"
#include "model/measure_text.h"
#include "model/text_items.h"

namespace nsPDFData {

using ItemList = std::list<CTextBase*>;

// The whole pass over a page that the flowing pipeline laid out.
void AnalyzeFlowLayout(CTextPage& page);

// Inserts spacers of 10 points while at least 20 remain, then one of the rest in 0.05 steps,
// before `position`; returns the part of the gap left uncovered (below 0.05).
float InsertSpacers(ItemList& list, ItemList::iterator position, float gap,
                    const CTextBase& before);

// Where a measured group ends and how far right its lines reach.
struct GroupExtent {
    float bottom = 0;
    float rightmost = 0;
    // How far a group of exact lines opening a column of a section wanted to move up and found
    // no room above it for (the section opens higher for it).
    float unraised = 0;
};

// The frame a group is measured in: left and right boundary, the bottom of what precedes it,
// the top of what follows, the page height (0 or less: no clamping) and the column flags.
struct FlowFrame {
    float left = 0;
    float previousBottom = 0;
    float right = 0;
    float nextTop = 0;
    float pageHeight = 0;
    bool severalColumns = false;
    // The spacer between blocks right above the first group of a block of one column, which
    // may give up room to that group; null elsewhere.
    CTextLine* spacerAbove = nullptr;
};

// Sets the group's spacing before, indents and line spacing; spacers for a large gap go before
// it into the paragraph's list at `position` (the group's own entry).
GroupExtent MeasureFlowGroup(CTextLine& group, CTextLine& paragraph, ItemList::iterator position,
                             const FlowFrame& frame, FittedFonts& fonts, MeasureTextFn measure);

// FitLineWords on every line of the group, the last one without a trailing blank.
void FitGroupLines(CTextLine& group, float leftBoundary, const FittedFonts& fonts,
                   MeasureTextFn measure);

// Groups, measures and fits the content of every cell; returns the table's bottom.
float LayoutTableInFlow(CLogicTable& table, FittedFonts& fonts, MeasureTextFn measure);

// Wraps the entry's item in a layout group inside a new paragraph and fits it.
void LayoutTextBox(PageTextBox& entry, FittedFonts& fonts, MeasureTextFn measure);

}  // namespace nsPDFData
