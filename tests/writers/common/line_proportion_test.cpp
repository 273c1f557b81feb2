// Proportional line spacing is written in 240ths of a single line, and LibreOffice keeps the
// whole percent under the written share: the value written keeps the nearest whole percent of
// the spacing asked, so that a double-spaced page's lines do not rise 0.15 pt a line.

#include <gtest/gtest.h>

#include <cmath>

#include "writers/common/line_proportion.h"

namespace {

// The percent LibreOffice sets a written value at.
int KeptPercent(int written) {
    return written * 100 / 240;
}

TEST(ProportionTwips, KeepsTheNearestWholePercent) {
    const struct {
        float lineSpacing;
        int percent;
    } cases[] = {
        {12.0f, 100},         // single
        {6.0f, 50},           // the closest LibreOffice sets lines
        {14.0f, 117},         // 116.67 %
        {12 * 1.7323f, 173},  // a double-spaced page's 23.9 pt pitch in a 13.8 pt line
        {12 * 1.7249f, 172},  // just under the half
        {12 * 1.0051f, 101},  // just over it
        {12 * 2.0f, 200},    {12 * 0.601f, 60}, {0.01f, 1},  // no line is set at nothing
        {1e9f, 10000},  // a share no page has is held to a hundredfold line
    };
    for (const auto& c : cases) {
        const int written = ProportionTwips(c.lineSpacing);
        EXPECT_EQ(KeptPercent(written), c.percent) << c.lineSpacing;
        // The least such value: one less would drop a percent.
        EXPECT_EQ(KeptPercent(written - 1), c.percent - 1) << c.lineSpacing;
    }
    EXPECT_EQ(KeptPercent(ProportionTwips(std::nanf(""))), 100);
}

}  // namespace
