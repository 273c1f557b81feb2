#pragma once

// Column layout: the white channels between a block's paragraphs (its column gaps), runs of
// bands that share one column layout, and the merging of neighbouring blocks whose columns agree.

#include <list>
#include <vector>

#include "layout/block_merging.h"
#include "layout/rect_ops.h"
#include "model/text_items.h"

namespace nsPDFData {

using ItemIter = std::list<CTextBase*>::iterator;

// Flowing output: each run of blocks with a common column layout becomes one block with one
// paragraph per column; a block alone in its run has its row of one-line paragraphs joined.
void BuildColumnSections(CTextPage& page, LabelLines labels = LabelLines::kApart);

// Positioned output: merges neighbouring blocks whose column gaps agree.
void MergeBlocksByColumns(CTextPage& page);

// Merges touching paragraphs, then rebuilds the block's `columnRects`: one gap before the first
// paragraph, one between each two, one after the last (only x and w are set).
void ColumnGaps(CTextLine& block, float pageWidth);

// Moves the source's lines into the target, joining lines that lie on one text line; lines whose
// words moved stay behind, empty, in the source. A table is never a place for words: it moves
// as an item of its own, and so does a line that would join one.
void MergeParagraphLines(CTextLine& source, CTextLine& target);

// Moves all lines of the paragraphs (taken left to right) into the target.
void MergeParagraphsInto(std::vector<CTextLine*> paragraphs, CTextLine& target);

// A block of two or more paragraphs of one line each (no table) becomes one paragraph: lines
// that share a band join into one line, a line on a band of its own stays a line of its own
// (with kInLine, a smaller label over or under a line joins it); other blocks are left unchanged.
void JoinSingleLineParagraphs(CTextLine& block, LabelLines labels = LabelLines::kApart);

// Replaces the section's blocks in the page by one block with one paragraph per column of the
// gap list. A paragraph that fits no column goes into the column it overlaps most.
void MakeColumnSection(CTextPage& page, const std::vector<ItemIter>& blocks,
                       const std::vector<RectF>& gaps);

// True when F's text continues the section's text in at least one column of H, and in every
// column where both have paragraphs.
bool ContinuesColumns(const std::vector<RectF>& gaps, const std::vector<CTextLine*>& section,
                      const CTextLine& candidate);

bool HasTableInMembers(const CTextLine& block);

// Smallest and largest order key of the paragraph's words; (65535, -1) without words.
KeyRange ParagraphKeyRange(const CTextLine& paragraph);

// The block's column gaps as rectangles (x and w meaningful).
std::vector<RectF> GapsOf(const CTextLine& block);

}  // namespace nsPDFData
