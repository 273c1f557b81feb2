#pragma once

// One size limit for every page image the program renders (capture pass, picture and page
// exports, JPEG pages, the OCR image, the preview and detection builds): a page whose render at
// the asked resolution would pass it is rendered at the highest resolution that fits, so a
// hostile page box can never ask for gigabytes.

#include <cstdint>

#include <mupdf/fitz.h>

// 2^24 pixels: an A3 page at 288 dpi (3368 x 4764) fits; a pixmap of it takes 64 MiB.
constexpr int64_t kPagePixelBudget = int64_t(1) << 24;

// The most pixels a render of `bounds` (points) at `dpi` can take, counting the rounding of
// the pixmap's edges. Infinite for a box that is not finite.
double RenderPixelBound(fz_rect bounds, double dpi);

// `dpi` itself when the render of `bounds` at it fits the budget, else the highest resolution
// that does. The turn of a render changes nothing: the count is the same either way round.
float FitDpiToBudget(fz_rect bounds, float dpi);

// True when a pixmap of `area` stays within the budget.
bool AreaFitsPixelBudget(fz_irect area);
