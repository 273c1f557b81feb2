/*
 * Tests a page's bounds in a fixed order (finite, at least a point a side, within the scaled
 * limit); the first test that fails settles the verdict and its warning, and only the last one
 * alters the box.
 */
#include "engine/capture/page_box.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Readers refuse larger user units; a hostile one must not lift the limit with it.
constexpr double kMaxUserUnit = 75000.0;

// %g keeps six significant digits, so 14400.04 reads as 14400.
std::string Size(double width, double height) {
    char text[96];
    std::snprintf(text, sizeof text, "%g x %g points", width, height);
    return text;
}

}  // namespace

PageBoxCheck CheckPageBox(fz_rect bounds, float userUnit) {
    PageBoxCheck check;
    check.box = bounds;
    const double width = static_cast<double>(bounds.x1) - bounds.x0;
    const double height = static_cast<double>(bounds.y1) - bounds.y0;
    // Must come first: a NaN side compares false with 1.0 and would pass the next test.
    if (!std::isfinite(width) || !std::isfinite(height) || !std::isfinite(bounds.x0) ||
        !std::isfinite(bounds.y0)) {
        check.verdict = PageBoxVerdict::kUnusable;
        check.warning = "its page box is not a finite rectangle; the page is left empty";
        return check;
    }
    // Corners in reverse order give a negative side and end here too.
    if (width < 1.0 || height < 1.0) {
        check.verdict = PageBoxVerdict::kUnusable;
        check.warning = "its page box (" + Size(width, height) +
                        ") is empty or under a point high or wide; the page is left empty";
        return check;
    }
    // The bounds are already scaled, so the limit scales alike: a unit of 2 allows 28800.
    const double unit = std::isfinite(userUnit) && userUnit > 0
                            ? std::min(static_cast<double>(userUnit), kMaxUserUnit)
                            : 1.0;
    const double limit = kMaxPageSide * unit;
    if (width <= limit && height <= limit) return check;
    check.verdict = PageBoxVerdict::kClamped;
    // Each side is cut on its own: 20000 x 500 at unit 1 becomes 14400 x 500.
    check.box.x1 = static_cast<float>(bounds.x0 + std::min(width, limit));
    check.box.y1 = static_cast<float>(bounds.y0 + std::min(height, limit));
    char side[32];
    std::snprintf(side, sizeof side, "%g", limit);
    check.warning = "its page box (" + Size(width, height) + ") is larger than a page may be (" +
                    side + " points a side); only its " +
                    Size(check.box.x1 - check.box.x0, check.box.y1 - check.box.y0) +
                    " at its bottom left are converted";
    return check;
}
