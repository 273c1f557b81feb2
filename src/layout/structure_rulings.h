#pragma once

// The rules of the "data structure" builder: full-width lines between rows and, row group by
// row group, vertical segments at the column boundaries, left out where text runs across.

#include <vector>

#include "layout/structure_tables.h"

namespace nsPDFData {

// Edits the area's lines from the white space of the banded text list (re-sorted by y).
void BuildStructureRulings(ItemList& textList, CMarkedArea& area);

// The band's columns lying between the right end of leftGap and the start of rightGap.
std::vector<const CTextLine*> CollectColumnsBetweenGaps(const RectF& leftGap, const RectF& rightGap,
                                                        const CTextLine& band);
// True when the text of `lower` starts right after the last word of `upper`.
bool TextFlowsOn(const std::vector<const CTextLine*>& upper,
                 const std::vector<const CTextLine*>& lower);
// True when some line of the column stands below the one before and continues it.
bool ColumnHasWrappedLines(const CTextLine& column);

}  // namespace nsPDFData
