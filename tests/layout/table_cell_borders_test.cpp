/*
 * Checks how one table cell gets its borders from the ruling lines near it and its fill from the
 * coloured boxes under it. A test typically puts lines into the fixture's area and boxes into its
 * candidate list, then runs Apply, which paints the boxes into a bitmap and has the cell read
 * lines and bitmap together. It then looks at the cell's border and fill values and at the boxes'
 * decoration flags, which tell whether the cell now stands for a box. The last tests call the
 * bitmap builder and the colour lookup directly, without a cell.
 */
#include <gtest/gtest.h>

#include <memory>

#include "layout/cell_borders.h"
#include "table_test_pages.h"

using namespace tabletest;

namespace {

// A one-cell table from (100, 100) to (200, 150) and an area whose page lines are ours.
struct CellFixture {
    // Row edges come first, then column edges, so the cell is 100 wide and 50 high with its middle
    // at (150, 125). The coordinates in the tests are chosen around these numbers.
    std::unique_ptr<CLogicTable> table{testkit::MakeGridTable({100, 150}, {100, 200})};
    CMarkedArea area;
    // The two vectors own the drawings, while the area and the candidate list hold bare pointers
    // to them.
    std::vector<std::unique_ptr<PageGraphic>> lines;
    std::vector<std::unique_ptr<PageGraphicGroup>> boxes;
    GroupList candidates;
    // Filled while the bitmap is built and read again with that bitmap, so the two belong
    // together.
    ColourTable colours;

    LogicTableCell& cell() { return *table->cells.front(); }

