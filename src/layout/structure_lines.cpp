/*
 * Finds where the line between two bands belongs and makes the area's rulings agree with it.
 * FindRowEdge looks for an existing edge, and RowPairMiddle gives a place when there is none.
 * StraightenLinesAt leaves one full line at a chosen position and discards its close neighbours
 * through DeleteAreaLine.
 */
#include "layout/structure_lines.h"

#include <algorithm>
#include <cmath>

namespace nsPDFData {

bool FindRowEdge(const std::vector<float>& edges, const RowPair& pair, float& edge) {
    // A band at 100, 30 high, and a strip at 140, 12 high, give a window from 120 to 144. The
    // edges must ascend, since the search stops at the first one past it.
    const float lo = pair.band.y + pair.band.h / 1.5f;
    const float hi = pair.strip.y + pair.strip.h / 3;
    for (float e : edges) {
        if (e <= lo) continue;
        if (e > hi) break;
        if (e < hi) {
            edge = e;
            return true;
        }
    }
    return false;
}

float RowPairMiddle(const RowPair& pair) {
    const float bandBottom = pair.band.y + pair.band.h;
    const float a = std::min(bandBottom, pair.strip.y), b = std::max(bandBottom, pair.strip.y);
    return a + (b - a) * 0.5f;
}

void StraightenLinesAt(CMarkedArea& area, bool horizontal, float position) {
    LineList& lines = horizontal ? area.horizontalLines : area.verticalLines;
    const RectF full =
        horizontal ? RectF{area.x, position, area.w, 1} : RectF{position, area.y, 1, area.h};
    bool first = true;
    for (auto it = lines.begin(); it != lines.end();) {
        PageGraphic* line = *it;
        const float at = horizontal ? line->ruling.y : line->ruling.x;
        if (std::fabs(at - position) > 4) {
            ++it;
        } else if (first) {
            SetWorkingBox(*line, full);
            first = false;
            ++it;
        } else {
            // The line leaves the list before it is deleted, so the list never holds a dangling
            // pointer.
            it = lines.erase(it);
            DeleteAreaLine(area, line);
        }
    }
}

void DeleteAreaLine(CMarkedArea& area, PageGraphic* line) {
    for (PageGraphic** frame : {&area.leftLine, &area.topLine, &area.rightLine, &area.bottomLine}) {
        if (*frame == line) *frame = nullptr;
    }
    delete line;
}

}  // namespace nsPDFData
