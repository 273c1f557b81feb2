#pragma once

// Reflowed paragraphs: the lines of every paragraph regrouped into layout groups, each a run of
// lines that continue one another (one reflowed paragraph) or a single line.

#include "model/text_items.h"

namespace nsPDFData {

void BuildReflowBlocks(CTextPage& page);

// A run of seven or more leader characters (".", "-", "_", middle dot) across the line's words;
// a run of dots counts from its first dot, any other leader from its second character.
bool HasLeaderRun(const CTextLine& line);

// L0, L1 and L2 read as one paragraph. Sets pairFlag, and clears it when the second gap is much
// smaller than the first (the lines that follow are then not joined as a pair either).
bool JoinsThreeLines(const CTextLine* l1, const CTextLine& l0, const CTextLine* l2, bool& pairFlag);

// L0 and L1 read as one paragraph and L0 runs to within 60 of the right boundary.
bool JoinsTwoLines(const CTextLine& l0, const CTextLine& l1, float rightBoundary);

// `next` continues the paragraph that prev and cur belong to.
bool ContinuesReflowParagraph(const CTextLine& cur, const CTextLine& prev, const CTextLine& next);

}  // namespace nsPDFData
