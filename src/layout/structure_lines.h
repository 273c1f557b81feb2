#pragma once

// Edits of an area's ruling lines shared by the text-structure builders.

#include <vector>

#include "layout/structure_tables.h"

namespace nsPDFData {

// The first edge strictly inside the window between the band and the strip below it: below
// two thirds of the band, above the first third of the strip. False when there is none.
bool FindRowEdge(const std::vector<float>& edges, const RowPair& pair, float& edge);
// The middle of the space between the band and the strip (or of their overlap).
float RowPairMiddle(const RowPair& pair);

// The first of the area's horizontal (vertical) lines within 4 points of `position` becomes a
// line across the whole area there; the others within 4 points are deleted. The list must be
// sorted along its direction.
void StraightenLinesAt(CMarkedArea& area, bool horizontal, float position);

// Deletes a line that has left the area's lists, clearing any frame reference to it.
void DeleteAreaLine(CMarkedArea& area, PageGraphic* line);

inline void SetWorkingBox(PageGraphic& line, const RectF& box) {
    line.ruling.x = box.x;
    line.ruling.y = box.y;
    line.ruling.w = box.w;
    line.ruling.h = box.h;
}

}  // namespace nsPDFData
