#pragma once

// Tables read from the arrangement of the text of an area: the "data structure" builder, which
// adds rules where the text shows boundaries and keeps wrapped cells together, and the
// "individual data" builder, which gives every separate piece of text a cell of its own.
//
// Both arrange the area text in three levels first: bands (top-level items, kind 5) hold
// columns (kind 4) left to right, columns hold lines (kind 1) top to bottom.

#include <vector>

#include "layout/ruling_lines.h"
#include "model/measure_text.h"
#include "model/page_model.h"

namespace nsPDFData {

// A row gap uses y and h (x 0, w 0); a column gap uses x and w (y and h 1; y -1 marks a gap
// absorbed by another).
using GapList = std::vector<RectF>;

// A band's box and the strip of the first line of the band below it.
struct RowPair {
    RectF band;
    RectF strip;
};
using RowPairList = std::vector<RowPair>;

// The builders; the text list is the area text, which they rearrange. Null when the area
// yields no grid.
CLogicTable* BuildTableFromStructure(ItemList& textList, CMarkedArea& area, CTextPage& page);
CLogicTable* BuildTableFromIndividualData(ItemList& textList, CMarkedArea& area, CTextPage& page);

// Merges top-level items that overlap vertically into bands.
void MergeOverlappingBands(ItemList& textList);
// Merges each band's columns that overlap horizontally and orders columns and lines.
void MergeBandColumns(ItemList& textList);
// Cuts bands at white space running across all their columns; with keepFlowingLines a line
// that continues the one above is never cut off from it.
void SplitBandsIntoRows(ItemList& textList, MeasureTextFn measure, bool keepFlowingLines);

// Pairwise intersections of two gap lists, kept when they overlap.
void IntersectGapsInY(GapList& gaps, const GapList& other);
void IntersectGapsInX(GapList& gaps, const GapList& other);
void SharedGapsInX(GapList& out, const GapList& first, const GapList& second);

// The white space of a band in x: left of its first column, between columns that do not
// touch, right of its last column, reaching 1000 points beyond the area.
GapList BandColumnGaps(const CTextLine& band, const RectF& area);
// The band's box and the strip of the first line of the band below it.
RowPair MakeRowPair(const CTextBase& band, const CTextLine& below);

// True when `lower` starts with the order key after the last one of `upper`.
bool LineFlowsOn(const CTextBase& upper, const CTextBase& lower);

// Marks every word of the line as taken into a table cell (order key -1).
void MarkLineWordsTaken(CTextLine& line);

}  // namespace nsPDFData
