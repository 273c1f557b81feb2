/*
 * Runs table detection on whole pages and checks which grids become tables and what a table takes
 * with it. The tests draw rules and text on a page, detect, and then look at the page's table
 * areas, the cells and the words that are left. Detection from the rules, from areas given by the
 * user, the search that only finds areas and the analysis of a single area are each covered. The
 * last tests check the turning of areas with the page and the rule that decides whether a cell
 * holds text.
 */
#include <gtest/gtest.h>

#include <memory>

#include "layout/consumed_rulings.h"
#include "layout/table_detection.h"
#include "table_test_pages.h"

using namespace tabletest;

namespace {

// Every test checks that the words of its pages are freed exactly once with them.
class DetectionTest : public ::testing::Test {
protected:
    void SetUp() override { wordsBefore_ = CTextWord::LiveCount(); }
    void TearDown() override {
        // The found tables go with the page, so the words in their cells are released here too;
        // only then can the count be compared.
        builder_.reset();
        EXPECT_EQ(CTextWord::LiveCount(), wordsBefore_);
    }

    CTextPage& page() { return builder_->page(); }
    void Detect(bool structure = false) {
        GroupList none;
        DetectTables(page(), boxes_.empty() ? none : boxes_, structure, false);
    }

    std::unique_ptr<PageBuilder> builder_ = std::make_unique<PageBuilder>();
    // Bare pointers to fills which the page owns. They are offered to detection as possible cell
    // shading.
    GroupList boxes_;
    int64_t wordsBefore_ = 0;
};

// Two blocks of text are not enough: the rules form a single cell, and both blocks lie in it.
TEST_F(DetectionTest, FrameAroundTextIsNoTable) {
    AddRuledGrid(*builder_, {100, 200}, {100, 300});
    AddTextBlock(*builder_, L"framed", 110, 110);
    AddTextBlock(*builder_, L"text", 110, 150);
    Detect();
    EXPECT_TRUE(page().tableAreas.empty());
    EXPECT_EQ(PageWords(page()).size(), 2u);
}

TEST_F(DetectionTest, GridNeedsTextInTwoCells) {
    AddRuledGrid(*builder_, {100, 130, 160}, {100, 200, 300});
    // All the text lies in one of four cells, so the grid is refused. The second half of the test
    // differs only by a word in the opposite corner cell.
    AddTextBlock(*builder_, L"one", 110, 105, 0);
    Detect();
    EXPECT_TRUE(page().tableAreas.empty());

    builder_ = std::make_unique<PageBuilder>();  // rules are split once per page
    AddRuledGrid(*builder_, {100, 130, 160}, {100, 200, 300});
    AddTextBlock(*builder_, L"one", 110, 105, 0);
    AddTextBlock(*builder_, L"two", 210, 135, 1);
    Detect();
    ASSERT_EQ(page().tableAreas.size(), 1u);
    const CLogicTable& table = *page().tableAreas[0]->table;
    // Rows and columns are counted from 1 here.
    EXPECT_EQ(CellText(*CellAt(table, 1, 1)), L"one");
    EXPECT_EQ(CellText(*CellAt(table, 2, 2)), L"two");
    EXPECT_TRUE(page().items.empty());
}

// A stroked zigzag of `steps` slanted pieces from x0 to x1 between the heights y0 and y1.
PageGraphicGroup* AddZigzag(PageBuilder& page, float x0, float x1, float y0, float y1, int steps) {
    // The path only supplies a group that the page owns; its own pieces are deleted and replaced
    // by the slanted ones below.
    PageGraphicGroup* group = page.AddGraphic(testkit::MakeLinePath(x0, y0, x0, y0));
    for (PageGraphic* piece : group->pieces) DeletePageGraphic(piece);
    group->pieces.clear();
    const float step = (x1 - x0) / static_cast<float>(steps);
    for (int k = 0; k < steps; ++k) {
        const float x = x0 + step * static_cast<float>(k);
        const bool up = k % 2 == 0;
        // Even steps go from y1 to y0 and odd ones back, so each piece starts where the one before
        // ended. From 100 to 400 in 30 steps, each piece is 10 wide.
        group->pieces.push_back(
            testkit::MakeLinePiece(x, up ? y1 : y0, x + step, up ? y0 : y1, 1.5f));
    }
    // The pieces were added by hand, so the group's box has to be set by hand too.
    group->x = x0;
    group->y = y0;
    group->w = x1 - x0;
    group->h = y1 - y0;
    return group;
}

// A chart's grid with its labels is no table: a curve plotted across most of it makes the cells
// a drawing's, whose legend and labels would otherwise move into cells and lose their rules.
// A small diagram inside one cell leaves the table a table.
TEST_F(DetectionTest, AGridAPlottedCurveCrossesIsAChart) {
    for (const bool acrossTheGrid : {true, false}) {
        SCOPED_TRACE(acrossTheGrid);
        builder_ = std::make_unique<PageBuilder>();
        AddRuledGrid(*builder_, {100, 130, 160, 190}, {100, 200, 300, 400});
        AddTextBlock(*builder_, L"one", 110, 105, 0);
        AddTextBlock(*builder_, L"two", 210, 135, 1);
        if (acrossTheGrid) {
            // This curve spans the full width of 300 and 70 of the 90 units of height. The small
            // one in the other branch stays inside the last cell, which runs from 300 to 400 and
            // from 160 to 190.
            AddZigzag(*builder_, 100, 400, 110, 180, 30);
        } else {
            AddZigzag(*builder_, 305, 395, 165, 185, 30);
        }
        Detect();
        EXPECT_EQ(page().tableAreas.size(), acrossTheGrid ? 0u : 1u);
        // A refused grid leaves both words on the page; an accepted one has moved them into its
        // cells.
        EXPECT_EQ(PageWords(page()).size(), acrossTheGrid ? 2u : 0u);
    }
}

TEST_F(DetectionTest, CellCoveringMostOfTheGridRejectsIt) {
    // One cell spans columns 1-2 and rows 1-2 of 340 x 240: 83 % wide, 71 % high.
    AddRule(*builder_, 100, 100, 340, 100);
    // This rule and the vertical one at 200 are short on purpose: they stop at the large cell from
    // 100 to 300 and 100 to 200, so nothing divides it.
    AddRule(*builder_, 300, 150, 340, 150);
    AddRule(*builder_, 100, 200, 340, 200);
    AddRule(*builder_, 100, 240, 340, 240);
    AddRule(*builder_, 100, 100, 100, 240);
    AddRule(*builder_, 200, 200, 200, 240);
    AddRule(*builder_, 300, 100, 300, 240);
    AddRule(*builder_, 340, 100, 340, 240);
    // The two words lie in different cells of the bottom row. The need for text in two cells is
    // therefore met, and the refusal is due to the large cell alone.
    AddTextBlock(*builder_, L"aa", 110, 210, 0);
    AddTextBlock(*builder_, L"bb", 210, 210, 1);
    Detect();
    EXPECT_TRUE(page().tableAreas.empty());
}

TEST_F(DetectionTest, AcceptedTableTakesTextBordersFillsAndRules) {
    // The fill covers exactly the first row, 100 to 130, across all three columns, so the header
    // cells must take its colour and the row below must not.
    PageGraphicGroup* shade =
        builder_->AddGraphic(testkit::MakeFilledRect(100, 100, 300, 30, {200, 200, 200}, 0));
    boxes_.push_back(shade);
    AddRuledGrid(*builder_, {100, 130, 160, 190}, {100, 200, 300, 400});
    AddTextBlock(*builder_, L"Name", 110, 108, 0);
    AddTextBlock(*builder_, L"Size", 210, 108, 1);
    AddTextBlock(*builder_, L"apple", 110, 138, 2);
    AddTextBlock(*builder_, L"pear", 110, 168, 3);
    AddTextBlock(*builder_, L"outside", 100, 300, 4);
    Detect();
    ASSERT_EQ(page().tableAreas.size(), 1u);
    const CMarkedArea& area = *page().tableAreas[0];
    const CLogicTable& table = *area.table;
    EXPECT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.ColumnCount(), 3);
    // Five of the nine cells hold no text; they are part of the table all the same.
    EXPECT_EQ(table.cells.size(), 9u);
    const LogicTableCell& header = *CellAt(table, 1, 2);
    EXPECT_EQ(CellText(header), L"Size");
    EXPECT_EQ(header.fillRed, 200);
    EXPECT_EQ(CellAt(table, 2, 1)->fillValue, 0);
    EXPECT_EQ(header.borders.sides[kSideTop].lineValue, 255);
    EXPECT_EQ(header.borders.widths[kSideLeft], 1);
    EXPECT_TRUE(shade->decoration);
    EXPECT_EQ(PageWords(page()), std::vector<std::wstring>{L"outside"});

