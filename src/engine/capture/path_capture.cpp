/*
 * Turns the move, line, curve and close items of a filled or stroked path into a chain of shapes,
 * one per subpath that is kept, and sorts dash patterns into a few line styles. PathWalk follows
 * the pen in path space and stores segments in page points; its two subclasses finish a subpath at
 * the next move-to or at the path's end, and the filled one may stop the walk there. Strokes and
 * unclipped dark fills add their boxes to the rectangles in the shared capture state, and
 * near-white fills are tested against those, so paths must be captured in paint order.
 */
#include "engine/capture/path_capture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/capture/capture_state.h"
#include "util/safe_numbers.h"

using nsPDFData::PointF;

using nsPDFData::TruncateToInt;

namespace {

// The threshold leaves room for rounding: opaque white comes out of ColourOverWhite as 254, not
// 255, and must still pass for white.
bool AnyBelowWhite(const CapturedShape& s) {
    return s.red < 253 || s.green < 253 || s.blue < 253;
}

// The outline reaches more than 6 points beyond what the path painted (cut by a clip).
bool ReachesBeyondPainted(const CapturedShape& s) {
    const CapturedRect& b = s.box;
    const CapturedRect& p = s.paintedBox;
    return b.x0 < p.x0 - 6 || b.y0 < p.y0 - 6 || b.x1 > p.x1 + 6 || b.y1 > p.y1 + 6;
}

bool SamePoint(PointF a, PointF b) {
    return a.x == b.x && a.y == b.y;
}

PathSegment StraightSegment(PointF from, PointF to) {
    PathSegment seg;
    seg.p0 = from;
    seg.p1 = to;
    seg.p2 = from;
    seg.p3 = from;
    return seg;
}

// The walk over one path's items; subclasses say how a segment is dressed and how a subpath
// is finished.
class PathWalk {
public:
    // The context is kept by reference, so it must outlive the walk. The chain is never empty
    // during a walk: `first` takes the first subpath, and a path without items returns it as it
    // came.
    PathWalk(const CapturedShape& first, const PathCaptureContext& pc) : pc_(pc) {
        chain_.push_back(first);
    }
    virtual ~PathWalk() = default;

    // Good for one run, since the chain is moved out. When Step returns false the remaining items
    // are dropped and AtEnd is skipped, so whatever ended the walk must have left the chain in its
    // final form.
    std::vector<CapturedShape> Run(const std::vector<PathItem>& items) {
        for (const PathItem& item : items) {
            anyItem_ = true;
            if (!Step(item)) return std::move(chain_);
        }
        AtEnd();
        return std::move(chain_);
    }

protected:
    CapturedShape& Current() { return chain_[current_]; }

    // The order matters: AppendSegment works out bounds from the page points and the width, so
    // dressing and mapping come first. The pen stays in path space because only this copy of the
    // segment is mapped.
    void Add(PathSegment seg) {
        Dress(seg);
        ToPagePoints(pc_.ctm, pc_.scale, seg);
        AppendSegment(seg, Current());
        ++count_;
    }

    // Growing the chain can move its elements, so a reference taken from Current() before this
    // call is no longer valid after it.
    void StartShape(const CapturedShape& next) {
        chain_.push_back(next);
        current_ = chain_.size() - 1;
        count_ = 0;
    }

    virtual void Dress(PathSegment& seg) = 0;
    // Finishes the current subpath at a move-to; false ends the walk.
    virtual bool FinishAtMove() = 0;
    virtual void AtEnd() = 0;

