/*
 * Checks what page records copy, what they own and what they only point to. Records come from the
 * testkit makers as bare pointers, and most are put in a unique_ptr at once so that they are freed
 * when the test ends. The ownership cases depend partly on a memory checker, because a wrong free
 * need not fail an expectation.
 */
#include <gtest/gtest.h>

#include "support/page_builder.h"

using namespace testkit;

namespace {

TEST(PageRecords, CopyFromTakesEverythingButCutPoints) {
    std::unique_ptr<PageGraphic> other(MakeLinePiece(0, 0, 1, 1));
    std::unique_ptr<PageGraphic> src(MakeLinePiece(10, 20, 110, 20, 2.5f, {10, 20, 30}));
    src->curve = true;
    src->usedByTable = true;
    src->dashStyle = kDashDotted;
    src->stamp = 42;
    // The comparison further down is by pointer, so the copy must list this same piece and not a
    // clone of it.
    src->ruling.pieces.push_back(other.get());
    src->ruling.marks = {1, 2, 3};
    src->ruling.merged = true;
    // Filled so that the final check on the copy shows the cut points being left out, not merely
    // absent from the source.
    src->cutPoints.push_back({0, 5});

    std::unique_ptr<PageGraphic> copy(PageGraphic::CopyFrom(*src));
    EXPECT_EQ(copy->points[1].x, 110);
    EXPECT_EQ(copy->green, 20);
    EXPECT_EQ(copy->lineValue, 255);
    EXPECT_EQ(copy->width, 2.5f);
    EXPECT_EQ(copy->w, 100);
    EXPECT_TRUE(copy->curve);
    EXPECT_TRUE(copy->usedByTable);
    EXPECT_EQ(copy->dashStyle, kDashDotted);
    EXPECT_EQ(copy->stamp, 42);
    EXPECT_EQ(copy->ruling.pieces, src->ruling.pieces);
    EXPECT_EQ(copy->ruling.marks, src->ruling.marks);
    EXPECT_TRUE(copy->ruling.merged);
    EXPECT_TRUE(copy->ruling.horizontal);
    EXPECT_TRUE(copy->cutPoints.empty());
}

TEST(PageRecords, GroupFreesItsPiecesButNotMergedRulingPieces) {
    std::unique_ptr<PageGraphic> outside(MakeLinePiece(0, 0, 5, 0));
    auto* group = MakeFilledRect(0, 0, 10, 10);
    ASSERT_EQ(group->pieces.size(), 4u);
    group->pieces[0]->ruling.pieces.push_back(outside.get());
    delete group;
    EXPECT_EQ(outside->w, 5);  // a use after free shows under the sanitizers
    DeletePageGraphic(MakeLinePiece(0, 0, 1, 0));
}

TEST(PageRecords, PageLinkTargetIsThePageNumberText) {
    std::unique_ptr<PageLink> link(MakePageLink(1, 2, 3, 4, 4, 100));
    EXPECT_EQ(link->kind, kLinkPage);
    EXPECT_EQ(link->target, L"4");
    EXPECT_EQ(link->targetY, 100);
    EXPECT_EQ(link->anchor, 0);
    EXPECT_FALSE(link->used);
}

TEST(PageRecords, ImageOwnsItsJpegBytes) {
    std::unique_ptr<PageImage> image(MakeJpegImage(0, 0, 10, 10));
    // Guards the reads from both ends: the JPEG start marker FF D8 and end marker FF D9 take four
    // bytes, so with more than four they cannot overlap.
    ASSERT_GT(image->byteCount, 4);
    EXPECT_EQ(image->pixels[0], 0xFF);
    EXPECT_EQ(image->pixels[1], 0xD8);
    EXPECT_EQ(image->pixels[image->byteCount - 2], 0xFF);
    EXPECT_EQ(image->pixels[image->byteCount - 1], 0xD9);
}

}  // namespace
