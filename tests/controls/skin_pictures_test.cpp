// The skin's pictures: every number the window and its controls load gives a bitmap of its
// fixed size, the four-state strips hold four different images, the corner bitmap marks the
// outside of the rounded corners in cyan, and the check box icons differ per state.

#include <gtest/gtest.h>

#include <set>

#include "controls/skin_pictures.h"

namespace {

// Expected pixel size of one skin bitmap, keyed by the number passed to SkinBitmap.
struct Size {
    int id;
    int width;
    int height;
};

const Size kSizes[] = {
    {131, 135, 45}, {145, 292, 10}, {146, 292, 10},  {153, 80, 20},  {156, 464, 27}, {157, 1, 1},
    {158, 1, 1},    {159, 1, 1},    {160, 1, 1},     {161, 1, 32},   {162, 20, 22},  {163, 1, 1},
    {164, 100, 32}, {165, 432, 58}, {166, 432, 58},  {167, 432, 58}, {168, 432, 58}, {169, 128, 30},
    {170, 128, 30}, {171, 104, 30}, {172, 104, 30},  {173, 80, 20},  {174, 80, 20},  {175, 80, 20},
    {176, 80, 20},  {177, 312, 28}, {178, 312, 28},  {179, 312, 28}, {180, 312, 28}, {181, 1, 1},
    {182, 1, 1},    {183, 278, 62}, {184, 458, 283}, {202, 432, 58}, {205, 10, 5},   {217, 180, 23},
    {219, 180, 23}, {230, 264, 16}, {234, 528, 16},  {238, 312, 28}, {241, 112, 32}, {242, 112, 32},
    {243, 240, 32}, {253, 1, 32},   {256, 112, 32},  {257, 112, 32}, {258, 112, 32}, {259, 112, 32},
    {260, 112, 32}, {261, 112, 32}, {267, 112, 32},  {268, 112, 32}, {269, 112, 32}, {270, 112, 32},
    {271, 112, 32},
};

// Sweeps the whole table, so a bitmap added to the skin needs a row above to be checked here. The
// id in the message tells which row failed, since the loop carries on after a mismatch.
TEST(SkinPictures, EveryBitmapHasItsFixedSize) {
    for (const Size& size : kSizes) {
        const QImage image = SkinBitmap(size.id);
        EXPECT_EQ(image.size(), QSize(size.width, size.height)) << "bitmap " << size.id;
    }
    // Numbers with no bitmap must give a null image. 226 is among them although it is a valid icon
    // number: icons come from SkinIcon, as the last test shows.
    for (int unknown : {0, 130, 200, 226, 999}) EXPECT_TRUE(SkinBitmap(unknown).isNull());
}

// Cuts one state out of a horizontal strip of four equal cells. A 312 pixel strip has cells of 78,
// so index 3 covers x 234 to 311. copy() gives the cell its own buffer, so its bytes hold nothing
// of the neighbouring cells.
QImage Cell(const QImage& strip, int index) {
    const int width = strip.width() / 4;
    return strip.copy(index * width, 0, width, strip.height());
}

TEST(SkinPictures, FourStateStripsHoldFourDifferentImages) {
    for (int id :
         {153, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175, 176, 178, 179, 180, 202,
          230, 234, 238, 241, 242, 256, 257, 258, 259, 260, 261, 267, 268, 269, 270, 271}) {
        const QImage strip = SkinBitmap(id);
        // Identical cells collapse into one entry, so a size of 4 proves that all four differ from
        // one another without comparing each pair.
        std::set<QByteArray> looks;
        for (int state = 0; state < 4; ++state) {
            const QImage cell = Cell(strip, state);
            looks.insert(QByteArray(reinterpret_cast<const char*>(cell.constBits()),
                                    int(cell.sizeInBytes())));
        }
        EXPECT_EQ(looks.size(), 4u) << "bitmap " << id;
    }
}

TEST(SkinPictures, TheCornerBitmapMarksTheOutsideOfBothCornersInCyan) {
    const QImage corners = SkinBitmap(205);
    // Left corner at (0, 0), right corner at (5, 0): the outer pixels are cyan, the inner not.
    EXPECT_EQ(corners.pixel(0, 0), kShapeOutside);
    // The bitmap is 10 by 5, two 5 by 5 corners side by side. Columns 0 and 9 are therefore the
    // outer edges, while 4 and 5 meet in the middle.
    EXPECT_EQ(corners.pixel(9, 0), kShapeOutside);
    EXPECT_NE(corners.pixel(4, 4), kShapeOutside);
    EXPECT_NE(corners.pixel(5, 4), kShapeOutside);
    EXPECT_NE(corners.pixel(4, 0), kShapeOutside);
    EXPECT_NE(corners.pixel(0, 4), kShapeOutside);
}

TEST(SkinPictures, TheScrollSkinIsNineByThreeCellsWithLooksPerRow) {
    const QImage skin = SkinBitmap(131);
    // 135 by 45 pixels make nine columns and three rows of 15 pixel cells; cell(1, 2) starts at
    // (15, 30).
    auto cell = [&](int column, int row) { return skin.copy(column * 15, row * 15, 15, 15); };
    // Row 0 is the normal look, row 1 hover and row 2 pressed. Each is compared with normal only,
    // so hover and pressed may be alike.
    for (int column : {0, 1, 2, 4, 5, 6}) {
        EXPECT_NE(cell(column, 0), cell(column, 1)) << "column " << column << " hover";
        EXPECT_NE(cell(column, 0), cell(column, 2)) << "column " << column << " pressed";
    }
    EXPECT_NE(cell(0, 0), cell(1, 0)) << "up and down arrows";
    EXPECT_NE(cell(8, 0), cell(8, 1)) << "the two corner squares";
}

TEST(SkinPictures, CheckIconsDifferByState) {
    std::set<QByteArray> looks;
    for (int id : {226, 227, 228, 229}) {
        // One common format makes the raw bytes comparable between icons.
        const QImage icon = SkinIcon(id).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(icon.size(), QSize(16, 16)) << id;
        looks.insert(
            QByteArray(reinterpret_cast<const char*>(icon.constBits()), int(icon.sizeInBytes())));
    }
    EXPECT_EQ(looks.size(), 4u);
    EXPECT_EQ(SkinIcon(128).size(), QSize(32, 32));
    EXPECT_FALSE(ProgramIcon().isNull());
    // The reverse of the 226 check: 230 is a bitmap number, so it gives no icon.
    EXPECT_TRUE(SkinIcon(230).isNull());
}

}  // namespace