    const PathCaptureContext& pc_;
    std::vector<CapturedShape> chain_;
    size_t current_ = 0;
    int count_ = 0;
    bool anyItem_ = false;
    PointF point_;
    PointF start_;

private:
    bool Step(const PathItem& item) {
        switch (item.kind) {
            case PathItem::kMove:
                // A move-to with nothing drawn since the last one only shifts the start point, so
                // repeated moves add no empty shapes.
                if (!Current().segments.empty() && !FinishAtMove()) return false;
                start_ = point_ = item.p[0];
                break;
            case PathItem::kLine:
                Add(StraightSegment(point_, item.p[0]));
                point_ = item.p[0];
                break;
            case PathItem::kCurve: {
                PathSegment seg;
                seg.curve = true;
                // The end point goes in p1, as for a straight segment, and the control points in
                // p2 and p3. Code that needs only end points can then read p0 and p1 without
                // asking for the kind.
                seg.p0 = point_;
                seg.p1 = item.p[2];
                seg.p2 = item.p[0];
                seg.p3 = item.p[1];
                Add(seg);
                point_ = item.p[2];
                break;
            }
            case PathItem::kClose:
                // Added even when the pen is already back at the start, so a rectangle drawn with
                // four lines and a close has five segments. ClassifySubpath accepts both four and
                // five for that reason.
                Add(StraightSegment(point_, start_));
                Current().closed = true;
                point_ = start_;
                break;
        }
        return true;
    }
};

class FilledWalk : public PathWalk {
public:
    FilledWalk(const CapturedShape& first, const PathCaptureContext& pc)
        : PathWalk(first, pc), template_(first) {}

private:
    void Dress(PathSegment&) override {}

    bool FinishAtMove() override {
        if (!Finish(false)) return false;
        CapturedShape next;
        // Stands only while the subpath has no segments, as after a trailing move-to; otherwise
        // Finish replaces it with the outline's box.
        next.box = template_.paintedBox;
        next.paintedBox = template_.paintedBox;
        next.filled = true;
        next.node = template_.node;
        next.red = template_.red;
        next.green = template_.green;
        next.blue = template_.blue;
        next.translucent = template_.translucent;
        next.stamp = template_.stamp;
        StartShape(next);
        return true;
    }

    void AtEnd() override {
        // A fill closes its last subpath implicitly, so the missing side is added here. Two lines
        // forming an open corner become a triangle of three segments.
        if (anyItem_ && !SamePoint(point_, start_)) {
            // An open single segment is a line, not an area.
            if (count_ < 2)
                Current().filled = false;
            else
                Add(StraightSegment(point_, start_));
        }
        if (!Current().segments.empty()) Finish(true);
    }

    // Steps shared by a move-to and the end of the path; false ends the walk.
    bool Finish(bool atEnd) {
        // Bounding comes first because the overlap test reads the box. Classification may turn the
        // shape into an unfilled line, so the ink test has to follow it.
        CapturedShape& shape = Current();
        BoundSegments(shape);
        if (first_ >= 0) {
            if (ShapesOverlap(chain_[static_cast<size_t>(first_)], shape)) {
                // A frame: the outer outline stands for the whole path.
                chain_.resize(static_cast<size_t>(first_) + 1);
                // The resize has destroyed the element that `shape` refers to, so from here on
                // only the chain's last element may be used.
                chain_.back().clipped = true;
                current_ = chain_.size() - 1;
                return false;
            }
        } else {
            first_ = static_cast<int>(current_);
        }
        // A curved or slanted subpath with more to follow ends the walk: it is marked clipped, and
        // the later subpaths are not captured. As the last subpath it goes through the ink test
        // like the others.
        if (ClassifySubpath(shape) == 1 && !atEnd) {
            shape.clipped = true;
            return false;
        }
        shape.ink = IsInkShape(*pc_.state, shape);
        if (shape.ink) {
            shape.clipped = shape.clipped || (pc_.depth > 0 && ReachesBeyondPainted(shape));
            if (!shape.clipped && shape.filled && AnyBelowWhite(shape))
                AddCapturedRect(*pc_.state, shape.box);
        }
        return true;
    }

