#pragma once

// What the capture pass of the draw device records while a page's display list is replayed
// into it: every painted path as captured shapes with their segments, and the area of every
// image, shading and pattern tile. Coordinates are page points.

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/capture/capture_state.h"
#include "model/rect.h"

struct SegmentBounds {
    float x0 = 0;
    float y0 = 0;
    float x1 = 0;
    float y1 = 0;
};

enum CapturedDash : int32_t {
    kCaptureSolid = 0,
    kCaptureDashed = 1,
    kCaptureDotted = 2,
    kCaptureDashDot = 3,
    kCaptureDashDotDot = 4
};

// One line or Bezier piece of a captured shape.
struct PathSegment {
    SegmentBounds bounds;  // min of p0/p1; max of p0/p1 plus the width
    nsPDFData::PointF p0;  // start
    nsPDFData::PointF p1;  // end
    nsPDFData::PointF p2;  // first control point (p0 for a straight piece)
    nsPDFData::PointF p3;  // second control point (p0 for a straight piece)
    float red = 0;         // stroke colour over white, 0..255
    float green = 0;
    float blue = 0;
    float width = 1.0f;
    bool curve = false;
    bool stroked = false;
    int32_t dashStyle = kCaptureSolid;
};

// One subpath of a filled or stroked path.
struct CapturedShape {
    std::vector<PathSegment> segments;
    bool clipped = false;  // treat as a picture of its painted box
    float red = 0;         // fill colour over white, 0..255
    float green = 0;
    float blue = 0;
    bool closed = false;
    bool filled = false;
    bool translucent = false;  // filled with partial opacity: what lies under it shows through
    CapturedRect box;          // bounds of the segments
    CapturedRect paintedBox;   // what the whole path painted
    int32_t stamp = -2;
    int32_t node = 0;
    bool ink = true;
};

// The area of one image, image mask, shading or pattern tile.
struct ImageRegion {
    CapturedRect box;  // x1 and y1 carry one point more before truncation
    float pixelWidth = 0;
    float pixelHeight = 0;
    int32_t stamp = 0;
    int32_t node = 0;
    int32_t inGroup = 0;
};

// Everything one capture pass recorded, in draw order.
struct CaptureRecords {
    std::vector<CapturedShape> shapes;
    std::vector<ImageRegion> regions;
    // Index of the first shape of each stamp, for the stroke that follows a fill.
    std::unordered_map<int32_t, std::size_t> firstShapeOfStamp;

    void AppendShapes(std::vector<CapturedShape>&& chain);
    CapturedShape* FirstShapeWithStamp(int32_t stamp);
};