    // Detection only marks what the table used. The drawings leave the page in this separate step.
    RemoveConsumedGraphics(page().graphics);
    EXPECT_TRUE(page().graphics.empty());  // every rule and the shading became the table
}

TEST_F(DetectionTest, StructureFlagsUseTheRulingsUntilTheirBuildersExist) {
    AddRuledGrid(*builder_, {100, 130, 160}, {100, 200, 300});
    AddTextBlock(*builder_, L"one", 110, 105, 0);
    AddTextBlock(*builder_, L"two", 210, 135, 1);
    Detect(true);
    ASSERT_EQ(page().tableAreas.size(), 1u);
    // With the structure flag set, the two by two grid still gives its four ruled cells.
    EXPECT_EQ(page().tableAreas[0]->table->cells.size(), 4u);
}

TEST_F(DetectionTest, PageWithoutRulesOrWithOneDirectionOnlyHasNoTables) {
    AddTextBlock(*builder_, L"plain", 110, 105);
    Detect();
    EXPECT_TRUE(page().tableAreas.empty());
    builder_ = std::make_unique<PageBuilder>();
    AddTextBlock(*builder_, L"plain", 110, 105);
    // Two horizontal rules give rows but no column edges, so there is no grid to build on.
    AddRule(*builder_, 100, 100, 300, 100);
    AddRule(*builder_, 100, 200, 300, 200);
    DetectTableAreas(page());
    EXPECT_TRUE(page().tableAreas.empty());
}