    // A copy, because the chain's first shape may have lost its fill or changed its box by the
    // time a later subpath needs the original values.
    CapturedShape template_;
    // Position in the chain of the first finished subpath, -1 before there is one; later subpaths
    // are compared with this one only.
    int first_ = -1;
};

class StrokedWalk : public PathWalk {
public:
    StrokedWalk(const CapturedShape& first, const PathCaptureContext& pc, int32_t dash, float width,
                float red, float green, float blue)
        : PathWalk(first, pc),
          paintedBox_(first.paintedBox),
          stamp_(first.stamp),
          dash_(dash),
          width_(width),
          red_(red),
          green_(green),
          blue_(blue) {}

private:
    // Colour, width and dash go on each segment, since the shapes started for later subpaths carry
    // only the painted box and the stamp. Mapping to page points leaves the width as given here.
    void Dress(PathSegment& seg) override {
        seg.red = red_;
        seg.green = green_;
        seg.blue = blue_;
        seg.width = width_;
        seg.stroked = true;
        seg.dashStyle = dash_;
    }

    bool FinishAtMove() override {
        Finish();
        CapturedShape next;
        next.paintedBox = paintedBox_;
        next.stamp = stamp_;
        StartShape(next);
        return true;
    }

    void AtEnd() override {
        if (!Current().segments.empty()) Finish();
    }

    void Finish() {
        CapturedShape& shape = Current();
        BoundSegments(shape);
        shape.clipped = pc_.depth > 0 && ReachesBeyondPainted(shape);
        AddCapturedRect(*pc_.state, shape.box);
    }

    CapturedRect paintedBox_;
    int32_t stamp_;
    int32_t dash_;
    float width_;
    float red_, green_, blue_;
};

struct Extents {
    float minX, minY, maxX, maxY;
};

// Grows `e` over both end points of every segment.
void ExtendOverEndPoints(Extents& e, const std::vector<PathSegment>& segments) {
    for (const PathSegment& seg : segments) {
        for (const PointF& p : {seg.p0, seg.p1}) {
            e.minX = std::min(e.minX, p.x);
            e.minY = std::min(e.minY, p.y);
            e.maxX = std::max(e.maxX, p.x);
            e.maxY = std::max(e.maxY, p.y);
        }
    }
}

// Replaces a thin rectangle's four or five sides by one line through its middle.
void RewriteThinRectangle(CapturedShape& shape, float minX, float minY, float maxX, float maxY) {
    // A rectangle from (10, 50) to (12, 100) has w = 2 and h = 50: it becomes a line of width 2
    // from (11, 50) to (11, 100) with the box 11, 51, 13, 101. A 2 by 2 square fails w < h and
    // becomes a horizontal line.
    const float w = maxX - minX;
    const float h = maxY - minY;
    PathSegment line;
    float width = 0;
    if (w < 3.1f && w < h) {
        const float cx = minX + w / 2;
        line = StraightSegment({cx, minY}, {cx, maxY});
        width = w;
        shape.box = {TruncateToInt(cx), TruncateToInt(minY + width / 2), TruncateToInt(cx + width),
                     TruncateToInt(maxY + width / 2)};
    } else if (h < 3.1f) {
        const float cy = minY + h / 2;
        line = StraightSegment({minX, cy}, {maxX, cy});
        width = h;
        shape.box = {TruncateToInt(minX + width / 2), TruncateToInt(cy),
                     TruncateToInt(maxX + width / 2), TruncateToInt(cy + width)};
    } else {
        return;
    }
    line.width = width;
    line.stroked = true;
    // The colour has to be read before the segments are cleared and the fill flag is dropped.
    // Being unfilled, the new line counts as ink whatever its colour.
    const bool useShape = shape.filled;
    line.red = useShape ? shape.red : shape.segments.front().red;
    line.green = useShape ? shape.green : shape.segments.front().green;
    line.blue = useShape ? shape.blue : shape.segments.front().blue;
    shape.filled = false;
    shape.closed = false;
    shape.segments.clear();
    AppendSegment(line, shape);
}

}  // namespace

