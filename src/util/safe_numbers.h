#pragma once

// Guarded arithmetic for values that come from a PDF: conversions defined for every input and
// ratios that never divide by zero.

#include <cstdint>

#include "util/saturating_cast.h"

namespace nsPDFData {

// Truncation toward zero, saturated to the int range; NaN gives 0.
inline int32_t TruncateToInt(double v) {
    return TruncateToInt32(v);
}

// Truncated toward zero to whole twentieths (twips of a point).
inline float Truncate05(float value) {
    return static_cast<float>(TruncateToInt(20.0 * value)) / 20.0f;
}

// a / b > limit with the value IEEE division would give, without dividing by zero: a zero
// divisor counts as an infinite ratio for a positive a and as no ratio otherwise.
inline bool RatioAbove(float a, float b, double limit) {
    if (b == 0) return a > 0;
    return a / b > limit;
}

}  // namespace nsPDFData
