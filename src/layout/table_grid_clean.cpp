// Grid clean-up: stray lines go, lines ending in the open get the line they are missing.

#include <cmath>

#include "layout/table_grid.h"

namespace nsPDFData {

namespace {

struct Ends {
    bool first = false;   // left end of a horizontal line, top of a vertical one
    bool second = false;  // right end, bottom
};

Ends HorizontalEnds(const PageGraphic& h, const LineList& vertical) {
    Ends ends;
    for (const PageGraphic* v : vertical) {
        const bool spans = v->ruling.y - 5 < h.ruling.y && h.ruling.y < LineBottom(*v) + 5;
        if (spans && std::fabs(v->ruling.x - h.ruling.x) <= 5) {
            ends.first = true;
        } else if (spans && std::fabs(v->ruling.x - LineRight(h)) <= 5) {
            ends.second = true;
        }
        if (ends.first && ends.second) break;
    }
    return ends;
}

Ends VerticalEnds(const PageGraphic& v, const LineList& horizontal) {
    Ends ends;
    for (const PageGraphic* h : horizontal) {
        const bool spans = h->ruling.x - 5 < v.ruling.x && v.ruling.x < LineRight(*h) + 5;
        if (spans && std::fabs(h->ruling.y - v.ruling.y) <= 5) {
            ends.first = true;
        } else if (spans && std::fabs(h->ruling.y - LineBottom(v)) <= 5) {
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

void CleanHorizontalLines(CMarkedArea& area) {
    auto& lines = area.horizontalLines;
    for (auto it = lines.begin(); it != lines.end() && *it != area.bottomLine;) {
        PageGraphic* h = *it;
        const Ends ends = HorizontalEnds(*h, area.verticalLines);
        // The frame stays whatever it meets: the area keeps pointers to it.
        if ((ends.first && ends.second) || h == area.topLine) {
            ++it;
            continue;
        }
        if ((!ends.first && !ends.second) || h->ruling.w < 12) {
            it = lines.erase(it);
            delete h;
            continue;
        }
        const float freeEnd = ends.first ? LineRight(*h) : h->ruling.x;
        if (PageGraphic* added = MissingVertical(*h, freeEnd, lines)) {
            area.verticalLines.push_back(added);
            SortLinesByLeft(area.verticalLines);
        }
        ++it;
    }
}

void CleanVerticalLines(CMarkedArea& area) {
    auto& lines = area.verticalLines;
    for (auto it = lines.begin(); it != lines.end() && *it != area.rightLine;) {
        PageGraphic* v = *it;
        const Ends ends = VerticalEnds(*v, area.horizontalLines);
        if ((ends.first && ends.second) || v == area.leftLine) {
            ++it;
            continue;
        }
        if ((!ends.first && !ends.second) || v->ruling.h < 12) {
            it = lines.erase(it);
            delete v;
            continue;
        }
        const float freeEnd = ends.first ? LineBottom(*v) : v->ruling.y;
        if (PageGraphic* added = MissingHorizontal(*v, freeEnd, lines)) {
            area.horizontalLines.push_back(added);
            SortLinesByTop(area.horizontalLines);
        }
        ++it;
    }
}

}  // namespace

void CleanGridLines(CMarkedArea& area) {
    SortLinesByTop(area.horizontalLines);
    SortLinesByLeft(area.verticalLines);
    CleanHorizontalLines(area);
    CleanVerticalLines(area);
    SortLinesByTop(area.horizontalLines);
    SortLinesByLeft(area.verticalLines);
}

}  // namespace nsPDFData
