#pragma once

// Ruling lines that became table borders leave the page's drawings.

#include "layout/ruling_lines.h"
#include "model/page_model.h"

namespace nsPDFData {

// Marks a page line lying within the table as used, or records the stretch it covers.
void MarkLineUsedByTable(PageGraphic& line, const CMarkedArea& area);
// Adds a covered stretch, keeping the list sorted and joining stretches within 4 points.
void AddCutInterval(PageGraphic& line, float start, float end);
// Deletes used groups and pieces and cuts the covered stretches out of the others; the
// pieces left over before a covered stretch go into new groups at the end.
void RemoveConsumedGraphics(GroupList& pageGroups);
// Applies the piece's first covered stretch, the part before it going into a new group of the
// group's colour; false when the stretch covers the whole piece, which the caller then deletes.
bool CutPieceAtStretch(PageGraphic& piece, const PageGraphicGroup& group, GroupList& newGroups);
void RecomputeGroupBox(PageGraphicGroup& group);

}  // namespace nsPDFData
