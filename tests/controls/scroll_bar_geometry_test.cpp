// Where a scroll bar's parts lie: the thumb's length and place, its minimum of 6 pixels, no
// thumb when the page covers the range or the range is empty or inverted (never a division by
// zero nor a thumb longer than the track), squeezed arrows on a short bar, the hit test's
// order, and the drag's limit at the last position.

#include <gtest/gtest.h>

#include "controls/scroll_bar_geometry.h"

namespace {

constexpr int kCell = 15;
constexpr int kMinThumb = 6;

struct ThumbCase {
    const char* name;
    ScrollInfo info;
    int length;
    int thumb;
    int thumbTop;
};

TEST(ScrollBarGeometry, ThumbLengthAndPlace) {
    const ThumbCase cases[] = {
        // Track 200: a quarter of the units is a quarter of the track.
        {"a quarter", {0, 399, 100, 0, -1}, 230, 50, 15},
        {"at the end", {0, 399, 100, 300, -1}, 230, 50, 15 + 150},
        {"half way", {0, 399, 100, 150, -1}, 230, 50, 15 + 75},
        {"the drag's place wins", {0, 399, 100, 0, 300}, 230, 50, 15 + 150},
        {"never shorter than 6", {0, 99999, 10, 0, -1}, 230, 6, 15},
        {"the page covers the range", {0, 99, 100, 0, -1}, 230, 0, 15},
        {"a page beyond the range", {0, 99, 500, 0, -1}, 230, 0, 15},
        {"an empty range", {0, -1, 0, 0, -1}, 230, 0, 15},
        {"an inverted range", {50, 10, 5, 0, -1}, 230, 0, 15},
        {"a track shorter than 6", {0, 399, 100, 0, -1}, 35, 0, 15},
        {"a bar shorter than two cells", {0, 399, 100, 0, -1}, 20, 0, 10},
    };
    for (const ThumbCase& c : cases) {
        const BarLayout layout = LayOutBar(c.info, c.length, kCell, kMinThumb);
        EXPECT_EQ(layout.thumb, c.thumb) << c.name;
        if (c.thumb) {
            EXPECT_EQ(layout.thumbTop, c.thumbTop) << c.name;
        }
        EXPECT_LE(layout.thumb, layout.track) << c.name;
        EXPECT_LE(layout.thumbTop + layout.thumb, c.length - layout.arrow) << c.name;
    }
}

TEST(ScrollBarGeometry, AShortBarSplitsItselfBetweenTheArrows) {
    const BarLayout layout = LayOutBar({0, 399, 100, 0, -1}, 20, kCell, kMinThumb);
    EXPECT_EQ(layout.arrow, 10);
    EXPECT_EQ(HitTestBar(layout, 9), kPartLineUp);
    EXPECT_EQ(HitTestBar(layout, 10), kPartLineDown);
    EXPECT_EQ(HitTestBar(layout, 20), kPartNone);
}

TEST(ScrollBarGeometry, HitTestFindsEachPartInOrder) {
    // Thumb from 90 to 140 on a 230-pixel bar.
    const BarLayout layout = LayOutBar({0, 399, 100, 150, -1}, 230, kCell, kMinThumb);
    const struct {
        int along;
        int part;
    } cases[] = {
        {-1, kPartNone},      {0, kPartLineUp},     {14, kPartLineUp},    {15, kPartPageUp},
        {89, kPartPageUp},    {90, kPartThumb},     {139, kPartThumb},    {140, kPartPageDown},
        {214, kPartPageDown}, {215, kPartLineDown}, {229, kPartLineDown}, {230, kPartNone},
    };
    for (const auto& c : cases) EXPECT_EQ(HitTestBar(layout, c.along), c.part) << c.along;
}

TEST(ScrollBarGeometry, ADragStopsAtTheLastPosition) {
    const ScrollInfo info{0, 399, 100, 0, -1};
    const BarLayout layout = LayOutBar(info, 230, kCell, kMinThumb);
    // 150 pixels of room for 300 positions: a pixel is two positions.
    EXPECT_EQ(DragPosition(info, layout, 0, 10), 20);
    EXPECT_EQ(DragPosition(info, layout, 0, 1000), 300);
    EXPECT_EQ(DragPosition(info, layout, 100, -1000), 0);
    // No room to move: the thumb stays.
    const ScrollInfo full{0, 99, 100, 0, -1};
    EXPECT_EQ(DragPosition(full, LayOutBar(full, 230, kCell, kMinThumb), 0, 50), 0);
}

}  // namespace
