/*
 * Checks how drawn lines and filled boxes become strikes, underlines and highlights on words. Each
 * case draws graphics on a page, gathers line and box candidates from it, and then applies them to
 * the words. The collecting tests stop after the first step and look at the lists. The decorating
 * tests go through DecoratedPage and look at the word's font and highlight fields, and often at
 * the flag that marks a graphic as decoration.
 */
#include "layout/text_decorations.h"

#include <gtest/gtest.h>

#include "layout_test_util.h"

namespace {

using namespace layouttest;

// "Hello world" at (100, 100), size 12: Hello 100..130, world 136..166, y 100..114.4.
struct DecoratedPage {
    PageBuilder builder;
    CTextLine* line;
    DecoratedPage() { line = AddCollectedLine(builder, L"Hello world", 100, 100); }
    CTextWord& hello() { return *AsWord(line->children.front()); }
    CTextWord& world() { return *AsWord(line->children.back()); }
    // Candidates are gathered afresh from the page at the time of the call, so a test must add its
    // graphics first. Both steps get the same skipBoxes value.
    void Decorate(bool skipBoxes = false) {
        GroupList lines, boxes;
        CollectLineCandidates(builder.page(), lines, boxes, skipBoxes);
        ApplyTextDecorations(builder.page(), lines, boxes, skipBoxes);
    }
};

TEST(CollectLineCandidates, PageWithoutGraphics) {
    DecoratedPage page;
    GroupList lines, boxes;
    CollectLineCandidates(page.builder.page(), lines, boxes, false);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(boxes.empty());
    ApplyTextDecorations(page.builder.page(), lines, boxes, false);
    EXPECT_FALSE(page.hello().font.underline);
    EXPECT_FALSE(page.hello().highlighted);
}

// The limit includes its own value: a width of 2.5 is dropped, while 13 - 10 = 3 is kept.
TEST(CollectLineCandidates, LinesNeedThreeUnitsOfWidth) {
    PageBuilder builder;
    PageGraphicGroup* tooShort = builder.AddGraphic(MakeLinePath(10, 10, 12.5f, 10));
    PageGraphicGroup* enough = builder.AddGraphic(MakeLinePath(10, 20, 13, 20));
    GroupList lines, boxes;
    CollectLineCandidates(builder.page(), lines, boxes, false);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], enough);
    EXPECT_NE(lines[0], tooShort);
    EXPECT_TRUE(boxes.empty());
}

TEST(CollectLineCandidates, LineEndingOnAVerticalRuleIsNoCandidate) {
    PageBuilder builder;
    builder.AddGraphic(MakeLinePath(100, 200, 150, 200));  // right end 2 units from the rule
    builder.AddGraphic(MakeLinePath(152, 180, 152, 260));
    builder.AddGraphic(MakeLinePath(100, 300, 150, 300));  // below the rule's extent
    GroupList lines, boxes;
    CollectLineCandidates(builder.page(), lines, boxes, false);
    ASSERT_EQ(lines.size(), 1u);  // the rule itself is no candidate either: no width
    EXPECT_FLOAT_EQ(lines[0]->pieces[0]->y, 300);
    // The first line added is the one that went missing. This ties its absence to the upright rule
    // at 152, whose y range 180 to 260 holds the line's 200 but not the other line's 300.
    EXPECT_TRUE(
        TouchesVerticalRule(builder.page().graphics, *builder.page().graphics[0]->pieces[0]));
}

TEST(IsFrameRectangle, SizeAndSides) {
    // 5 by 5 fails and 5 by 6 passes, so one more unit on a single side is enough.
    std::unique_ptr<PageGraphicGroup> small(MakeFilledRect(0, 0, 5, 5));
    std::unique_ptr<PageGraphicGroup> enough(MakeFilledRect(0, 0, 5, 6));
    std::unique_ptr<PageGraphicGroup> tall(MakeFilledRect(0, 0, 40, 20));
    EXPECT_FALSE(IsFrameRectangle(*small));
    EXPECT_TRUE(IsFrameRectangle(*enough));
    EXPECT_TRUE(IsFrameRectangle(*tall));
    tall->pieces[2]->curve = true;
    EXPECT_FALSE(IsFrameRectangle(*tall));
    std::unique_ptr<PageGraphicGroup> skewed(MakeFilledRect(0, 0, 40, 20));
    skewed->pieces[2]->w = 30;  // top and bottom differ by more than 3
    EXPECT_FALSE(IsFrameRectangle(*skewed));
}

TEST(CollectLineCandidates, BoxCandidatesAndSkipBoxes) {
    PageBuilder builder;
    builder.AddGraphic(MakeFilledRect(0, 0, 5, 6, {255, 255, 0}));
    // At 50 by 20 this box is far larger than the 5 by 6 one that is accepted, so only the clipped
    // flag, set after the box is on the page, can keep it out.
    PageGraphicGroup* clipped = builder.AddGraphic(MakeFilledRect(0, 20, 50, 20));
    clipped->clipped = true;
    GroupList lines, boxes;
    CollectLineCandidates(builder.page(), lines, boxes, false);
    EXPECT_EQ(boxes.size(), 1u);
    GroupList lines2, boxes2;
    CollectLineCandidates(builder.page(), lines2, boxes2, true);
    EXPECT_TRUE(boxes2.empty());
}

