#pragma once

// Guarded arithmetic for values that come from a PDF: conversions defined for every input and
// ratios that never divide by zero.

#include <cmath>
#include <cstdint>
#include <limits>

namespace nsPDFData {

// Truncation toward zero, saturated to the int range; NaN gives 0.
inline int32_t TruncateToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// a / b > limit with the value IEEE division would give, without dividing by zero: a zero
// divisor counts as an infinite ratio for a positive a and as no ratio otherwise.
inline bool RatioAbove(float a, float b, double limit) {
    if (b == 0) return a > 0;
    return a / b > limit;
}

}  // namespace nsPDFData
