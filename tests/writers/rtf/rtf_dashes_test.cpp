// Dashed strokes drawn as their dashes.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "writers/rtf/rtf_dashes.h"

namespace {

// The length of each dash along the line, in order.
std::vector<float> DashLengths(const std::vector<std::vector<RtfPoint>>& dashes) {
    std::vector<float> lengths;
    for (const std::vector<RtfPoint>& dash : dashes) {
        float length = 0;
        for (size_t i = 1; i < dash.size(); ++i)
            length += std::hypot(dash[i].x - dash[i - 1].x, dash[i].y - dash[i - 1].y);
        lengths.push_back(length);
    }
    return lengths;
}

void ExpectLengths(const std::vector<float>& got, const std::vector<float>& want, int style) {
    ASSERT_EQ(got.size(), want.size()) << style;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << style << " " << i;
}

// Each kind keeps its own pattern, in multiples of the width: the dotted one is not dashed.
TEST(RtfDashes, EachKindHasItsPattern) {
    const std::vector<RtfPoint> line = {{0, 0}, {46, 0}};
    const struct {
        int style;
        std::vector<float> lengths;  // width 2
        float secondStart;
    } cases[] = {
        {1, {16, 16, 2}, 22},        // 16 on 6 off
        {2, {2, 2, 2, 2, 2, 2}, 8},  // 2 on 6 off
        {3, {16, 2, 16}, 22},        // 16 6 2 6
        {4, {16, 2, 2, 8}, 22},      // 16 6 2 6 2 6
    };
    for (const auto& c : cases) {
        const auto dashes = DashLine(line, c.style, 2);
        ExpectLengths(DashLengths(dashes), c.lengths, c.style);
        EXPECT_FLOAT_EQ(dashes.at(0).front().x, 0) << c.style;
        EXPECT_FLOAT_EQ(dashes.at(1).front().x, c.secondStart) << c.style;
    }
    EXPECT_TRUE(DashLine(line, 0, 2).empty());
    EXPECT_TRUE(DashLine(line, 5, 2).empty());
    EXPECT_FALSE(IsDrawnDashStyle(0));
    EXPECT_TRUE(IsDrawnDashStyle(2));
}

// A polyline of short pieces (a plotted series) dashes as one line: the pattern runs on across
// its corners instead of starting again, which would draw every short piece solid.
TEST(RtfDashes, ThePatternRunsOnAcrossCorners) {
    const std::vector<RtfPoint> zigzag = {{0, 0}, {3, 4}, {6, 0}, {9, 4}, {12, 0}, {15, 4}};
    const auto dashes = DashLine(zigzag, 1, 1);  // 8 on 3 off along 25
    ExpectLengths(DashLengths(dashes), {8, 8, 3}, 1);
    // The first dash turns the first corner and ends 3 along the second piece.
    ASSERT_EQ(dashes.at(0).size(), 3u);
    EXPECT_FLOAT_EQ(dashes[0][1].x, 3);
    EXPECT_NEAR(dashes[0][2].x, 4.8f, 1e-5);
    EXPECT_NEAR(dashes[0][2].y, 1.6f, 1e-5);
}

// Hairlines (and widths that are no number) dash as if half a point wide; a line of a hundred
// thousand dots gets a longer pattern rather than that many points; a line that is no number gives
// nothing.
TEST(RtfDashes, DashesStayBounded) {
    ExpectLengths(DashLengths(DashLine({{0, 0}, {6, 0}}, 1, 0.01f)), {4, 0.5f}, 1);
    const auto many = DashLine({{0, 0}, {400000, 0}}, 2, 1);
    EXPECT_LE(many.size(), 2001u);
    EXPECT_GE(many.size(), 1999u);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ExpectLengths(DashLengths(DashLine({{0, 0}, {6, 0}}, 1, nan)), {4, 0.5f}, 1);
    EXPECT_TRUE(DashLine({{0, 0}, {nan, 0}}, 1, 1).empty());
    EXPECT_TRUE(DashLine({{0, 0}}, 1, 1).empty());
    EXPECT_TRUE(DashLine({{5, 5}, {5, 5}}, 1, 1).empty());
}

}  // namespace
