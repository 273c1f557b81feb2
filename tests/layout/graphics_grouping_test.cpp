/*
 * Checks how a page's drawn paths and images are reduced to what the layout keeps. Pages are built
 * by hand with known boxes and stamps, GroupPageGraphics or GroupPageImages changes them in place,
 * and the tests read back the page's two lists. Paths may stay, be dropped, be absorbed by an
 * image or turn into a new one. The stamps show which inputs a result came from and in what order
 * the results stand.
 */
#include "layout/graphics_grouping.h"

#include <gtest/gtest.h>

#include "layout_test_util.h"

namespace {

using namespace layouttest;

// A stroked path of `pieces` short strokes whose box is (x, y, w, h).
PageGraphicGroup* Strokes(float x, float y, float w, float h, int pieces = 1, int stamp = 0) {
    // The pieces are identical, so `pieces` raises the number of strokes without changing the box.
    // That is how the tests control density.
    auto* group = new PageGraphicGroup;
    for (int k = 0; k < pieces; ++k) {
        PageGraphic* piece = MakeLinePiece(x, y, x + w, y + h);
        piece->stamp = stamp;
        group->pieces.push_back(piece);
    }
    group->filled = false;
    group->lineValue = 0;
    group->stamp = stamp;
    // The group is assembled by hand, so its box has to be set explicitly to match the pieces.
    SetRect(*group, RectF{x, y, w, h});
    return group;
}

PageImage* Image(float x, float y, float w, float h, int stamp) {
    auto* image = new PageImage;
    SetRect(*image, RectF{x, y, w, h});
    image->stamp = stamp;
    return image;
}

// Copies the pointers into a vector so that the tests can index them. It has to be called after
// the grouping, which may replace or remove images.
std::vector<PageImage*> Images(CTextPage& page) {
    return std::vector<PageImage*>(page.images.begin(), page.images.end());
}

TEST(GroupPageGraphics, EmptyPageIsUnchanged) {
    PageBuilder builder;
    GroupPageGraphics(builder.page());
    EXPECT_TRUE(builder.page().graphics.empty());
    EXPECT_TRUE(builder.page().images.empty());
}

// The first image reaches from -10 to 40 and is cut at the page's left edge, which leaves x 0 and
// width 40. The second is only 0.05 wide and disappears.
TEST(GroupPageGraphics, ImagesOnlyRunTheImagePass) {
    PageBuilder builder;
    builder.AddImage(Image(-10, 20, 50, 30, 1));
    builder.AddImage(Image(100, 20, 0.05f, 30, 2));
    GroupPageGraphics(builder.page());
    const auto images = Images(builder.page());
    ASSERT_EQ(images.size(), 1u);
    EXPECT_FLOAT_EQ(images[0]->x, 0);
    EXPECT_FLOAT_EQ(images[0]->w, 40);
}

TEST(GroupPageGraphics, InvisibleAndTinyPathsAreDropped) {
    PageBuilder builder;
    // A box of 2 by 2 is dropped, while 2 by 2.5 is kept, so one side over the limit is enough.
    // The third path is large and goes only because it is invisible.
    builder.AddGraphic(Strokes(10, 10, 2, 2));
    PageGraphicGroup* kept = builder.AddGraphic(Strokes(10, 50, 2, 2.5f));
    builder.AddGraphic(Strokes(10, 100, 50, 50))->visible = false;
    GroupPageGraphics(builder.page());
    ASSERT_EQ(builder.page().graphics.size(), 1u);
    EXPECT_EQ(builder.page().graphics[0], kept);
}

TEST(GroupPageGraphics, DenseClusterBecomesAnImage) {
    PageBuilder builder;
    // The stamps fall from 50 to 35 as the strokes are added. The image must take the lowest, 35,
    // and not that of the first or last path by position in some other order.
    for (int k = 0; k < 16; ++k) builder.AddGraphic(Strokes(100, 100, 10, 10, 1, 50 - k));
    GroupPageGraphics(builder.page());
    EXPECT_TRUE(builder.page().graphics.empty());
    const auto images = Images(builder.page());
    ASSERT_EQ(images.size(), 1u);
    EXPECT_FLOAT_EQ(images[0]->x, 100);
    EXPECT_FLOAT_EQ(images[0]->y, 100);
    // The strokes are 10 wide and high, and the image gets 2 points more in each direction while
    // its corner stays at 100.
    EXPECT_FLOAT_EQ(images[0]->w, 12);
    EXPECT_FLOAT_EQ(images[0]->h, 12);
    EXPECT_EQ(images[0]->stamp, 35);
}

TEST(GroupPageGraphics, FourStrokesStayPathsInStampOrder) {
    PageBuilder builder;
    // Added with stamps 9, 8, 7, 6, so the expected order 6 to 9 proves that the surviving paths
    // are sorted. The box is the one of the dense case, and only the number of strokes differs.
    for (int k = 0; k < 4; ++k) builder.AddGraphic(Strokes(100, 100, 10, 10, 1, 9 - k));
    GroupPageGraphics(builder.page());
    EXPECT_TRUE(builder.page().images.empty());
    ASSERT_EQ(builder.page().graphics.size(), 4u);
    EXPECT_EQ(builder.page().graphics[0]->stamp, 6);
    EXPECT_EQ(builder.page().graphics[3]->stamp, 9);
}

TEST(GroupPageGraphics, OnlyOverlapInBothDirectionsMakesOneCluster) {
    // Three pieces each; together (six pieces in a 3.5 x 3 box) they are dense.
    PageBuilder together;
    // The boxes span 0 to 2.5 and 1 to 3.5 across and share their full height, so they overlap
    // both ways.
    together.AddGraphic(Strokes(0, 0, 2.5f, 3, 3));
    together.AddGraphic(Strokes(1, 0, 2.5f, 3, 3));
    GroupPageGraphics(together.page());
    EXPECT_TRUE(together.page().graphics.empty());
    EXPECT_EQ(together.page().images.size(), 1u);

    PageBuilder sideBySide;  // one band, two clusters
    // These overlap in height, 1 to 3, but leave a gap from 2.5 to 5 across. Three pieces alone in
    // a 2.5 by 3 box are not dense, so both stay paths.
    sideBySide.AddGraphic(Strokes(0, 0, 2.5f, 3, 3));
    sideBySide.AddGraphic(Strokes(5, 1, 2.5f, 3, 3));
    GroupPageGraphics(sideBySide.page());
    EXPECT_EQ(sideBySide.page().graphics.size(), 2u);
    EXPECT_TRUE(sideBySide.page().images.empty());
}

// A detected table area at (50, 50, 200, 100) whose only word has the given colour.
struct TableAreaPage {
    PageBuilder builder;
    explicit TableAreaPage(Color color) {
        // Two row edges and two column edges give a single cell, so cells[0] is the whole table.
        CLogicTable* table = MakeGridTable({50, 150}, {50, 250});
        FontSpec font;
        table->cells[0]->content = MakeContainer(
            kKindParagraph, {MakeLine({MakeWord(L"cell", 60, 60, 20, 10, font, color)})});
        AddTableArea(builder.page(), table);
        PageGraphicGroup* clippedPath = builder.AddGraphic(Strokes(60, 60, 100, 50, 1, 7));
        // The clip, 80 by 40, is smaller than the path's 100 by 50. The different sizes let the
        // test tell which of the two a result was taken from.
        clippedPath->clipped = true;
        clippedPath->clipX = 60;
        clippedPath->clipY = 60;
        clippedPath->clipW = 80;
        clippedPath->clipH = 40;
    }
};

// The two pages differ only in the word's colour. With black text the clipped path vanishes
// altogether, and with a light grey word it becomes an image.
TEST(GroupPageGraphics, ClippedPathInsideATable) {
    TableAreaPage black({0, 0, 0});
    GroupPageGraphics(black.builder.page());
    EXPECT_TRUE(black.builder.page().graphics.empty());
    EXPECT_TRUE(black.builder.page().images.empty());

    TableAreaPage grey({0.95, 0.95, 0.95});
    EXPECT_TRUE(AreaTableHasNonBlackWord(*grey.builder.page().tableAreas[0]));
    GroupPageGraphics(grey.builder.page());
    const auto images = Images(grey.builder.page());
    ASSERT_EQ(images.size(), 1u);
    EXPECT_FLOAT_EQ(images[0]->x, 60);
    // The image is placed with the clip's width, 80, while its pixel width comes from the path's
    // own 100.
    EXPECT_FLOAT_EQ(images[0]->w, 80);
    EXPECT_FLOAT_EQ(images[0]->pixelWidth, 100);
    EXPECT_EQ(images[0]->stamp, 7);
}

// The same kinds of path that elsewhere turn into images, a clipped one and a dense cluster of 16,
// lie wholly inside the marked area. They must leave neither a path nor a new image there.
TEST(GroupPageGraphics, UserImageAreaHidesClippedPathsAndDenseClusters) {
    PageBuilder builder;
    CMarkedArea imageArea;
    imageArea.kind = kAreaImage;
    SetRect(imageArea, RectF{0, 0, 300, 300});
    builder.page().imageAreas.push_back(&imageArea);
    PageGraphicGroup* clippedPath = builder.AddGraphic(Strokes(10, 10, 50, 50));
    clippedPath->clipped = true;
    clippedPath->clipX = 10;
    clippedPath->clipY = 10;
    clippedPath->clipW = 50;
    clippedPath->clipH = 50;
    for (int k = 0; k < 16; ++k) builder.AddGraphic(Strokes(100, 100, 10, 10));
    GroupPageGraphics(builder.page());
    EXPECT_TRUE(builder.page().graphics.empty());
    EXPECT_TRUE(builder.page().images.empty());
}

// Three images overlap and become one box from 0 to 30 across and 0 to 35 down. It takes the
// lowest stamp of the three, 5, and so follows the separate image with stamp 1, whatever the order
// of adding.
TEST(GroupPageImages, TouchingImagesMergeIntoStampOrder) {
    PageBuilder builder;
    builder.AddImage(Image(300, 300, 20, 20, 1));
    builder.AddImage(Image(0, 0, 20, 20, 9));
    builder.AddImage(Image(10, 10, 20, 20, 5));
    builder.AddImage(Image(5, 15, 20, 20, 7));
    GroupPageImages(builder.page());
    const auto images = Images(builder.page());
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0]->stamp, 1);
    EXPECT_EQ(images[1]->stamp, 5);
    EXPECT_FLOAT_EQ(images[1]->x, 0);
    EXPECT_FLOAT_EQ(images[1]->y, 0);
    EXPECT_FLOAT_EQ(images[1]->w, 30);
    EXPECT_FLOAT_EQ(images[1]->h, 35);
}

