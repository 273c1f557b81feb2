#pragma once

// Rectangle arithmetic shared by the engine and the layout passes. Boxes are (x, y, w, h) in
// page points; a box whose width is negative is empty.

#include <algorithm>

#include "model/rect.h"

namespace nsPDFData {

// The empty box: x 0, y 0, w -1, h 0.
inline RectF EmptyRect() {
    return RectF{0, 0, -1, 0};
}
inline bool IsEmptyRect(const RectF& r) {
    return r.w < 0;
}

// The box of anything with x, y, w and h fields.
template <typename T>
RectF RectOf(const T& item) {
    return RectF{item.x, item.y, item.w, item.h};
}
template <typename T>
void SetRect(T& item, const RectF& r) {
    item.x = r.x;
    item.y = r.y;
    item.w = r.w;
    item.h = r.h;
}

// The box with x and y swapped: a vertical line seen as a horizontal one, and back.
inline RectF Transposed(const RectF& r) {
    return RectF{r.y, r.x, r.h, r.w};
}

struct PageGraphic;

// Gives a line piece the box `r`, as its own box and as its ruling box.
void SetLineBox(PageGraphic& line, const RectF& r);

// Bounding box of both. Inline: words take the union of their letters' boxes one by one.
inline RectF RectUnion(const RectF& a, const RectF& b) {
    RectF r;
    r.x = std::min(a.x, b.x);
    r.y = std::min(a.y, b.y);
    r.w = std::max(a.x + a.w, b.x + b.w) - r.x;
    r.h = std::max(a.y + a.h, b.y + b.h) - r.y;
    return r;
}

// Not clamped: a negative width is the horizontal gap between the two, a negative height the
// vertical gap; touching boxes give 0.
RectF RectIntersection(const RectF& a, const RectF& b);

// The intersection with `margin` added to its width and its height.
RectF RectIntersectionGrown(const RectF& a, const RectF& b, float margin);

// Box a lies inside box b up to one point.
bool IsNearlyInside(const RectF& a, const RectF& b);

// The boxes share more than 6 x 6 points, or more than two thirds of a in both directions.
// Not symmetric: the two-thirds rule measures a.
bool RectsOverlapSignificantly(const RectF& a, const RectF& b);

}  // namespace nsPDFData
