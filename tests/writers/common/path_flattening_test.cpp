#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "writers/common/path_flattening.h"

namespace {

using nsPDFData::PageGraphic;
using nsPDFData::PointF;

// A piece from `start` to `end` with its two control points.
void Set(PageGraphic& piece, PointF start, PointF end, PointF c1, PointF c2) {
    piece.points = {start, end, c1, c2};
}

PointF OnCurve(const PageGraphic& piece, double t) {
    const auto& p = piece.points;
    const double u = 1 - t;
    auto at = [&](float a, float b, float c, float d) {
        return static_cast<float>(u * u * u * a + 3 * u * u * t * b + 3 * u * t * t * c +
                                  t * t * t * d);
    };
    return {at(p[0].x, p[2].x, p[3].x, p[1].x), at(p[0].y, p[2].y, p[3].y, p[1].y)};
}

// The farthest the curve strays from the polyline through the flattened points.
double LargestStray(const PageGraphic& piece) {
    std::vector<PointF> line{piece.points[0]};
    for (const PointF& p : FlattenPiece(piece)) line.push_back(p);
    double largest = 0;
    for (int i = 0; i <= 1000; ++i) {
        const PointF c = OnCurve(piece, i / 1000.0);
        double nearest = 1e9;
        for (size_t k = 1; k < line.size(); ++k) {
            const double dx = line[k].x - line[k - 1].x;
            const double dy = line[k].y - line[k - 1].y;
            const double squared = dx * dx + dy * dy;
            double t = squared > 0
                           ? ((c.x - line[k - 1].x) * dx + (c.y - line[k - 1].y) * dy) / squared
                           : 0;
            t = std::fmin(std::fmax(t, 0.0), 1.0);
            nearest = std::fmin(nearest, std::hypot(c.x - (line[k - 1].x + t * dx),
                                                    c.y - (line[k - 1].y + t * dy)));
        }
        largest = std::fmax(largest, nearest);
    }
    return largest;
}

// Straight pieces, whatever the place of their control points on the chord, are their end.
TEST(PathFlattening, StraightPiecesAreTheirEnd) {
    const struct {
        PointF c1;
        PointF c2;
    } cases[] = {{{0, 0}, {0, 0}},         // a line as the capture writes it
                 {{100, 0}, {100, 0}},     // controls at the end
                 {{30, 0}, {70, 0}},       // controls along the chord
                 {{20, 0.04f}, {90, 0}}};  // a control a hair off the chord
    for (const auto& c : cases) {
        PageGraphic piece;
        Set(piece, {0, 0}, {500, 0}, {c.c1.x * 5, c.c1.y}, {c.c2.x * 5, c.c2.y});
        const std::vector<PointF> points = FlattenPiece(piece);
        ASSERT_EQ(points.size(), 1u) << c.c1.x;
        EXPECT_FLOAT_EQ(points[0].x, 500);
        EXPECT_FLOAT_EQ(points[0].y, 0);
    }
}

// A control beyond an end or off the chord bends the piece.
TEST(PathFlattening, ControlsOffTheSegmentMakeACurve) {
    PageGraphic beyond;
    Set(beyond, {0, 0}, {100, 0}, {150, 0}, {100, 0});
    EXPECT_GT(FlatteningSteps(beyond), 1);
    PageGraphic off;
    Set(off, {0, 0}, {100, 0}, {30, 5}, {70, 5});
    EXPECT_GT(FlatteningSteps(off), 1);
    EXPECT_LT(LargestStray(off), 0.1);
}

// Points follow the bend, not the length: a small arc takes a few, a page-wide one more, and
// each stays within a tenth of a point of the curve.
TEST(PathFlattening, CurvesTakeThePointsTheirBendNeeds) {
    const float k = 0.5523f;  // a quarter circle's control distance
    int previous = 0;
    for (float radius : {2.0f, 20.0f, 300.0f}) {
        PageGraphic arc;
        Set(arc, {radius, 0}, {0, radius}, {radius, k * radius}, {k * radius, radius});
        const int steps = FlatteningSteps(arc);
        EXPECT_GT(steps, previous) << radius;
        EXPECT_LE(steps, 40) << radius;
        EXPECT_LT(LargestStray(arc), 0.1) << radius;
        const std::vector<PointF> points = FlattenPiece(arc);
        ASSERT_EQ(points.size(), static_cast<size_t>(steps));
        EXPECT_FLOAT_EQ(points.back().x, 0);
        EXPECT_FLOAT_EQ(points.back().y, radius);
        previous = steps;
    }
    EXPECT_LE(previous, 40);
}

// Absurd coordinates cannot make a piece of millions of points.
TEST(PathFlattening, StepsAreBounded) {
    PageGraphic huge;
    Set(huge, {0, 0}, {1e30f, 0}, {0, 1e30f}, {1e30f, 1e30f});
    EXPECT_EQ(FlatteningSteps(huge), 120);
    PageGraphic broken;
    Set(broken, {0, 0}, {1, 0}, {NAN, 0}, {0, INFINITY});
    EXPECT_LE(FlatteningSteps(broken), 120);
    EXPECT_GE(FlatteningSteps(broken), 1);
}

}  // namespace
