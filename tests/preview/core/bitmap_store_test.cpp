// The shared bitmap store: one byte cap over every file, the least recently drawn bitmap out
// first, the pages of the drawing under way kept, and bitmaps of an old zoom refused.

#include <gtest/gtest.h>

#include "preview/core/bitmap_store.h"

namespace {

// 100 x 100 pixels: 40 000 bytes.
std::shared_ptr<const PageBitmap> Page() {
    return std::make_shared<PageBitmap>(100, 100, kWhitePixel);
}

TEST(BitmapStore, LeastRecentlyDrawnGoesFirstAcrossFiles) {
    CBitmapStore store(3 * 40000);
    store.SetZoom(1, 72);
    store.SetZoom(2, 72);
    ASSERT_TRUE(store.Put(1, 1, 72, Page()));
    ASSERT_TRUE(store.Put(2, 1, 72, Page()));
    ASSERT_TRUE(store.Put(1, 2, 72, Page()));
    ASSERT_TRUE(store.Find(1, 1));  // drawn again: now the newest
    ASSERT_TRUE(store.Put(2, 2, 72, Page()));
    EXPECT_EQ(store.Bytes(), 3u * 40000);
    EXPECT_TRUE(store.Find(1, 1));
    EXPECT_FALSE(store.Find(2, 1));
    EXPECT_TRUE(store.Find(2, 2));
}

TEST(BitmapStore, PagesOfTheDrawingUnderWayStayOverTheCap) {
    CBitmapStore store(40000);
    store.SetZoom(1, 72);
    store.Pin(1, {1, 2});
    store.Put(1, 1, 72, Page());
    store.Put(1, 2, 72, Page());
    EXPECT_EQ(store.Count(), 2u);
    store.Put(1, 3, 72, Page());  // not pinned, and the others may not go: it goes itself
    EXPECT_FALSE(store.Find(1, 3));
    store.Pin(1, {2});
    EXPECT_EQ(store.Bytes(), 40000u);
    EXPECT_TRUE(store.Find(1, 2));
}

struct ZoomCase {
    float next;
    bool kept;
};

class StoreZoom : public ::testing::TestWithParam<ZoomCase> {};

TEST_P(StoreZoom, KeepsBitmapsWithinATenthOfADpi) {
    CBitmapStore store;
    store.SetZoom(1, 72);
    store.Put(1, 1, 72, Page());
    store.SetZoom(1, GetParam().next);
    EXPECT_EQ(bool(store.Find(1, 1)), GetParam().kept);
    // A late bitmap of the old zoom is refused once the zoom moved on.
    EXPECT_EQ(store.Put(1, 2, 72, Page()), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Zooms, StoreZoom,
                         ::testing::Values(ZoomCase{72.05f, true}, ZoomCase{71.95f, true},
                                           ZoomCase{72.2f, false}, ZoomCase{144, false}));

TEST(BitmapStore, ADroppedFileTakesNoMoreBitmaps) {
    CBitmapStore store;
    store.SetZoom(7, 72);
    store.Put(7, 1, 72, Page());
    store.DropFile(7);
    EXPECT_EQ(store.Bytes(), 0u);
    EXPECT_FALSE(store.Put(7, 1, 72, Page()));
}

}  // namespace
