#pragma once

// The engine's own transforms of boxes and glyph origins, worked out here bit for bit as the
// engine works them out (the same sums and products in its order; the layer is built without
// fused multiply-add) where a call into the engine for each glyph would cost more than the
// sums themselves.

#include <mupdf/fitz.h>

#include <utility>

// fz_transform_rect of a finite box by a matrix without turn or slant (b and c zero): its
// corners, the edges swapped along a mirrored axis.
inline fz_rect TransformUpright(fz_rect box, const fz_matrix& m) {
    if (m.a < 0) std::swap(box.x0, box.x1);
    if (m.d < 0) std::swap(box.y0, box.y1);
    fz_rect r;
    r.x0 = box.x0 * m.a + box.y0 * m.c + m.e;
    r.y0 = box.x0 * m.b + box.y0 * m.d + m.f;
    r.x1 = box.x1 * m.a + box.y1 * m.c + m.e;
    r.y1 = box.x1 * m.b + box.y1 * m.d + m.f;
    return r;
}

// fz_transform_rect, taking the upright matrices here.
inline fz_rect TransformLikeEngine(const fz_rect& box, const fz_matrix& m) {
    if (m.b != 0 || m.c != 0 || fz_is_infinite_rect(box)) return fz_transform_rect(box, m);
    return TransformUpright(box, m);
}

// The matrix of a glyph at (x, y) of a text matrix whose own origin is zero, under `ctm`:
// fz_concat of the text matrix moved there with `ctm`, given `shared`, the concatenation of the
// unmoved text matrix (the four terms every glyph of it shares).
inline fz_matrix GlyphMatrix(const fz_matrix& shared, float x, float y, const fz_matrix& ctm) {
    fz_matrix m = shared;
    m.e = x * ctm.a + y * ctm.c + ctm.e;
    m.f = x * ctm.b + y * ctm.d + ctm.f;
    return m;
}
