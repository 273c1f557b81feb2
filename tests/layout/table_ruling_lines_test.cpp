/*
 * Checks the way from drawn page graphics to table areas. SplitRulingLines sorts a page's pieces
 * into horizontal and vertical rulings, joins collinear runs and drops unsuitable lines;
 * FindCandidateGrids then forms framed areas from clusters of them. TakeAreaLines and
 * CollectAreaPageLines start instead from an area with a given rectangle and pick lines out of the
 * same two lists, so the split has to come first in both uses. CollectAreaText works on the page
 * itself and copies the text items of a rectangle.
 */
#include <gtest/gtest.h>

#include <memory>

#include "layout/ruling_lines.h"
#include "table_test_pages.h"

using namespace tabletest;

namespace {

// Holds plain pointers and deletes none of them, unlike Grids below.
struct Split {
    LineList horizontal;
    LineList vertical;
};

// The page size is passed on because page-wide and page-high rules are judged against it.
Split SplitPage(CTextPage& page) {
    Split split;
    SplitRulingLines(page.graphics, split.horizontal, split.vertical, page.w, page.h);
    return split;
}

struct SlopeCase {
    float dx, dy;
    int expectedHorizontal, expectedVertical;
};

class RulingSlope : public ::testing::TestWithParam<SlopeCase> {};

// The angle is cut to whole degrees before it is compared with 5, so the real limit lies just
// under 6. The longer extent picks the direction to test, and a piece that fails there is dropped,
// not tried the other way. Equal extents go to the vertical test.
TEST_P(RulingSlope, TakesPiecesSlopedUpToFiveDegrees) {
    const SlopeCase c = GetParam();
    PageBuilder page;
    AddRule(page, 100, 100, 100 + c.dx, 100 + c.dy, 1);
    Split split = SplitPage(page.page());
    EXPECT_EQ(static_cast<int>(split.horizontal.size()), c.expectedHorizontal);
    EXPECT_EQ(static_cast<int>(split.vertical.size()), c.expectedVertical);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RulingSlope,
    ::testing::Values(SlopeCase{31, 3, 1, 0},   // 5.5 degrees truncates to 5
                      SlopeCase{27, 3, 0, 0},   // 6.3 degrees: no ruling, not tried as vertical
                      SlopeCase{3, 31, 0, 1},   // the vertical twin
                      SlopeCase{3, 27, 0, 0},   //
                      SlopeCase{2, 2, 0, 0},    // a diagonal is tested as vertical: 45 degrees
                      SlopeCase{200, 0, 1, 0},  //
                      SlopeCase{0, 200, 0, 1}));

// With no extent either way the piece counts as vertical, and its line width becomes its height.
// So a dot drawn with a wide pen can pass as a short ruling: 8 is kept, 6 is too small.
TEST(SplitRulingLines, ZeroLengthPieceIsVerticalOfItsLineWidth) {
    PageBuilder thin, thick;
    AddRule(thin, 50, 50, 50, 50, 6);
    AddRule(thick, 50, 50, 50, 50, 8);
    Split thinSplit = SplitPage(thin.page());
    Split thickSplit = SplitPage(thick.page());
    EXPECT_TRUE(thinSplit.vertical.empty());  // 6 long: the tiny-line rule drops it
    ASSERT_EQ(thickSplit.vertical.size(), 1u);
    EXPECT_FLOAT_EQ(thickSplit.vertical.front()->ruling.h, 8);
    EXPECT_FALSE(thickSplit.vertical.front()->ruling.horizontal);
}

// The rule is drawn from right to left, yet the box starts at the smaller x. Its width is the
// drawn length plus the line width, 200 + 2 = 202; the expected lengths in later tests contain
// this addition as well. The last argument, 17, comes back as the line's stamp.
TEST(SplitRulingLines, SetsWorkingBoxFlagAndStamp) {
    PageBuilder page;
    AddRule(page, 300, 40, 100, 40, 2, {}, 17);
    Split split = SplitPage(page.page());
    ASSERT_EQ(split.horizontal.size(), 1u);
    const PageGraphic& line = *split.horizontal.front();
    EXPECT_TRUE(line.ruling.horizontal);
    EXPECT_FLOAT_EQ(line.ruling.x, 100);
    EXPECT_FLOAT_EQ(line.ruling.w, 202);
    EXPECT_FLOAT_EQ(line.ruling.h, 2);
    EXPECT_EQ(line.stamp, 17);
}

// Each rule differs from an ordinary one in a single property, so a failure points at one filter.
// The rule at y = 50 is the only one that may remain: its third channel is 240, and the colour
// filter needs all three to be near white.
TEST(SplitRulingLines, SkipsFilledUsedCurvedNearWhiteAndSmallFrames) {
    PageBuilder page;
    AddRule(page, 0, 10, 200, 10)->filled = true;
    AddRule(page, 0, 20, 200, 20)->decoration = true;
    AddRule(page, 0, 30, 200, 30)->pieces[0]->curve = true;
    AddRule(page, 0, 40, 200, 40, 1, {251, 251, 251});
    AddRule(page, 0, 50, 200, 50, 1, {251, 251, 240});  // not white in every channel
    PageGraphicGroup* box = testkit::MakeFilledRect(300, 300, 12, 12);
    // Clearing the flag takes the box past the filter for filled shapes, so only its small size
    // can exclude it.
    box->filled = false;  // a stroked check box
    page.AddGraphic(box);
    Split split = SplitPage(page.page());
    ASSERT_EQ(split.horizontal.size(), 1u);
    EXPECT_FLOAT_EQ(split.horizontal.front()->ruling.y, 50);
    EXPECT_TRUE(split.vertical.empty());
}

// The result tells whether there was anything to look at, so the empty page must be reported as
// false, not as success with empty lists.
TEST(SplitRulingLines, NoGroupsGiveFalse) {
    PageBuilder page;
    LineList h, v;
    EXPECT_FALSE(SplitRulingLines(page.page().graphics, h, v, 612, 792));
}

// The line width is 0, so the boxes end exactly where the rules do and the gap is the tested
// number. At 4 the two become one line from 0 to 200, at 4.5 they stay apart.
TEST(JoinLineRuns, JoinsCollinearPiecesUpToFourApart) {
    for (float gap : {4.0f, 4.5f}) {
        PageBuilder page;
        AddRule(page, 0, 100, 100, 100, 0);
        PageGraphicGroup* second = AddRule(page, 100 + gap, 100, 200, 100, 0);
        Split split = SplitPage(page.page());
        if (gap == 4.0f) {
            ASSERT_EQ(split.horizontal.size(), 1u);
            const PageGraphic& joined = *split.horizontal.front();
            EXPECT_FLOAT_EQ(joined.ruling.w, 200);
            ASSERT_EQ(joined.ruling.pieces.size(), 1u);
            // The line that stays records the piece it absorbed, and that piece is flagged as
            // merged, so it is not lost although it has no list entry of its own.
            EXPECT_EQ(joined.ruling.pieces[0], second->pieces[0]);
            EXPECT_TRUE(second->pieces[0]->ruling.merged);
        } else {
            EXPECT_EQ(split.horizontal.size(), 2u);
        }
    }
}

TEST(DropUnframedPageRules, PageWideHorizontalNeedsOneEndVerticalBothEnds) {
    // 612 x 792 page: 85 % of the width is 520, of the height 673.
    PageBuilder lone;
    // With its line width the rule is 521 long, just over 0.85 x 612 = 520.2, so it counts as
    // page-wide. Nothing meets either end, and it goes.
    AddRule(lone, 40, 100, 560, 100);
    EXPECT_TRUE(SplitPage(lone.page()).horizontal.empty());

    PageBuilder leftEnd;
    AddRule(leftEnd, 40, 100, 560, 100);
    // Meets the left end at x = 40. One end is enough for a horizontal rule, so the same line now
    // stays.
    AddRule(leftEnd, 40, 100, 40, 200);
    EXPECT_EQ(SplitPage(leftEnd.page()).horizontal.size(), 1u);

    PageBuilder topOnly;
    // 681 long against a limit of 673.2. The cross rule at the top alone does not save it; the
    // last case adds one at the bottom too.
    AddRule(topOnly, 300, 50, 300, 730);
    AddRule(topOnly, 250, 50, 350, 50);
    EXPECT_TRUE(SplitPage(topOnly.page()).vertical.empty());

    PageBuilder bothEnds;
    AddRule(bothEnds, 300, 50, 300, 730);
    AddRule(bothEnds, 250, 50, 350, 50);
    AddRule(bothEnds, 250, 730, 350, 730);
    EXPECT_EQ(SplitPage(bothEnds.page()).vertical.size(), 1u);
}

// Owns the areas that FindCandidateGrids puts in the list and frees them at the end of a test,
// also when an ASSERT leaves it early. Pass it by reference only: a copy would delete the same
// areas a second time.
struct Grids {
    AreaList areas;
    ~Grids() {
        for (CMarkedArea* area : areas) delete area;
    }
};

// The split lists end with this function while the areas live on in grids. The page graphics are
// handed over as well, because curved pieces are kept out of the split lists yet still count
// against a grid.
void FindGrids(CTextPage& page, Grids& grids) {
    Split split = SplitPage(page);
    FindCandidateGrids(grids.areas, split.horizontal, split.vertical, page.graphics);
}

// The 240 between the two grids keeps them apart, and the areas come out from top to bottom. An
// area's frame lines are also the first and last entries of its own lists, so code that walks a
// list meets the frame as well as the inner lines.
TEST(FindCandidateGrids, FramesEachClusterAndCopiesItsInnerLines) {
    PageBuilder page;
    AddRuledGrid(page, {100, 130, 160}, {100, 200, 300});
    AddRuledGrid(page, {400, 430, 460}, {100, 200, 300});
    Grids grids;
    FindGrids(page.page(), grids);
    ASSERT_EQ(grids.areas.size(), 2u);
    const CMarkedArea& first = *grids.areas.front();
    EXPECT_FLOAT_EQ(first.y, 100);
    EXPECT_FLOAT_EQ(first.x, 100);
    ASSERT_EQ(first.horizontalLines.size(), 3u);
    ASSERT_EQ(first.verticalLines.size(), 3u);
    EXPECT_EQ(first.horizontalLines.front(), first.topLine);
    EXPECT_EQ(first.horizontalLines.back(), first.bottomLine);
    EXPECT_EQ(first.verticalLines.front(), first.leftLine);
    EXPECT_EQ(first.verticalLines.back(), first.rightLine);
    EXPECT_FLOAT_EQ((*std::next(first.horizontalLines.begin()))->ruling.y, 130);
    EXPECT_FLOAT_EQ(grids.areas.back()->y, 400);
}

// Four separate limits, each on its own page. Three rejections surround one accepted grid, which
// shows how few lines suffice.
TEST(MakeGridArea, RejectsNarrowSparseAndCurvedGrids) {
    {  // 19 wide
        PageBuilder page;
        // Drawn from 100 to 118, plus a line width of 1, makes 19.
        AddRuledGrid(page, {100, 150}, {100, 118});
        Grids grids;
        FindGrids(page.page(), grids);
        EXPECT_TRUE(grids.areas.empty());
    }
    {  // two horizontal lines and one vertical are enough
        PageBuilder page;
        AddRule(page, 100, 100, 200, 100);
        AddRule(page, 100, 150, 200, 150);
        AddRule(page, 150, 100, 150, 150);
        Grids grids;
        FindGrids(page.page(), grids);
        EXPECT_EQ(grids.areas.size(), 1u);
    }
    {  // a circle inside the grid
        PageBuilder page;
        AddRuledGrid(page, {100, 150, 200}, {100, 200, 300});
        // The curve is no ruling itself, but its place inside the grid rejects the whole area, not
        // just the lines around it.
        PageGraphicGroup* circle = AddRule(page, 120, 120, 140, 140);
        circle->pieces[0]->curve = true;
        Grids grids;
        FindGrids(page.page(), grids);
        EXPECT_TRUE(grids.areas.empty());
    }
    {  // 60 high with 9 horizontal lines: rows under 7 on average
        PageBuilder page;
        std::vector<float> rows;
        // The lines are 7.5 apart, but the average divides the height by the number of lines, not
        // of gaps: 60 / 9 is about 6.7, while 60 / 8 would be 7.5 and pass.
        for (int i = 0; i < 9; ++i) rows.push_back(100 + 7.5f * static_cast<float>(i));
        AddRuledGrid(page, rows, {100, 300});
        Grids grids;
        FindGrids(page.page(), grids);
        EXPECT_TRUE(grids.areas.empty());
    }
}

// A drawn box inside a grid: top K, sides u and g, bottom S.
void AddBox(PageBuilder& page, float x, float y, float w, float h) {
    // Four separate rules, not one group, so the sides reach the grid search as ordinary rulings.
    AddRule(page, x, y, x + w, y);
    AddRule(page, x, y, x, y + h);
    AddRule(page, x + w, y, x + w, y + h);
    AddRule(page, x, y + h, x + w, y + h);
}

// From top to bottom the horizontal lines are 0, 50, 80, 100, 130 and 200. Once the first box is
// taken out, the next line is the top of the second. A search that stepped over it would leave
// that box in the grid, so the counts of two and two prove that both are gone.
TEST(MakeGridArea, RemovesDrawnBoxesAndGoesOnAfterThem) {
    PageBuilder page;
    AddRuledGrid(page, {0, 200}, {0, 300});
    AddBox(page, 50, 50, 50, 30);
    AddBox(page, 50, 100, 50, 30);  // right after the first box's bottom line
    Grids grids;
    FindGrids(page.page(), grids);
    ASSERT_EQ(grids.areas.size(), 1u);
    const CMarkedArea& area = *grids.areas.front();
    EXPECT_EQ(area.horizontalLines.size(), 2u);
    EXPECT_EQ(area.verticalLines.size(), 2u);
}

// The sides end at y = 200, where the grid's own bottom rule would serve as the missing fourth
// side. Taking it would leave the area without its frame, so the shape is no box and its three
// lines stay: 2 + 1 horizontal and 2 + 2 vertical.
TEST(MakeGridArea, NeverRemovesAFrameLineAsABoxBottom) {
    PageBuilder page;
    AddRuledGrid(page, {0, 200}, {0, 300});
    // Three sides of a box standing on the grid's bottom rule.
    AddRule(page, 50, 150, 100, 150);
    AddRule(page, 50, 150, 50, 200);
    AddRule(page, 100, 150, 100, 200);
    Grids grids;
    FindGrids(page.page(), grids);
    ASSERT_EQ(grids.areas.size(), 1u);
    const CMarkedArea& area = *grids.areas.front();
    EXPECT_EQ(area.horizontalLines.size(), 3u);
    EXPECT_EQ(area.horizontalLines.back(), area.bottomLine);
    EXPECT_EQ(area.verticalLines.size(), 4u);
}

// The area covers x 100 to 300 and y 100 to 200. Its frame consists of four lines of its own, so
// the rule on the top edge is not added again: top, three inner lines and bottom make 5.
TEST(TakeAreaLines, FramesTheAreaAndCutsLinesAtItsEdges) {
    PageBuilder page;
    AddRule(page, 100, 100, 300, 100);  // on the top edge: the frame stands for it
    AddRule(page, 120, 150, 280, 150);  // inside
    AddRule(page, 50, 170, 150, 170);   // runs in from the left
    AddRule(page, 250, 185, 350, 185);  // runs out to the right
    AddRule(page, 200, 60, 200, 140);   // runs in from above
    Split split = SplitPage(page.page());
    CMarkedArea area;
    SetRect(area, RectF{100, 100, 200, 100});
    TakeAreaLines(area, split.horizontal, split.vertical);
    std::vector<RectF> boxes;
    for (const PageGraphic* line : area.horizontalLines) boxes.push_back(LineBox(*line));
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(area.horizontalLines.front(), area.topLine);
    EXPECT_EQ(area.horizontalLines.back(), area.bottomLine);
    EXPECT_FLOAT_EQ(boxes[1].y, 150);
    EXPECT_FLOAT_EQ(boxes[2].x, 100);  // cut at the area's left edge
    // The rule ends at 150 plus its line width of 1, so 151 - 100 = 51 is left. In the same way
    // the vertical below keeps 141 - 100 = 41.
    EXPECT_FLOAT_EQ(boxes[2].w, 51);
    EXPECT_FLOAT_EQ(boxes[3].x, 250);
    EXPECT_FLOAT_EQ(boxes[3].w, 50);  // up to the right edge
    ASSERT_EQ(area.verticalLines.size(), 3u);
    const RectF down = LineBox(**std::next(area.verticalLines.begin()));
    EXPECT_FLOAT_EQ(down.y, 100);
    EXPECT_FLOAT_EQ(down.h, 41);
    EXPECT_EQ(area.verticalLines.back(), area.rightLine);
}

// The share is measured on the item's own width. Both of the last two are 36 wide, so they need
// more than 18 inside: 20 is enough, 15 is not.
TEST(CollectAreaText, CopiesItemsMoreThanHalfInside) {
    PageBuilder page;
    AddTextBlock(page, L"inside", 110, 110);
    AddTextBlock(page, L"outside", 110, 300);
    AddTextBlock(page, L"across", 280, 110);  // 36 wide, 20 of it inside
    AddTextBlock(page, L"beyond", 285, 110);  // 15 of it inside
    ItemList list;
    CollectAreaText(page.page(), RectF{100, 100, 200, 100}, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NE(dynamic_cast<CTextLineCopy*>(list.front()), nullptr);
    // The list holds copies that belong to the caller; the page keeps its own items.
    for (CTextBase* item : list) delete item;
}

// Only the distance across a line's direction counts, 4 at most. The rule at y = 98 is taken
// although it starts 100 to the right of the area, and the vertical at 302 although it runs far
// above and below. The lines go to nearHorizontal and nearVertical, apart from the area's own line
// lists.
TEST(CollectAreaPageLines, TakesLinesWithinFourPointsAcrossTheirDirection) {
    PageBuilder page;
    AddRule(page, 400, 98, 500, 98);         // beside the area but within its rows
    AddRule(page, 100, 95, 300, 95);         // 5 above
    AddRule(page, 304.5f, 50, 304.5f, 600);  // 4.5 right of it
    AddRule(page, 302, 50, 302, 600);        // 2 right of it
    Split split = SplitPage(page.page());
    CMarkedArea area;
    SetRect(area, RectF{100, 100, 200, 100});
    CollectAreaPageLines(area, split.horizontal, split.vertical);
    ASSERT_EQ(area.nearHorizontal.size(), 1u);
    EXPECT_FLOAT_EQ(area.nearHorizontal.front()->ruling.y, 98);
    ASSERT_EQ(area.nearVertical.size(), 1u);
    EXPECT_FLOAT_EQ(area.nearVertical.front()->ruling.x, 302);
}

}  // namespace
