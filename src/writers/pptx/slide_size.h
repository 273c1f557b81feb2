#pragma once

// Slide sizes the format allows: 72 to 4032 points a side. A larger page is drawn scaled down
// to fit; a smaller one sits in the top-left corner of a slide of the smallest size.

#include <cstdint>

inline constexpr float kSmallestSlideSide = 72.0f;
inline constexpr float kLargestSlideSide = 4032.0f;

// The factor every length and font size of a page's slide is multiplied by: 1, or less for a
// page with a side over 4032 points.
double PageScale(float width, float height);

// A slide side in EMU from the largest scaled page side of the job.
int32_t SlideSideEmu(double largestSide);
