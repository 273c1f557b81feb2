/*
 * Intersects boxes and judges from the unclamped result whether one lies within or well over
 * another. Both tests demand a positive width and height first, since a negative extent is a gap.
 */
#include "model/geometry.h"

#include <algorithm>

#include "model/page_records.h"

namespace nsPDFData {

void SetLineBox(PageGraphic& line, const RectF& r) {
    SetRect(line, r);
    SetRect(line.ruling, r);
}

RectF RectIntersection(const RectF& a, const RectF& b) {
    RectF r;
    r.x = std::max(a.x, b.x);
    r.y = std::max(a.y, b.y);
    r.w = std::min(a.x + a.w, b.x + b.w) - r.x;
    r.h = std::min(a.y + a.h, b.y + b.h) - r.y;
    return r;
}

RectF RectIntersectionGrown(const RectF& a, const RectF& b, float margin) {
    RectF r = RectIntersection(a, b);
    // Boxes 2 points apart give a width of -2; a margin of 3 makes it 1, so they read as
    // overlapping.
    r.w += margin;
    r.h += margin;
    return r;
}

bool IsNearlyInside(const RectF& a, const RectF& b) {
    const RectF i = RectIntersection(a, b);
    const float minW = a.w - 1.0f;
    const float minH = a.h - 1.0f;
    return i.w > 0 && i.h > 0 && i.w > minW && i.h > minH;
}

bool RectsOverlapSignificantly(const RectF& a, const RectF& b) {
    const RectF i = RectIntersection(a, b);
    if (!(i.w > 0 && i.h > 0)) return false;
    // For a 100 x 30 box, a shared 10 x 7 passes here although two thirds of its width would be
    // 66.7.
    if (i.w > 6 && i.h > 6) return true;
    const float twoThirdsW = a.w * 2.0f / 3.0f;
    const float twoThirdsH = a.h * 2.0f / 3.0f;
    return i.w > twoThirdsW && i.h > twoThirdsH;
}

}  // namespace nsPDFData
