// Page bitmaps: the engine's bottom-up rows come out top-down, a turned bitmap shows the
// page's top-right corner where the turn puts it, and copies clip at every edge.

#include <gtest/gtest.h>

#include <cstring>

#include "model/page_records.h"
#include "preview/core/page_bitmap.h"

namespace {

constexpr uint32_t kBlack = 0xff000000u;

// 4 x 2 white with the top-right pixel black.
PageBitmap Marked() {
    PageBitmap bitmap(4, 2, kWhitePixel);
    bitmap.pixels[3] = kBlack;
    return bitmap;
}

TEST(PageBitmap, EngineRowsComeOutTopDown) {
    nsPDFData::PageImage image;
    image.pixelWidth = 1;
    image.pixelHeight = 2;
    image.byteCount = 8;
    image.pixels.reset(new uint8_t[8]{1, 2, 3, 0, 10, 20, 30, 0});  // bottom row first
    auto bitmap = BitmapFromPageImage(&image);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->Pixel(0, 0), 0xff1e140au);
    EXPECT_EQ(bitmap->Pixel(0, 1), 0xff030201u);
    image.byteCount = 4;  // does not match the size
    EXPECT_FALSE(BitmapFromPageImage(&image));
    EXPECT_FALSE(BitmapFromPageImage(nullptr));
}

struct TurnCase {
    int angle;
    int width, height;
    int blackX, blackY;
};

class TurnedBitmap : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnedBitmap, PutsTheTopRightCornerWhereTheTurnTakesIt) {
    const TurnCase& c = GetParam();
    const PageBitmap turned = RotateBitmap(Marked(), c.angle);
    ASSERT_EQ(turned.width, c.width);
    ASSERT_EQ(turned.height, c.height);
    for (int y = 0; y < turned.height; ++y)
        for (int x = 0; x < turned.width; ++x)
            EXPECT_EQ(turned.Pixel(x, y) == kBlack, x == c.blackX && y == c.blackY)
                << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(Angles, TurnedBitmap,
                         ::testing::Values(TurnCase{0, 4, 2, 3, 0}, TurnCase{90, 2, 4, 0, 0},
                                           TurnCase{180, 4, 2, 0, 1}, TurnCase{270, 2, 4, 1, 3}));

TEST(PageBitmap, CopiesClipAtEveryEdge) {
    PageBitmap target(3, 3, 0);
    const PageBitmap source(4, 4, kBlack);
    BlitBitmap(source, target, -1, 2, 10, 10, 0, 0);
    EXPECT_EQ(target.Pixel(0, 2), kBlack);
    EXPECT_EQ(target.Pixel(2, 2), kBlack);
    EXPECT_EQ(target.Pixel(0, 1), 0u);
    BlitBitmap(source, target, 0, 0, 2, 2, 3, 3);  // one source pixel left
    EXPECT_EQ(target.Pixel(0, 0), kBlack);
    EXPECT_EQ(target.Pixel(1, 0), 0u);
    BlitBitmap(source, target, 5, 5, 2, 2, 0, 0);  // wholly outside
}

// A solid copy covers exactly what a copy from a bitmap of that colour covers.
TEST(PageBitmap, SolidCopiesClipLikeBitmapCopies) {
    const int cases[][6] = {{-1, 2, 10, 10, 0, 0},
                            {0, 0, 2, 2, 3, 3},
                            {5, 5, 2, 2, 0, 0},
                            {1, 1, 5, 5, -2, 1},
                            {-2, -1, 4, 3, 1, 0}};
    for (const auto& c : cases) {
        PageBitmap copied(3, 3, 0);
        PageBitmap filled(3, 3, 0);
        BlitBitmap(PageBitmap(4, 4, kBlack), copied, c[0], c[1], c[2], c[3], c[4], c[5]);
        BlitSolid(4, 4, kBlack, filled, c[0], c[1], c[2], c[3], c[4], c[5]);
        EXPECT_EQ(filled.pixels, copied.pixels)
            << c[0] << " " << c[1] << " " << c[4] << " " << c[5];
    }
}

}  // namespace
