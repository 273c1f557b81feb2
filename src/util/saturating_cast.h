#pragma once

// Float to integer conversion that stays defined for every input (a plain cast is undefined
// for NaN and out-of-range values).

#include <cmath>
#include <cstdint>
#include <limits>

// Truncation toward zero: NaN gives 0, values past the int32 range give its ends.
inline int32_t TruncateToInt32(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}
