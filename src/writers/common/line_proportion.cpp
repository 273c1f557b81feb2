#include "writers/common/line_proportion.h"

#include <algorithm>
#include <cmath>

namespace {

// A hundredfold single line is far beyond any page; a spacing that is no number is single.
constexpr double kMostPercent = 10000;

}  // namespace

int32_t ProportionTwips(float lineSpacing) {
    const double share = static_cast<double>(lineSpacing) / 12.0 * 100.0;
    const double percent =
        std::isfinite(share) ? std::clamp(std::round(share), 1.0, kMostPercent) : 100.0;
    return static_cast<int32_t>(std::ceil(percent * 2.4 - 1e-9));
}