TEST_F(DetectionTest, UserAreasAreCopiedAndBuiltAsTheyStand) {
    // A single framed cell is refused when detection searches by itself, but an area given by the
    // user is taken as it is.
    std::unique_ptr<CMarkedArea> framed(testkit::MakeTableArea({100, 200}, {100, 300}));
    auto bare = std::make_unique<CMarkedArea>();  // no lines at all: skipped
    bare->x = bare->y = 10;
    bare->w = bare->h = 50;
    AddTextBlock(*builder_, L"inside", 110, 110);
    GroupList none;
    DetectTablesInAreas({framed.get(), bare.get()}, page(), none, 0);
    ASSERT_EQ(page().tableAreas.size(), 1u);
    const CMarkedArea& copy = *page().tableAreas[0];
    EXPECT_NE(&copy, framed.get());
    // The table is built in the page's copy. The caller's area is left without one and still
    // belongs to the caller.
    EXPECT_EQ(framed->table, nullptr);
    EXPECT_EQ(copy.table->cells.size(), 1u);
    EXPECT_EQ(CellText(*copy.table->cells[0]), L"inside");
    EXPECT_TRUE(page().items.empty());
}

TEST_F(DetectionTest, DialogSearchLeavesTextAndDrawingsAlone) {
    AddRuledGrid(*builder_, {100, 130, 160}, {100, 200, 300});
    AddTextBlock(*builder_, L"one", 110, 105, 0);
    AddTextBlock(*builder_, L"two", 210, 135, 1);
    page().pageNumber = 4;
    // Counted before the search, because this kind of search must not add, cut or remove any
    // drawing.
    const size_t groups = page().graphics.size();
    DetectTableAreas(page());
    ASSERT_EQ(page().tableAreas.size(), 1u);
    const CMarkedArea& area = *page().tableAreas[0];
    EXPECT_EQ(area.page, 4);
    EXPECT_EQ(area.table->cells.size(), 4u);
    // The cells exist with their spans, but they are not filled, so both words remain on the page.
    EXPECT_EQ(area.table->cells[0]->content, nullptr);
    EXPECT_TRUE(page().rulingsReady);
    EXPECT_EQ(PageWords(page()).size(), 2u);
    EXPECT_EQ(page().graphics.size(), groups);
}

