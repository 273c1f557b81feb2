/*
 * Fits page sizes in points to the slide limits, as a drawing factor and as a side in EMU.
 */
#include "writers/pptx/slide_size.h"

#include <algorithm>
#include <cmath>

#include "writers/pptx/pptx_lengths.h"

double PageScale(float width, float height) {
    double scale = 1.0;
    for (const float side : {width, height}) {
        // Sides that are NaN or infinite leave the factor alone; 8064 by 4032 points gives 0.5.
        if (std::isfinite(side) && side > kLargestSlideSide) {
            scale = std::min(scale, static_cast<double>(kLargestSlideSide) / side);
        }
    }
    return scale;
}

int32_t SlideSideEmu(double largestSide) {
    if (!(largestSide >= kSmallestSlideSide)) largestSide = kSmallestSlideSide;  // NaN too
    largestSide = std::min(largestSide, static_cast<double>(kLargestSlideSide));
    return PointsToEmu(largestSide);
}
