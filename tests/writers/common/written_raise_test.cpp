#include "writers/common/written_raise.h"

#include <gtest/gtest.h>

namespace {

float Written(float raise, float size, float height) {
    nsPDFData::CTextWord word;
    word.raise = raise;
    word.font.size = size;
    word.measuredHeight = height;
    return WrittenRaise(word);
}

// LibreOffice moves a run by its share of the size times the font's height: the raise written
// is the page's less that height's excess, raised and lowered alike; a height not measured, or
// none a font has, leaves the page's raise.
TEST(WrittenRaise, GivesBackTheFontsHeightOverItsSize) {
    const struct {
        float raise, size, height, written;
    } cases[] = {{5.75f, 8, 9.2f, 5.0f},  {-2.3f, 8, 9.2f, -2.0f}, {0, 8, 9.2f, 0},
                 {5.75f, 8, 0, 5.75f},    {5.75f, 8, 7, 5.75f},    {5.75f, 8, 17, 5.75f},
                 {5.75f, 0, 9.2f, 5.75f}, {3, 10, 10, 3}};
    for (const auto& c : cases)
        EXPECT_NEAR(Written(c.raise, c.size, c.height), c.written, 1e-4f)
            << c.raise << " " << c.size << " " << c.height;
}

}  // namespace
