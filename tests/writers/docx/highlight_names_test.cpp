/*
 * Pins down how red, green and blue values map to Word's highlight names, with a table of colours
 * run through HighlightColorName and a separate check of the range test TruncatedInRange.
 */
#include <gtest/gtest.h>

#include "writers/docx/highlight_names.h"

namespace {

struct HighlightCase {
    double r, g, b;
    const wchar_t* name;
};

TEST(HighlightNames, BasicColoursGreysBoxesAndOutOfRange) {
    // Yellow is also the answer for colours that match nothing else: grey 241, white, and values
    // such as 300 or -5, which are not clamped. Fractions are cut off first, so 0.5, 255.9, 255.9
    // counts as 0, 255, 255 and gives cyan.
    const HighlightCase cases[] = {
        // the sixteen basic colours
        {0, 0, 0, L"black"},
        {255, 255, 255, L"yellow"},
        {128, 128, 128, L"darkGray"},
        {192, 192, 192, L"lightGray"},
        {255, 0, 0, L"red"},
        {0, 255, 0, L"green"},
        {0, 0, 255, L"blue"},
        {255, 255, 0, L"yellow"},
        {0, 255, 255, L"cyan"},
        {255, 0, 255, L"magenta"},
        {128, 0, 0, L"darkRed"},
        {0, 128, 0, L"darkGreen"},
        {0, 0, 128, L"darkBlue"},
        {128, 128, 0, L"darkYellow"},
        {0, 128, 128, L"darkCyan"},
        {128, 0, 128, L"darkMagenta"},
        // grey edges
        {40, 40, 40, L"black"},
        {41, 41, 41, L"darkGray"},
        {150, 150, 150, L"darkGray"},
        {151, 151, 151, L"darkGray"},
        {152, 152, 152, L"lightGray"},
        {240, 240, 240, L"lightGray"},
        {241, 241, 241, L"yellow"},
        // near greys
        {100, 115, 130, L"darkGray"},
        {10, 30, 50, L"darkBlue"},
        {30, 45, 60, L"darkCyan"},
        // overlapping boxes: the first row wins
        {40, 100, 50, L"darkCyan"},
        {250, 100, 150, L"magenta"},
        {180, 180, 100, L"green"},
        // fractions, signs, out of range
        {40.9, 40.9, 40.9, L"black"},
        {-0.5, -0.5, -0.5, L"black"},
        {0.5, 255.9, 255.9, L"cyan"},
        {300, 300, 300, L"yellow"},
        {-5, -5, -5, L"yellow"},
        {300, 0, 0, L"yellow"},
    };
    for (const HighlightCase& c : cases) {
        EXPECT_EQ(HighlightColorName(c.r, c.g, c.b), c.name) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(HighlightNames, TruncatedInRangeIsInclusive) {
    // The upper bound comes before the lower one. Truncation is towards zero, so 40.9 passes as 40
    // and -0.9 as 0, while 41 is outside.
    EXPECT_TRUE(TruncatedInRange(40.9, 40, 0));
    EXPECT_TRUE(TruncatedInRange(0, 40, 0));
    EXPECT_FALSE(TruncatedInRange(41, 40, 0));
    EXPECT_TRUE(TruncatedInRange(-0.9, 40, 0));
}

}  // namespace