TEST(GroupPageImages, ClampingSizesOnly) {
    PageBuilder builder(100, 100);
    builder.AddImage(Image(50, -5, 200, 300, 1));
    GroupPageImages(builder.page());
    const auto images = Images(builder.page());
    ASSERT_EQ(images.size(), 1u);
    // The top moves from -5 to 0. The width of 200 is cut to the page's 100 although x stays at
    // 50, so the box still ends at 150.
    EXPECT_FLOAT_EQ(images[0]->y, 0);
    EXPECT_FLOAT_EQ(images[0]->w, 100);  // only the size is clamped, not the right edge
    EXPECT_FLOAT_EQ(images[0]->h, 100);
}

// There are 10,100 images of 1 by 1, set 2 apart so that none touch and merging cannot reduce
// them. Their stamps start at 2, so the expected stamp 1 belongs to the new page image and to no
// input.
TEST(GroupPageGraphics, TooManyImagesBecomeOnePageImage) {
    PageBuilder builder(612, 792);
    for (int row = 0; row < 101; ++row) {
        for (int col = 0; col < 100; ++col) {
            builder.AddImage(Image(2.0f * col, 2.0f * row, 1, 1, row * 100 + col + 2));
        }
    }
    builder.AddGraphic(Strokes(400, 400, 50, 1));
    GroupPageGraphics(builder.page());
    EXPECT_TRUE(builder.page().graphics.empty());
    const auto images = Images(builder.page());
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->stamp, 1);
    EXPECT_FLOAT_EQ(images[0]->w, 612);
    EXPECT_FLOAT_EQ(images[0]->h, 792);
}

