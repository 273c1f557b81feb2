#pragma once

// How the capture pass turns one painted path into captured shapes: the walk over the path's
// items, the rewriting of thin rectangles into lines, the ink and overlap tests and the dash
// classification. Free of any device so that each rule can be tried on its own.

#include <cstdint>
#include <vector>

#include "engine/capture/capture_records.h"

struct CaptureState;

// One item of a path in its own space, as the engine's walk reports it.
struct PathItem {
    enum Kind { kMove, kLine, kCurve, kClose } kind = kMove;
    nsPDFData::PointF p[3];  // move/line: p[0]; curve: control 1, control 2, end
};

// A 2-D affine matrix (a b c d e f), as the engine's.
struct CaptureMatrix {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// What a path capture needs besides the path.
struct PathCaptureContext {
    CaptureState* state = nullptr;  // captured rectangle list for the ink test
    CaptureMatrix ctm;
    float scale = 1.0f;  // device pixels to points: 72 / render dpi
    int depth = 0;       // draw-state depth: 0 at page level
};

// A colour channel (0..1) painted with `alpha` (0..1) over white, in 0..255 as the draw device
// makes its bytes: opaque white gives 254, opaque black 0.
float ColourOverWhite(float channel, float alpha);

// The shapes of a filled path. `first` carries the painted box, stamp, node and fill colour
// that every shape of the path starts from. The chain is in subpath order.
std::vector<CapturedShape> CaptureFilledPath(const CapturedShape& first,
                                             const std::vector<PathItem>& items,
                                             const PathCaptureContext& pc);

// The shapes of a stroked path: every segment gets the colour, width (points), dash style.
std::vector<CapturedShape> CaptureStrokedPath(const CapturedShape& first,
                                              const std::vector<PathItem>& items,
                                              const PathCaptureContext& pc, int32_t dashStyle,
                                              float width, float red, float green, float blue);

// 1 when the shape is curved or slanted; rewrites a thin rectangle into one line and orders
// a single segment's box.
int ClassifySubpath(CapturedShape& shape);

// Both boxes overlap by more than 70 % of the smaller in each direction.
bool ShapesOverlap(const CapturedShape& a, const CapturedShape& b);

// Visible: stroked, coloured, or a white fill over something already painted.
bool IsInkShape(const CaptureState& state, const CapturedShape& shape);

// Dash style (0 solid .. 4 dash-dot-dot) of a dash array under a matrix's a, b, c, d; the
// array's lengths are told apart as `pointsPerUnit` makes them on the page, so that dots of a
// page drawn in tenths of a point stay dots.
int32_t ClassifyStrokeDash(const std::vector<float>& dashes, float a, float b, float c, float d,
                           float pointsPerUnit);

// The shape's box from its segments' end points (control points are not used).
void BoundSegments(CapturedShape& shape);

// Maps a segment's four points from path space into page points.
void ToPagePoints(const CaptureMatrix& ctm, float scale, PathSegment& segment);

// Sets the segment's bounds from its end points and width, then appends it.
void AppendSegment(PathSegment segment, CapturedShape& shape);
