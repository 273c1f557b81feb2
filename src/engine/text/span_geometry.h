#pragma once

// Where a span's text runs on the page and how far a glyph's box reaches along that way: the
// text device, the accent joiner and the word collector measure lines alike.

#include "engine/text/text_device.h"

// The unit vector along which the span's text runs on the page (down the page in vertical
// writing); level left to right where the span has no usable transform.
fz_point LineDirection(const TextSpan& span);

// Where a box begins and ends along `along`.
struct Reach {
    float first = 0;
    float last = 0;
};

Reach ReachAlong(const fz_rect& box, fz_point along);

// Grows `into` by `box`; the first box (when `first`) sets it. Zero-width glyph boxes count.
void GrowBox(fz_rect& into, const fz_rect& box, bool first);