// The inner path starts half a point left of the image, within its margin. The image grows to take
// it in: its left edge moves to 99.5 and its right edge stays at 150, which gives 50.5. The other
// path lies 50 points below the image and is kept.
TEST(GroupPageGraphics, PathInsideAnImageIsAbsorbed) {
    PageBuilder builder;
    builder.AddImage(Image(100, 100, 50, 50, 3));
    PageGraphicGroup* inside = builder.AddGraphic(Strokes(99.5f, 120, 30, 1));
    inside->pieces[0]->width = 2;  // margin 1
    PageGraphicGroup* outside = builder.AddGraphic(Strokes(97, 200, 30, 1));
    GroupPageGraphics(builder.page());
    ASSERT_EQ(builder.page().graphics.size(), 1u);
    EXPECT_EQ(builder.page().graphics[0], outside);
    const auto images = Images(builder.page());
    ASSERT_EQ(images.size(), 1u);
    EXPECT_FLOAT_EQ(images[0]->x, 99.5f);
    EXPECT_FLOAT_EQ(images[0]->w, 50.5f);
}

TEST(FindCoveringImage, MarginByFillAndLineWidth) {
    PageBuilder builder;
    builder.AddImage(Image(100, 100, 50, 50, 1));
    // These groups are never added to the page, so the test owns them. The filled box and the thin
    // stroke both start 1.5 points left of the image, and only the filled one still counts as
    // covered.
    std::unique_ptr<PageGraphicGroup> filled(MakeFilledRect(98.5f, 110, 20, 20));
    EXPECT_NE(FindCoveringImage(builder.page(), *filled), nullptr);
    std::unique_ptr<PageGraphicGroup> thin(Strokes(98.5f, 110, 20, 1));
    EXPECT_EQ(FindCoveringImage(builder.page(), *thin), nullptr);
    // A group without pieces has no line width to take a margin from. It must still be found
    // covered when its box lies inside the image.
    std::unique_ptr<PageGraphicGroup> none(new PageGraphicGroup);
    none->filled = false;
    SetRect(*none, RectF{100, 110, 10, 10});
    EXPECT_NE(FindCoveringImage(builder.page(), *none), nullptr);
}

}  // namespace