TEST_F(DetectionTest, AreaAnalysisSplitsThePageRulesOnce) {
    AddRuledGrid(*builder_, {100, 130, 160}, {100, 200, 300});
    AddRuledGrid(*builder_, {300, 330}, {100, 200, 300});
    CMarkedArea first, second;
    // The first area covers the grid with three row edges, the second the one 140 below it with
    // two. They share the column edges, which gives four cells and two.
    first.x = second.x = 100;
    first.y = 100;
    second.y = 300;
    first.w = second.w = 200;
    first.h = 60;
    second.h = 30;
    DetectTableInArea(first, page(), false, false);
    ASSERT_TRUE(page().rulingsReady);
    // The first call splits the rules of the entire page, including those of the second grid. If
    // the second call split them again, this sum would grow.
    const size_t rules = page().horizontalRulings.size() + page().verticalRulings.size();
    DetectTableInArea(second, page(), false, false);
    EXPECT_EQ(page().horizontalRulings.size() + page().verticalRulings.size(), rules);
    ASSERT_NE(first.table, nullptr);
    EXPECT_EQ(CellSpans(*first.table).size(), 4u);
    // The outer lines of an area are also the ends of its sorted lists, so both must point to the
    // same line.
    EXPECT_EQ(first.horizontalLines.front(), first.topLine);
    EXPECT_EQ(first.verticalLines.back(), first.rightLine);
    ASSERT_NE(second.table, nullptr);
    EXPECT_EQ(second.table->cells.size(), 2u);

    DetectTableInArea(first, page(), false, false);  // again: lines and table replaced
    EXPECT_EQ(first.table->cells.size(), 4u);
    // Three and not six: the lines of the earlier run are dropped before the new ones are put in.
    EXPECT_EQ(first.horizontalLines.size(), 3u);
}

struct TurnCase {
    int angle;
    // Holds the edges of the turned box and not its size: left, top, right, bottom.
    IntBox expected;
};

class TurnRectCase : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnRectCase, AreaDrawnOnTheTurnedPageLandsOnThePage) {
    const TurnCase c = GetParam();
    CMarkedArea area;
    area.x = 10;
    area.y = 20;
    area.w = 100;
    area.h = 50;
    area.horizontalLines.push_back(AreaLine(10, 40, 100, 1));
    // The area runs from (10, 20) to (110, 70) on a page of 600 by 800. At 90 degrees the new x is
    // 600 minus the old y, giving 530 to 580, and the new y is the old x, 10 to 110. At 270
    // degrees x is the old y, 20 to 70, and y is 800 minus the old x, 690 to 790.
    TurnMarkedArea(area, RectF{0, 0, 600, 800}, c.angle);
    EXPECT_EQ(area.x, c.expected.x0);
    EXPECT_EQ(area.y, c.expected.y0);
    EXPECT_EQ(area.x + area.w, c.expected.x1);
    EXPECT_EQ(area.y + area.h, c.expected.y1);
    // After a quarter turn the one horizontal line stands upright and must be found in the
    // vertical list; after a half turn it stays where it was.
    const bool quarter = c.angle == 90 || c.angle == 270;
    EXPECT_EQ(area.verticalLines.size(), quarter ? 1u : 0u);  // the lists change places
}

INSTANTIATE_TEST_SUITE_P(Angles, TurnRectCase,
                         ::testing::Values(TurnCase{0, {10, 20, 110, 70}},
                                           TurnCase{90, {530, 10, 580, 110}},
                                           TurnCase{180, {490, 730, 590, 780}},
                                           TurnCase{270, {20, 690, 70, 790}}));

TEST(TurnRect, TruncatesTheBoxFirst) {
    // The left edge 10.7 becomes 10, not 11, so fractions are cut off and not rounded.
    const IntBox box = TurnRect(RectF{0, 0, 600, 800}, 0, 10.7f, 20.2f, 100, 50);
    EXPECT_EQ(box.x0, 10);
    EXPECT_EQ(box.y0, 20);
    EXPECT_EQ(box.x1, 110);
    EXPECT_EQ(box.y1, 70);
}

TEST(CellHoldsText, CountsTextMoreThanHalfInsideAndRejectsFrames) {
    std::unique_ptr<CLogicTable> table(testkit::MakeGridTable({0, 100, 110}, {0, 100, 110}));
    ItemList text;
    text.push_back(MakeTextBlock(L"x", 10, 10));
    // The cell takes 100 of 110 units, about 91 percent, in both directions. It counts as a frame,
    // and -1 is returned although the text lies inside it.
    EXPECT_EQ(CellHoldsText(*table->cells[0], *table, text), -1);  // 100 of 110 both ways
    EXPECT_EQ(CellHoldsText(*table->cells[1], *table, text), 0);
    LogicTableCell outside;
    // The grid has only two rows, so a cell in row 3 has no edges to measure against and is
    // counted as holding no text.
    outside.firstRow = outside.lastRow = 3;
    outside.firstColumn = outside.lastColumn = 1;
    EXPECT_EQ(CellHoldsText(outside, *table, text), 0);
    DeleteItemList(text);
    EXPECT_TRUE(text.empty());
}

}  // namespace
