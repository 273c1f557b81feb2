#pragma once

namespace nsPDFData {

// A plain rectangle in page points (origin top-left, y downwards).
struct RectF {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
};

struct PointF {
    float x = 0;
    float y = 0;
};

}  // namespace nsPDFData
