#include "engine/capture/pixel_budget.h"

#include <cmath>
#include <limits>

double RenderPixelBound(fz_rect bounds, double dpi) {
    const double scale = dpi / 72.0;
    const double width = (static_cast<double>(bounds.x1) - bounds.x0) * scale;
    const double height = (static_cast<double>(bounds.y1) - bounds.y0) * scale;
    if (!std::isfinite(width) || !std::isfinite(height))
        return std::numeric_limits<double>::infinity();
    // Rounding outwards adds at most one pixel on each side.
    return (std::fabs(width) + 2.0) * (std::fabs(height) + 2.0);
}

float FitDpiToBudget(fz_rect bounds, float dpi) {
    const double budget = static_cast<double>(kPagePixelBudget);
    if (!(dpi > 0) || RenderPixelBound(bounds, dpi) <= budget) return dpi;
    if (!std::isfinite(RenderPixelBound(bounds, 1.0))) return dpi;  // refused by the render
    // The count grows with the resolution: the highest that fits lies in (low, high).
    double low = 0, high = dpi;
    for (int i = 0; i < 200 && high - low > high * 1e-6; ++i) {
        const double middle = (low + high) / 2;
        (RenderPixelBound(bounds, static_cast<float>(middle)) <= budget ? low : high) = middle;
    }
    // Nothing fits: the render refuses the page rather than draw it at no size.
    return low > 0 ? static_cast<float>(low) : dpi;
}

bool AreaFitsPixelBudget(fz_irect area) {
    const int64_t width = int64_t(area.x1) - area.x0;
    const int64_t height = int64_t(area.y1) - area.y0;
    return width >= 0 && height >= 0 && width * height <= kPagePixelBudget;
}