// At y 106 the line crosses the words 6 units below their top at 100, a little above the middle of
// their 14.4 height. It ends at 130 with Hello, so world stays plain. A second line one unit lower
// changes the kind from 1 to 2.
TEST(ApplyTextDecorations, StrikeThroughAndDoubleStrike) {
    DecoratedPage page;
    PageGraphicGroup* first = page.builder.AddGraphic(MakeLinePath(100, 106, 130, 106));
    page.Decorate();
    EXPECT_TRUE(page.hello().font.strike);
    EXPECT_EQ(page.hello().font.strikeKind, 1);
    EXPECT_FALSE(page.world().font.strike);
    EXPECT_TRUE(first->decoration);

    DecoratedPage twice;
    twice.builder.AddGraphic(MakeLinePath(100, 106, 130, 106));
    twice.builder.AddGraphic(MakeLinePath(100, 107, 130, 107));
    twice.Decorate();
    EXPECT_EQ(twice.hello().font.strikeKind, 2);
}

TEST(ApplyTextDecorations, UnderlineKindsAndColour) {
    DecoratedPage page;
    PageGraphicGroup* dashed = page.builder.AddGraphic(MakeLinePath(100, 115.9f, 166, 115.9f));
    dashed->pieces[0]->dashStyle = kDashDashed;
    page.Decorate();
    EXPECT_TRUE(page.hello().font.underline);
    EXPECT_EQ(page.hello().font.underlineKind, 3);
    EXPECT_EQ(page.world().font.underlineKind, 3);
    EXPECT_DOUBLE_EQ(page.hello().font.decorationValue, 255);

    DecoratedPage twice;
    twice.builder.AddGraphic(MakeLinePath(100, 115.9f, 130, 115.9f, 1, {10, 20, 30}));
    twice.builder.AddGraphic(MakeLinePath(100, 116.2f, 130, 116.2f, 1, {200, 0, 0}));
    twice.Decorate();
    EXPECT_EQ(twice.hello().font.underlineKind, 2);
    EXPECT_DOUBLE_EQ(twice.hello().font.decorationRed, 200);
    EXPECT_DOUBLE_EQ(twice.hello().font.decorationGreen, 0);
}

TEST(ApplyTextDecorations, LinesOutsideTheTextLineDecorateNothing) {
    // Each row is left x, y, right x, for a text line that spans x 100 to 166 and y 100 to 114.4.
    // The top fifth ends at 102.88, so 101 lies in it. The second row runs 7 past the right end,
    // at a height where a line over Hello does strike. The third lies 4.6 below the words, while
    // 1.5 below still underlines.
    const float lines[][3] = {
        {100, 101, 130},  // in the top fifth of the line's height
        {140, 106, 173},  // reaches more than 6 units past the line's right end
        {100, 119, 130},  // too far below the words
    };
    for (const auto& l : lines) {
        DecoratedPage page;
        PageGraphicGroup* group = page.builder.AddGraphic(MakeLinePath(l[0], l[1], l[2], l[1]));
        page.Decorate();
        EXPECT_FALSE(page.hello().font.strike || page.hello().font.underline) << l[1];
        EXPECT_FALSE(page.world().font.strike || page.world().font.underline) << l[1];
        EXPECT_FALSE(group->decoration);
    }
}

TEST(ApplyTextDecorations, HighlightBoxes) {
    DecoratedPage yellow;
    PageGraphicGroup* box =
        yellow.builder.AddGraphic(MakeFilledRect(99, 99, 70, 16, {255, 255, 0}));
    yellow.Decorate();
    EXPECT_TRUE(yellow.hello().highlighted);
    EXPECT_TRUE(yellow.world().highlighted);
    EXPECT_DOUBLE_EQ(yellow.hello().highlightBlue, 0);
    EXPECT_DOUBLE_EQ(yellow.hello().highlightValue, 255);
    EXPECT_TRUE(box->decoration);

    // The box has the same place and size as the yellow one, so the colour alone decides that it
    // neither highlights nor becomes decoration.
    DecoratedPage white;
    PageGraphicGroup* whiteBox =
        white.builder.AddGraphic(MakeFilledRect(99, 99, 70, 16, {255, 255, 255}));
    white.Decorate();
    EXPECT_FALSE(white.hello().highlighted);
    EXPECT_FALSE(whiteBox->decoration);

    // For a word 14.4 high the limit is 1.25 * 14.4 = 18. This box is 18.5 high and the next one
    // 17.5. Both reach past the word above and below, so only their height tells them apart.
    DecoratedPage tall;  // more than 1.25 times the word's height
    tall.builder.AddGraphic(MakeFilledRect(99, 97.5f, 70, 18.5f, {255, 255, 0}));
    tall.Decorate();
    EXPECT_FALSE(tall.hello().highlighted);

    DecoratedPage nearly;  // less than 1.25 times
    nearly.builder.AddGraphic(MakeFilledRect(99, 98, 70, 17.5f, {255, 255, 0}));
    nearly.Decorate();
    EXPECT_TRUE(nearly.hello().highlighted);

    DecoratedPage preview;
    preview.builder.AddGraphic(MakeFilledRect(99, 99, 70, 16, {255, 255, 0}));
    preview.Decorate(true);
    EXPECT_FALSE(preview.hello().highlighted);
}

}  // namespace
