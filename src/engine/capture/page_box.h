#pragma once

// The one rule for page boxes that cannot be used as they stand: boxes that are not finite,
// are empty, are beyond the format's size limit or are so flat that a side is under a point.

#include <string>

#include <mupdf/fitz.h>

// The format's largest page side, in user units.
constexpr float kMaxPageSide = 14400.0f;

enum class PageBoxVerdict {
    kOrdinary,  // used as it is
    kClamped,   // too large: cut to the largest side (the caller keeps the bottom left)
    kUnusable,  // not finite, empty or flat: the page is left empty
};

struct PageBoxCheck {
    PageBoxVerdict verdict = PageBoxVerdict::kOrdinary;
    fz_rect box{};        // the box to use (the given one unless clamped)
    std::string warning;  // what was wrong, for the user; empty for an ordinary box
};

// Checks a page's bounds (points, with its user unit already applied) against the rule.
// A user unit that is not a positive number counts as 1.
PageBoxCheck CheckPageBox(fz_rect bounds, float userUnit);