    PageGraphic* Vertical(float x, float y1, float y2, float width = 1, Color color = {}) {
        lines.emplace_back(testkit::MakeLinePiece(x, y1, x, y2, width, color));
        area.nearVertical.push_back(lines.back().get());
        // Sorting after each insertion keeps the list ordered by left edge, so a test may add its
        // lines in any order.
        area.nearVertical.sort(LessByLineLeft);
        return lines.back().get();
    }
    PageGraphic* Horizontal(float y, float x1, float x2, float width = 1, Color color = {}) {
        lines.emplace_back(testkit::MakeLinePiece(x1, y, x2, y, width, color));
        area.nearHorizontal.push_back(lines.back().get());
        area.nearHorizontal.sort(LessByLineTop);
        return lines.back().get();
    }
    // The stamp gives the painting order: the box with the higher stamp lies on top, whatever the
    // order of the calls.
    PageGraphicGroup* Box(float x, float y, float w, float h, Color color, int stamp = 0) {
        boxes.emplace_back(testkit::MakeFilledRect(x, y, w, h, color, stamp));
        candidates.push_back(boxes.back().get());
        return boxes.back().get();
    }
    void Apply(float pageWidth = 612, float pageHeight = 792) {
        // This must come before the border call, because it also fills the colour table which that
        // call reads. Without candidates the result is null, and the tests that use lines only
        // pass that null on.
        std::unique_ptr<FillBitmap> bitmap =
            BuildFillBitmap(colours, candidates, pageWidth, pageHeight);
        SetCellBordersFromLines(*table, cell(), area, candidates, bitmap.get(), colours);
    }
};

TEST(CellBorders, SideLinesWithinThreePoints) {
    // Three units is the last distance that counts: lines at x 97 and 203 and y 97 and 153 give
    // all four sides the value 255, while at 3.5 the sides stay 0. The lines run 10 past the cell
    // at both ends, so the distance alone decides.
    for (float offset : {3.0f, 3.5f}) {
        CellFixture f;
        f.Vertical(100 - offset, 90, 160);
        f.Vertical(200 + offset, 90, 160);
        f.Horizontal(100 - offset, 90, 210);
        f.Horizontal(150 + offset, 90, 210);
        f.Apply();
        const float expected = offset == 3.0f ? 255 : 0;
        for (int side = 0; side < 4; ++side) {
            EXPECT_EQ(f.cell().borders.sides[side].lineValue, expected) << side << " " << offset;
        }
    }
}

// A side line has to cross y 125 and a top line x 150. Both lines here only touch that point with
// one end, which does not count, so the widths stay 0 although the lines lie exactly on the cell's
// edges.
TEST(CellBorders, LineMustHoldTheCellMiddleStrictly) {
    CellFixture f;
    f.Vertical(100, 90, 125);     // ends exactly at the middle
    f.Horizontal(100, 150, 210);  // starts exactly at the middle
    f.Apply();
    EXPECT_EQ(f.cell().borders.widths[kSideLeft], 0);
    EXPECT_EQ(f.cell().borders.widths[kSideTop], 0);
}

TEST(CellBorders, StrokedLinesGiveColourUnstrokedOnlyStyleAndWidth) {
    CellFixture f;
    f.Vertical(100, 90, 160, 2, {255, 0, 0});
    PageGraphic* dashed = f.Vertical(200, 90, 160, 2, {255, 0, 0});
    dashed->stroked = false;
    dashed->dashStyle = kDashDashed;
    f.Apply();
    const CellBorders& b = f.cell().borders;
    EXPECT_EQ(b.sides[kSideLeft].red, 255);
    EXPECT_EQ(b.sides[kSideLeft].lineValue, 255);
    EXPECT_EQ(b.widths[kSideLeft], 2);
    EXPECT_EQ(b.styles[kSideRight], kDashDashed);
    EXPECT_EQ(b.widths[kSideRight], 2);
    // The line itself is red, but without a stroke its colour is not taken over; only its dash
    // style and width are.
    EXPECT_EQ(b.sides[kSideRight].red, 0);
    EXPECT_EQ(b.sides[kSideRight].lineValue, 0);
}

// The two rules meet at y 100 and become one vertical line headed by the first piece. The cell's
// middle, y 125, falls into the second piece, so the border must be red although the joined line
// itself has the default colour.
TEST(CellBorders, JoinedLineGivesThePieceDrawnLastAtTheMiddle) {
    PageBuilder page;
    AddRule(page, 100, 0, 100, 100, 1, {}, 1);
    AddRule(page, 100, 100, 100, 300, 1, {255, 0, 0}, 2);
    LineList horizontal, vertical;
    SplitRulingLines(page.page().graphics, horizontal, vertical, 612, 792);
    ASSERT_EQ(vertical.size(), 1u);
    PageGraphic* joined = vertical.front();
    EXPECT_EQ(PieceAtY(joined, 50), joined);
    EXPECT_EQ(PieceAtY(joined, 150), page.page().graphics[1]->pieces[0]);

    // The joined line belongs to the page above, so it goes straight into the area and not into
    // the fixture's owning vector.
    CellFixture f;
    f.area.nearVertical.push_back(joined);
    f.Apply();
    EXPECT_EQ(f.cell().borders.sides[kSideLeft].red, 255);
}

// A fill value of 255 says that the cell has a fill, 0 that it has none. White is treated as no
// fill.
TEST(CellFill, OneColourUnderTheInteriorFillsTheCell) {
    CellFixture grey;
    PageGraphicGroup* greyBox = grey.Box(100, 100, 100, 50, {200, 200, 200});
    grey.Apply();
    EXPECT_EQ(grey.cell().fillRed, 200);
    EXPECT_EQ(grey.cell().fillBlue, 200);
    EXPECT_EQ(grey.cell().fillValue, 255);
    EXPECT_TRUE(greyBox->decoration);

    CellFixture white;
    PageGraphicGroup* whiteBox = white.Box(100, 100, 100, 50, {255, 255, 255});
    white.Apply();
    EXPECT_EQ(white.cell().fillValue, 0);
    EXPECT_TRUE(whiteBox->decoration);  // the cell stands for it all the same
}

// Each box covers exactly half of the cell, so neither colour prevails. Both must stay drawings,
// because a box marked as decoration is later removed from the page and no cell would show its
// colour.
TEST(CellFill, TwoColoursGiveNoFillAndMarkNothing) {
    CellFixture f;
    PageGraphicGroup* left = f.Box(100, 100, 50, 50, {200, 200, 200});
    PageGraphicGroup* right = f.Box(150, 100, 50, 50, {0, 0, 200});
    f.Apply();
    EXPECT_EQ(f.cell().fillValue, 0);
    EXPECT_FALSE(left->decoration);
    EXPECT_FALSE(right->decoration);
}

TEST(CellFill, AMarkInsideKeepsTheFillItStandsOn) {
    // A header cell's sort mark on the row's dark box: the cell takes the box's colour, as the
    // cells beside it do when they drop the box as a drawing.
    CellFixture f;
    PageGraphicGroup* row = f.Box(50, 100, 300, 50, {31, 59, 107}, 1);
    // The mark covers 36 of the cell's 5000 square units, too little to count as a second colour.
    PageGraphicGroup* mark = f.Box(180, 120, 6, 6, {255, 255, 255}, 2);
    f.Apply();
    EXPECT_EQ(f.cell().fillRed, 31);
    EXPECT_EQ(f.cell().fillBlue, 107);
    EXPECT_EQ(f.cell().fillValue, 255);
    // The cell does not stand for the boxes: the mark stays a drawing.
    EXPECT_FALSE(row->decoration);
    EXPECT_FALSE(mark->decoration);

    // A light box over most of a cell (a chart's legend on its grid) is no fill, and stays.
    CellFixture legend;
    // Within the cell this box covers x 120 to 200 and y 100 to 140, which is 3200 of 5000 square
    // units or 64 percent.
    PageGraphicGroup* box = legend.Box(120, 90, 200, 50, {254, 254, 254});
    legend.Apply();
    EXPECT_EQ(legend.cell().fillValue, 0);
    EXPECT_FALSE(box->decoration);
}

// A cell's shade paints again only the boxes of its colour that lie within the table: a box
// that reaches under the table's top rule from above (a header row of dark fills over a ruled
// body, as a browser prints it) keeps its place among the drawings, or its white text would
// stand on the paper.
TEST(CellFill, TheShadeStandsOnlyForBoxesOfItsColourInTheTable) {
    const Color grey{239, 239, 239}, blue{26, 77, 128};
    struct Case {
        const char* what;
        float x, y, w, h;
        Color colour;
        bool used;
    };
    // The rules are 2 wide, so their outer half reaches 1 beyond the table. The first box ends at
    // y 100.75, under the top rule; the second ends at 101 but starts 40 above the table; the
    // third sticks out by 1 on each side, no farther than the rules do.
    const Case cases[] = {
        {"a dark header box above, its foot under the top rule", 100, 78, 100, 22.75f, blue, false},
        {"a box of the cell's colour reaching far above the table", 100, 60, 100, 41, grey, false},
        {"a box of the cell's colour under half the outer rule", 99, 99, 102, 52, grey, true},
        {"a box of the cell's colour painted before it, within the table", 100, 100, 100, 50, grey,
         true},
    };
    for (const Case& c : cases) {
        CellFixture f;
        f.Horizontal(100, 100, 200, 2);
        f.Horizontal(150, 100, 200, 2);
        f.Vertical(100, 100, 150, 2);
        f.Vertical(200, 100, 150, 2);
        // Stamp 1 puts the tried box below the cell's own grey box with stamp 2. The cell is
        // therefore grey in each case, and only the flag of the lower box varies.
        PageGraphicGroup* box = f.Box(c.x, c.y, c.w, c.h, c.colour, 1);
        PageGraphicGroup* cell = f.Box(100, 100, 100, 50, grey, 2);
        f.Apply();
        EXPECT_EQ(f.cell().fillRed, 239) << c.what;
        EXPECT_TRUE(cell->decoration) << c.what;
        EXPECT_EQ(box->decoration, c.used) << c.what;
    }
}

TEST(CellFill, LaterBoxPaintsOverEarlierOne) {
    CellFixture f;
    f.Box(100, 100, 100, 50, {0, 0, 200}, 5);
    f.Box(90, 90, 120, 70, {200, 200, 200}, 1);  // drawn first although listed second
    f.Apply();
    EXPECT_EQ(f.cell().fillBlue, 200);
    // Both colours have 200 in blue, so it is the red of 0 that proves the box with stamp 5 won
    // over the one with stamp 1.
    EXPECT_EQ(f.cell().fillRed, 0);
    EXPECT_EQ(f.candidates.front()->y, 90);  // left sorted by top for the cells
}

// With a border line above and below, a cell only 10 high has nothing left between them to take a
// colour from. The box stays a drawing even though it matches the cell exactly.
TEST(CellFill, TenHighCellWithBordersHasNoInterior) {
    CellFixture f;
    f.table.reset(testkit::MakeGridTable({100, 110}, {100, 200}));
    f.Horizontal(100, 90, 210);
    f.Horizontal(110, 90, 210);
    PageGraphicGroup* box = f.Box(100, 100, 100, 10, {200, 200, 200});
    f.Apply();
    EXPECT_EQ(f.cell().fillValue, 0);
    EXPECT_FALSE(box->decoration);
}

TEST(CellFill, ColourTableHoldsMoreThan256Colours) {
    CellFixture f;
    for (int i = 0; i < 300; ++i) {
        // Twenty boxes go to a row, 30 apart. The last one, i = 299, lands at x 19 * 30 = 570 and
        // y 14 * 30 = 420, with red 299 % 200 = 99 and green 299 / 200 = 1. No pair of red and
        // green repeats, so 300 boxes need 300 entries.
        const float x = static_cast<float>(i % 20) * 30, y = static_cast<float>(i / 20) * 30;
        f.Box(x, y, 25, 25, {static_cast<double>(i % 200), static_cast<double>(i / 200), 7}, i);
    }
    f.table.reset(testkit::MakeGridTable({420, 445}, {570, 595}));  // over the 300th box
    f.Apply();
    EXPECT_EQ(f.colours.size(), 300u);
    EXPECT_EQ(f.cell().fillRed, 99);
    EXPECT_EQ(f.cell().fillGreen, 1);
}

TEST(CellFill, CellsReachingOffThePageReadNothingOutside) {
    // The same edges serve as rows and columns. On a page of 100 by 100 the first cell sticks out
    // by 40 to the right and below, and the second lies wholly outside, so neither gets a fill
    // although the box covers both.
    for (const auto& edges : {std::vector<float>{80, 140}, std::vector<float>{-50, -10}}) {
        CellFixture f;
        f.table.reset(testkit::MakeGridTable(edges, edges));
        f.Box(-100, -100, 400, 400, {200, 200, 200});
        f.Apply(100, 100);
        EXPECT_EQ(f.cell().fillValue, 0);
    }
    CellFixture inside;  // the same box fills a cell on the page
    inside.table.reset(testkit::MakeGridTable({20, 60}, {20, 60}));
    inside.Box(-100, -100, 400, 400, {200, 200, 200});
    inside.Apply(100, 100);
    EXPECT_EQ(inside.cell().fillValue, 255);
}

TEST(FillBitmap, NoCandidatesOrUnusablePageGiveNoMap) {
    ColourTable colours;
    GroupList none;
    EXPECT_EQ(BuildFillBitmap(colours, none, 612, 792), nullptr);
    std::unique_ptr<PageGraphicGroup> box(testkit::MakeFilledRect(0, 0, 10, 10));
    GroupList one{box.get()};
    EXPECT_EQ(BuildFillBitmap(colours, one, -1, 792), nullptr);
    EXPECT_EQ(BuildFillBitmap(colours, one, 1e9f, 1e9f), nullptr);
    // The fraction is dropped and one is added: 612.5 gives 613, and the whole number 792 gives
    // 793.
    std::unique_ptr<FillBitmap> map = BuildFillBitmap(colours, one, 612.5f, 792);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->width, 613);
    EXPECT_EQ(map->height, 793);
}

TEST(FillColours, SameColourWithinATenBillionth) {
    const FillColour grey{200, 200, 200, 255};
    EXPECT_TRUE(IsSameColor(grey, FillColour{200 + 5e-11, 200, 200, 255}));
    EXPECT_FALSE(IsSameColor(grey, FillColour{200, 200, 200, 255 + 2e-10}));
    // The lookup counts entries from 1, so the second entry gives 2 and 0 is left to mean that the
    // colour is not in the table.
    const ColourTable table{{1, 2, 3, 0}, grey};
    EXPECT_EQ(FindFillColour(table, 200, 200, 200, 255), 2);
    EXPECT_EQ(FindFillColour(table, 200, 200, 201, 255), 0);
}

}  // namespace
