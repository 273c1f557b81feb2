// Grid clean-up: stray lines go, lines ending in the open get the line they are missing.

#include <cmath>

#include "layout/table_grid.h"
#include "model/geometry.h"

namespace nsPDFData {

namespace {

struct Ends {
    bool first = false;   // left end of a horizontal line, top of a vertical one
    bool second = false;  // right end, bottom
};

// Which ends of `line` meet a line of `across`. Written for a horizontal line; a vertical one
// and its crossing lines are transposed.
Ends LineEnds(const PageGraphic& line, bool vertical, const LineList& across) {
    const auto boxOf = [vertical](const PageGraphic& l) {
        return vertical ? Transposed(LineBox(l)) : LineBox(l);
    };
    const RectF h = boxOf(line);
    Ends ends;
    for (const PageGraphic* other : across) {
        const RectF v = boxOf(*other);
        const bool spans = v.y - 5 < h.y && h.y < v.y + v.h + 5;
        if (spans && std::fabs(v.x - h.x) <= 5) {
            ends.first = true;
        } else if (spans && std::fabs(v.x - (h.x + h.w)) <= 5) {
            ends.second = true;
        }
        if (ends.first && ends.second) break;
    }
    return ends;
}

// The vertical that a horizontal line with a free end at x is missing: from the nearest
// line above reaching x (at the latest the line itself) down to the next one below.
PageGraphic* MissingVertical(const PageGraphic& h, float x, const LineList& horizontal) {
    const PageGraphic* upper = nullptr;
    const PageGraphic* lower = nullptr;
    for (const PageGraphic* m : horizontal) {
        const bool reaches = m->ruling.x - 5 < x && x < LineRight(*m) + 5;
        if ((m == &h && upper) || m->ruling.y >= h.ruling.y + 5) {
            if (reaches) {
                lower = m;
                break;
            }
        } else if (reaches) {
            if (!upper || m->ruling.y <= h.ruling.y - 5) {
                upper = m;
            } else {
                lower = m;
                break;
            }
        }
    }
    if (!upper || !lower) return nullptr;
    return NewUserLine(x, upper->ruling.y, 1, lower->ruling.y - upper->ruling.y);
}

// The horizontal that a vertical line with a free end at y is missing: between the
// nearest lines left and right of it that reach y (never the line itself).
PageGraphic* MissingHorizontal(const PageGraphic& v, float y, const LineList& vertical) {
    const PageGraphic* left = nullptr;
    const PageGraphic* right = nullptr;
    for (const PageGraphic* m : vertical) {
        if (m == &v) continue;
        const bool reaches = m->ruling.y - 5 < y && y < LineBottom(*m) + 5;
        if (m->ruling.x >= v.ruling.x + 5) {
            if (reaches) {
                right = m;
                break;
            }
        } else if (reaches) {
            if (!left || m->ruling.x <= v.ruling.x - 5) {
                left = m;
            } else {
                right = m;
                break;
            }
        }
    }
    if (!left || !right) return nullptr;
    return NewUserLine(left->ruling.x, y, right->ruling.x - left->ruling.x, 1);
}

// Drops the stray lines of one direction and adds the lines that free ends are missing.
// Written for horizontal lines; vertical ones are transposed.
void CleanLines(CMarkedArea& area, bool vertical) {
    auto& lines = vertical ? area.verticalLines : area.horizontalLines;
    auto& across = vertical ? area.horizontalLines : area.verticalLines;
    const PageGraphic* first = vertical ? area.leftLine : area.topLine;
    const PageGraphic* last = vertical ? area.rightLine : area.bottomLine;
    for (auto it = lines.begin(); it != lines.end() && *it != last;) {
        PageGraphic* line = *it;
        const RectF box = vertical ? Transposed(LineBox(*line)) : LineBox(*line);
        const Ends ends = LineEnds(*line, vertical, across);
        // The frame stays whatever it meets: the area keeps pointers to it.
        if ((ends.first && ends.second) || line == first) {
            ++it;
            continue;
        }
        if ((!ends.first && !ends.second) || box.w < 12) {
            it = lines.erase(it);
            delete line;
            continue;
        }
        const float freeEnd = ends.first ? box.x + box.w : box.x;
        PageGraphic* added = vertical ? MissingHorizontal(*line, freeEnd, lines)
                                      : MissingVertical(*line, freeEnd, lines);
        if (added) {
            across.push_back(added);
            vertical ? SortLinesByTop(across) : SortLinesByLeft(across);
        }
        ++it;
    }
}

}  // namespace

void CleanGridLines(CMarkedArea& area) {
    SortLinesByTop(area.horizontalLines);
    SortLinesByLeft(area.verticalLines);
    CleanLines(area, false);
    CleanLines(area, true);
    SortLinesByTop(area.horizontalLines);
    SortLinesByLeft(area.verticalLines);
}

}  // namespace nsPDFData
