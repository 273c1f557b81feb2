/*
 * Projects boxes onto a span's unit direction, so reaches along lines turned any way compare in
 * page units.
 */
#include "engine/text/span_geometry.h"

#include <algorithm>
#include <cmath>

fz_point LineDirection(const TextSpan& span) {
    if (!span.hasTransform) return fz_make_point(1, 0);
    const fz_matrix& m = span.transform;
    const bool down = span.style && span.style->wmode != 0;
    // Vertical writing advances against the glyph's up vector (c, d).
    const fz_point d = down ? fz_make_point(-m.c, -m.d) : fz_make_point(m.a, m.b);
    const float length = std::hypot(d.x, d.y);
    // Written as a negation so that NaN also falls back to level.
    if (!(length > 0) || !std::isfinite(length)) return fz_make_point(1, 0);
    return fz_make_point(d.x / length, d.y / length);
}

Reach ReachAlong(const fz_rect& box, fz_point along) {
    // A negative component swaps the ends: x from 10 to 20 along (-1, 0) reaches from -20 to -10.
    const float xs[2] = {box.x0 * along.x, box.x1 * along.x};
    const float ys[2] = {box.y0 * along.y, box.y1 * along.y};
    return {std::min(xs[0], xs[1]) + std::min(ys[0], ys[1]),
            std::max(xs[0], xs[1]) + std::max(ys[0], ys[1])};
}

void GrowBox(fz_rect& into, const fz_rect& box, bool first) {
    if (first) {
        into = box;
        return;
    }
    into.x0 = std::min(into.x0, box.x0);
    into.y0 = std::min(into.y0, box.y0);
    into.x1 = std::max(into.x1, box.x1);
    into.y1 = std::max(into.y1, box.y1);
}