void CaptureRecords::AppendShapes(std::vector<CapturedShape>&& chain) {
    // emplace leaves an existing entry alone, so a stamp shared by several shapes keeps the
    // position of its first. The position is taken before the push, when the size is still the
    // index of the new shape.
    for (CapturedShape& shape : chain) {
        firstShapeOfStamp.emplace(shape.stamp, shapes.size());
        shapes.push_back(std::move(shape));
    }
}

CapturedShape* CaptureRecords::FirstShapeWithStamp(int32_t stamp) {
    const auto found = firstShapeOfStamp.find(stamp);
    return found == firstShapeOfStamp.end() ? nullptr : &shapes[found->second];
}

float ColourOverWhite(float channel, float alpha) {
    const auto toByte = [](float v) {
        // Written as a negated test so that NaN gives 0 as well.
        if (!(v > 0)) return 0;
        return v >= 1 ? 255 : static_cast<int>(v * 255);
    };
    const int c8 = toByte(channel);
    const int a8 = toByte(alpha);
    // The shift divides by 256, so 255 becomes 254. Black at alpha 0.5 has a8 = 127 and gives 128
    // over white.
    const int c = std::min(255, (c8 * 255) >> 8);
    return static_cast<float>((a8 * c + (255 - a8) * 255) / 255.0);
}

std::vector<CapturedShape> CaptureFilledPath(const CapturedShape& first,
                                             const std::vector<PathItem>& items,
                                             const PathCaptureContext& pc) {
    return FilledWalk(first, pc).Run(items);
}

std::vector<CapturedShape> CaptureStrokedPath(const CapturedShape& first,
                                              const std::vector<PathItem>& items,
                                              const PathCaptureContext& pc, int32_t dashStyle,
                                              float width, float red, float green, float blue) {
    return StrokedWalk(first, pc, dashStyle, width, red, green, blue).Run(items);
}

// Returns 1 for a subpath with a curve or a slanted side, else 0. That is judged on the original
// sides, before a thin rectangle is rewritten as a line.
int ClassifySubpath(CapturedShape& shape) {
    Extents e{65535, 65535, -65535, -65535};
    ExtendOverEndPoints(e, shape.segments);
    bool curve = false;
    bool slanted = false;
    for (const PathSegment& seg : shape.segments) {
        curve = curve || seg.curve;
        const double dx = std::fabs(seg.p0.x - seg.p1.x);
        const double dy = std::fabs(seg.p0.y - seg.p1.y);
        if (!slanted && dx > 0 && dy > 0) {
            // The angle to the nearer axis is cut to whole degrees, so slanting starts at 6: a
            // side 100 across and 10 down (5.7 degrees) is straight, one 11 down (6.3) is slanted.
            const double degrees =
                std::trunc(std::atan(std::min(dx, dy) / std::max(dx, dy)) * 180 / 3.14159265359);
            slanted = degrees > 5;
        }
    }
    const size_t count = shape.segments.size();
    if ((count == 4 || count == 5) && !curve)
        RewriteThinRectangle(shape, e.minX, e.minY, e.maxX, e.maxY);

    if (shape.segments.size() == 1 && !shape.segments.front().curve) {
        CapturedRect& b = shape.box;
        if (b.x0 > b.x1) std::swap(b.x0, b.x1);
        if (b.y0 > b.y1) std::swap(b.y0, b.y1);
        const float width = shape.segments.front().width;
        // A line whose box is flat after truncation is widened by its width; at x0 = 11, a width
        // of 0.5 still leaves x1 at 11. The difference is taken in 64 bits so that extreme
        // coordinates cannot overflow it.
        if (b.x1 - static_cast<int64_t>(b.x0) < 1) b.x1 = TruncateToInt(b.x0 + double(width));
        if (b.y1 - static_cast<int64_t>(b.y0) < 1) b.y1 = TruncateToInt(b.y0 + double(width));
    }
    return curve || slanted ? 1 : 0;
}

