#include "model/geometry.h"

#include <gtest/gtest.h>

namespace {

using nsPDFData::RectF;

TEST(Geometry, UnionAndIntersection) {
    const RectF a{0, 0, 10, 10}, b{5, 8, 10, 10};
    const RectF u = nsPDFData::RectUnion(a, b);
    EXPECT_FLOAT_EQ(u.x, 0);
    EXPECT_FLOAT_EQ(u.w, 15);
    EXPECT_FLOAT_EQ(u.h, 18);
    const RectF i = nsPDFData::RectIntersection(a, b);
    EXPECT_FLOAT_EQ(i.x, 5);
    EXPECT_FLOAT_EQ(i.y, 8);
    EXPECT_FLOAT_EQ(i.w, 5);
    EXPECT_FLOAT_EQ(i.h, 2);
}

TEST(Geometry, IntersectionIsNotClamped) {
    // Touching boxes give 0; apart boxes give the negative gap.
    EXPECT_FLOAT_EQ(nsPDFData::RectIntersection({0, 0, 10, 10}, {10, 0, 5, 10}).w, 0);
    EXPECT_FLOAT_EQ(nsPDFData::RectIntersection({0, 0, 10, 10}, {14, 0, 5, 10}).w, -4);
    EXPECT_FLOAT_EQ(nsPDFData::RectIntersection({0, 0, 10, 10}, {0, 13, 5, 10}).h, -3);
    const RectF grown = nsPDFData::RectIntersectionGrown({0, 0, 10, 10}, {12, 0, 5, 10}, 4);
    EXPECT_FLOAT_EQ(grown.w, 2);
    EXPECT_FLOAT_EQ(grown.h, 14);
}

TEST(Geometry, EmptyRect) {
    EXPECT_TRUE(nsPDFData::IsEmptyRect(nsPDFData::EmptyRect()));
    EXPECT_FALSE(nsPDFData::IsEmptyRect(RectF{0, 0, 0, 0}));
}

struct OverlapCase {
    RectF a, b;
    bool significant;
};

TEST(Geometry, RectsOverlapSignificantly) {
    const OverlapCase cases[] = {
        {{10, 10, 4, 4}, {0, 0, 100, 100}, true},       // small box inside: two-thirds rule
        {{0, 0, 100, 100}, {93, 93, 100, 100}, true},   // 7 x 7 corner: six-point rule
        {{0, 0, 100, 100}, {95, 50, 100, 100}, false},  // 5 x 50 strip
        {{0, 0, 10, 10}, {10, 0, 10, 10}, false},       // touching only
        {{0, 0, 6, 6}, {2, 2, 100, 100}, false},        // 4 x 4 of a 6 x 6 box: not two thirds
        {{0, 0, 6, 6}, {1.5f, 1.5f, 100, 100}, true},   // 4.5 x 4.5 of a 6 x 6 box
    };
    for (const OverlapCase& c : cases) {
        EXPECT_EQ(nsPDFData::RectsOverlapSignificantly(c.a, c.b), c.significant)
            << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
    }
    // Not symmetric: the two-thirds rule measures the first box.
    EXPECT_FALSE(nsPDFData::RectsOverlapSignificantly({0, 0, 100, 100}, {10, 10, 4, 4}));
}

TEST(Geometry, IsNearlyInside) {
    const RectF outer{0, 0, 100, 100};
    EXPECT_TRUE(nsPDFData::IsNearlyInside({10, 10, 20, 20}, outer));
    EXPECT_TRUE(nsPDFData::IsNearlyInside({90.5f, 10, 10, 20}, outer));  // half a point out
    EXPECT_FALSE(nsPDFData::IsNearlyInside({92, 10, 10, 20}, outer));    // two points out
    EXPECT_FALSE(nsPDFData::IsNearlyInside({200, 10, 10, 20}, outer));
}

}  // namespace
