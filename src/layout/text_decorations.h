#pragma once

// Thin stroked lines under or through words become underline and strike-through; filled frames
// behind words become their highlight. The graphics so used are marked as decorations; a
// fraction's bar (fraction_bars.h) is none and stays drawn.

#include <vector>

#include "model/text_items.h"

namespace nsPDFData {

using GroupList = std::vector<PageGraphicGroup*>;

// Sorts the page's graphics into line candidates (single thin stroked lines) and box candidates
// (filled rectangular frames; none with skipBoxes). The lists do not own the groups.
void CollectLineCandidates(CTextPage& page, GroupList& lineCandidates, GroupList& boxCandidates,
                           bool skipBoxes);

// Applies the candidates to the words of the page's blocks; with skipBoxes only the line pass.
void ApplyTextDecorations(CTextPage& page, const GroupList& lineCandidates,
                          GroupList& boxCandidates, bool skipBoxes);

// A rectangle drawn as four thin sides (a fifth closing piece is not examined).
bool IsFrameRectangle(const PageGraphicGroup& group);

// A horizontal piece whose left or right end sits on a stroked vertical line of the page.
bool TouchesVerticalRule(const std::vector<PageGraphicGroup*>& pageGroups,
                         const PageGraphic& piece);

void ApplyLineDecorations(const GroupList& lineCandidates, CTextPage& page);
void ApplyBoxHighlights(const GroupList& boxCandidates, CTextPage& page);

}  // namespace nsPDFData