// On both axes the overlap must exceed 70% of the shorter extent: spans 0 to 100 and 10 to 90
// share 80, more than 56. A box flat on either axis never overlaps, since the comparison is
// strict.
bool ShapesOverlap(const CapturedShape& a, const CapturedShape& b) {
    const auto overlapAxis = [](double a0, double a1, double b0, double b1) {
        return std::min(a1, b1) - std::max(a0, b0) > 0.7 * std::min(a1 - a0, b1 - b0);
    };
    return overlapAxis(a.box.x0, a.box.x1, b.box.x0, b.box.x1) &&
           overlapAxis(a.box.y0, a.box.y1, b.box.y0, b.box.y1);
}

// A near-white fill is ink only where it covers part of a rectangle captured earlier; on bare page
// it would not show.
bool IsInkShape(const CaptureState& state, const CapturedShape& shape) {
    if (!shape.filled || AnyBelowWhite(shape)) return true;
    return OverlapsCapturedRect(state, shape.box.x0, shape.box.y0, shape.box.x1, shape.box.y1);
}

int32_t ClassifyStrokeDash(const std::vector<float>& dashes, float a, float b, float c, float d,
                           float pointsPerUnit) {
    double sum = 0;
    for (float v : dashes) sum += v;
    const double scale = std::max({std::fabs(a), std::fabs(b), std::fabs(c), std::fabs(d)});
    // An empty pattern sums to 0 and leaves here as solid, so the switch sees at least one entry.
    if (sum < 0.01 || sum * scale < 0.5) return kCaptureSolid;
    const float unit = std::isfinite(pointsPerUnit) && pointsPerUnit > 0 ? pointsPerUnit : 1.0f;
    const size_t n = dashes.size();
    const float d0 = n > 0 ? dashes[0] * unit : 0;
    const float d1 = n > 1 ? dashes[1] * unit : 0;
    const float d2 = n > 2 ? dashes[2] * unit : 0;
    switch (n) {
        case 1:
            if (std::fabs(d0) < 0.001f) return kCaptureSolid;
            if (d0 < 2) return kCaptureDotted;
            return d0 >= 8 ? kCaptureDashDotDot : kCaptureDashDot;
        case 2:
            return d0 <= 3 && d1 <= 3 ? kCaptureDotted : kCaptureDashed;
        case 3:
        case 4:
            // Compares the first and third entries, the drawn lengths, and ignores the gap between
            // them.
            return d0 <= 3 && d2 <= 3 ? kCaptureDotted : kCaptureDashDot;
        case 5:
        case 6:
            return kCaptureDashDot;
        default:
            return kCaptureSolid;
    }
}

// Uses end points only, so a curve's bulge beyond them is not in the box. A shape without segments
// keeps the box it has.
void BoundSegments(CapturedShape& shape) {
    if (shape.segments.empty()) return;
    const PointF first = shape.segments.front().p0;
    Extents e{first.x, first.y, first.x, first.y};
    ExtendOverEndPoints(e, shape.segments);
    shape.box = {TruncateToInt(e.minX), TruncateToInt(e.minY), TruncateToInt(e.maxX),
                 TruncateToInt(e.maxY)};
}

void ToPagePoints(const CaptureMatrix& m, float scale, PathSegment& seg) {
    for (PointF* p : {&seg.p0, &seg.p1, &seg.p2, &seg.p3}) {
        // Both coordinates are copied first, because the new y needs the old x.
        const float x = p->x;
        const float y = p->y;
        p->x = (m.a * x + m.c * y + m.e) * scale;
        p->y = (m.b * x + m.d * y + m.f) * scale;
    }
}

void AppendSegment(PathSegment seg, CapturedShape& shape) {
    // The width is added on the far sides only: a line from (10, 5) to (10, 25) of width 2 gets
    // the bounds 10, 5, 12, 27.
    seg.bounds = {std::min(seg.p0.x, seg.p1.x), std::min(seg.p0.y, seg.p1.y),
                  std::max(seg.p0.x, seg.p1.x) + seg.width,
                  std::max(seg.p0.y, seg.p1.y) + seg.width};
    shape.segments.push_back(seg);
}
