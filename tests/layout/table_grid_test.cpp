/*
 * Checks how a table is derived from an area's lines. CreateLogicTable turns line positions into
 * row and column edges, and BuildTableCells then groups the slots between them into cells, joining
 * slots that no line separates. CleanGridLines works earlier, on the lines themselves: it
 * completes lines with a free end and drops strays, so it has to run before the table is built.
 * Row and column numbers of cells count from 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "layout/table_grid.h"
#include "table_test_pages.h"

using namespace tabletest;

namespace {

using Spans = std::vector<std::string>;

// Hands the table to the caller and leaves area.table alone, so one area can be rebuilt several
// times in a test. A null table skips the cell step and is returned as it is.
std::unique_ptr<CLogicTable> Rebuild(CMarkedArea& area) {
    std::unique_ptr<CLogicTable> table(CreateLogicTable(area));
    if (table) BuildTableCells(*table, area);
    return table;
}

// Sorts after each insertion, so the list stays ordered from top to bottom and tests can find a
// line by its place between the frame lines.
void AddHorizontal(CMarkedArea& area, float x, float y, float w) {
    area.horizontalLines.push_back(AreaLine(x, y, w, 1));
    SortLinesByTop(area.horizontalLines);
}

void AddVertical(CMarkedArea& area, float x, float y, float h) {
    area.verticalLines.push_back(AreaLine(x, y, 1, h));
    SortLinesByLeft(area.verticalLines);
}

// Three edges each way give 2 x 2 slots, listed row by row. The table's size is the distance
// between its outer edges: 300 - 100 = 200 wide and 160 - 100 = 60 high.
TEST(BuildTableCells, CompleteGridGivesOneCellPerSlotInRowOrder) {
    std::unique_ptr<CMarkedArea> area(testkit::MakeTableArea({100, 130, 160}, {100, 200, 300}));
    auto table = Rebuild(*area);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rowEdges, (std::vector<float>{100, 130, 160}));
    EXPECT_EQ(table->columnEdges, (std::vector<float>{100, 200, 300}));
    EXPECT_FLOAT_EQ(table->w, 200);
    EXPECT_FLOAT_EQ(table->h, 60);
    EXPECT_EQ(CellSpans(*table), (Spans{"r1c1-r1c1", "r1c2-r1c2", "r2c1-r2c1", "r2c2-r2c2"}));
}

// A line anywhere in the area makes an edge through the whole table, but it separates slots only
// where it is drawn. The line under column 1 gives two rows, and column 2 becomes one cell across
// both.
TEST(BuildTableCells, CellsSpanWhereNoLineSeparatesThem) {
    std::unique_ptr<CMarkedArea> area(testkit::MakeTableArea({100, 160}, {100, 200, 300}));
    AddHorizontal(*area, 100, 130, 100);  // only under the first column
    auto table = Rebuild(*area);
    EXPECT_EQ(CellSpans(*table), (Spans{"r1c1-r1c1", "r1c2-r2c2", "r2c1-r2c1"}));

    std::unique_ptr<CMarkedArea> wide(testkit::MakeTableArea({100, 130, 160}, {100, 300}));
    AddVertical(*wide, 200, 130, 30);  // only in the second row
    table = Rebuild(*wide);
    EXPECT_EQ(CellSpans(*table), (Spans{"r1c1-r1c2", "r2c1-r2c1", "r2c2-r2c2"}));
}

// Edge and separation are decided apart: the line of 6 makes a second row, yet it covers too
// little of the 100 wide column to split the cell.
TEST(BuildTableCells, ShortCrossingLineDoesNotSeparateRows) {
    std::unique_ptr<CMarkedArea> area(testkit::MakeTableArea({100, 160}, {100, 200}));
    AddHorizontal(*area, 150, 130, 6);
    auto table = Rebuild(*area);
    EXPECT_EQ(table->RowCount(), 2);
    EXPECT_EQ(CellSpans(*table), (Spans{"r1c1-r2c1"}));
}

TEST(CreateLogicTable, LinesWithinFourOfTheNextGiveOneEdge) {
    struct Case {
        std::vector<float> ys;
        std::vector<float> edges;
    };
    for (const Case& c : {Case{{100, 103, 106}, {100}}, Case{{100, 104.5f}, {100, 104.5f}}}) {
        CMarkedArea area;
        for (float y : c.ys) AddHorizontal(area, 0, y, 100);
        AddVertical(area, 0, 100, 10);
        std::unique_ptr<CLogicTable> table(CreateLogicTable(area));
        ASSERT_TRUE(table);
        EXPECT_EQ(table->rowEdges, c.edges);
    }
}

// Both directions need at least one edge, or the result is null; lines in one list alone are not
// enough. The NaN line shows that a list with entries can still yield no edge.
TEST(CreateLogicTable, EmptyLineListsGiveNoTable) {
    CMarkedArea empty;
    EXPECT_EQ(CreateLogicTable(empty), nullptr);
    EXPECT_EQ(BuildTableFromGrid(empty), nullptr);
    CMarkedArea noVertical;
    AddHorizontal(noVertical, 0, 0, 100);
    EXPECT_EQ(CreateLogicTable(noVertical), nullptr);
    CMarkedArea nowhere;  // lines whose position is not a number give no edge
    AddHorizontal(nowhere, 0, std::nanf(""), 100);
    AddVertical(nowhere, 0, 0, 100);
    EXPECT_EQ(CreateLogicTable(nowhere), nullptr);
}

// One edge bounds no slot, and no edge at all must not be indexed. In both cases the cell list
// stays empty, even though the area has lines.
TEST(BuildTableCells, TablesWithoutTwoEdgesEachWayGetNoCells) {
    std::unique_ptr<CMarkedArea> area(testkit::MakeTableArea({100, 160}, {100, 200}));
    CLogicTable oneRowEdge;
    oneRowEdge.rowEdges = {100};
    oneRowEdge.columnEdges = {100, 200};
    BuildTableCells(oneRowEdge, *area);
    EXPECT_TRUE(oneRowEdge.cells.empty());
    CLogicTable noColumns;
    noColumns.rowEdges = {100, 130, 160};
    BuildTableCells(noColumns, *area);
    EXPECT_TRUE(noColumns.cells.empty());
}

// The line ends at x = 20 with nothing to meet there, so a vertical is added at that end. It
// reaches from the line above down to this one, not on to the bottom frame.
TEST(CleanGridLines, LineWithAFreeEndGetsItsMissingVertical) {
    std::unique_ptr<CMarkedArea> area(testkit::MakeTableArea({0, 200}, {0, 300}));
    AddHorizontal(*area, 0, 100, 20);  // meets the left frame only
    CleanGridLines(*area);
    ASSERT_EQ(area->verticalLines.size(), 3u);
    const RectF added = LineBox(**std::next(area->verticalLines.begin()));
    EXPECT_FLOAT_EQ(added.x, 20);
    EXPECT_FLOAT_EQ(added.y, 0);    // from the top frame, the nearest line above reaching x
    EXPECT_FLOAT_EQ(added.h, 100);  // down to the line itself
    auto table = Rebuild(*area);
    EXPECT_EQ(table->columnEdges, (std::vector<float>{0, 20, 300}));
    // No line parts the columns in row 2, but r2c2 already belongs to the cell begun in row 1, so
    // r2c1 stays alone.
    EXPECT_EQ(CellSpans(*table), (Spans{"r1c1-r1c1", "r1c2-r2c2", "r2c1-r2c1"}));
}

// Not a mirror of the test above: the added horizontal crosses from the left frame to the right
// one instead of stopping at the free end x = 100. Row 2 is therefore closed off along its whole
// width and becomes one cell.
TEST(CleanGridLines, VerticalWithAFreeEndGetsItsMissingHorizontal) {
    std::unique_ptr<CMarkedArea> area(testkit::MakeTableArea({0, 200}, {0, 300}));
    AddVertical(*area, 100, 0, 80);  // hangs from the top frame
    CleanGridLines(*area);
    ASSERT_EQ(area->horizontalLines.size(), 3u);
    const RectF added = LineBox(**std::next(area->horizontalLines.begin()));
    EXPECT_FLOAT_EQ(added.x, 0);
    EXPECT_FLOAT_EQ(added.y, 80);
    EXPECT_FLOAT_EQ(added.w, 300);
    auto table = Rebuild(*area);
    EXPECT_EQ(CellSpans(*table), (Spans{"r1c1-r1c1", "r1c2-r1c2", "r2c1-r2c2"}));
}

// Meeting one end saves a line only if it is long enough: 20 was completed above, 11 is dropped
// here. With no end met, even 100 is dropped. The frame lines survive and are still the first and
// last entries that topLine and rightLine point to.
TEST(CleanGridLines, DropsStrayAndShortOneEndedLines) {
    std::unique_ptr<CMarkedArea> area(testkit::MakeTableArea({0, 200}, {0, 300}));
    AddHorizontal(*area, 0, 100, 11);     // one end met, 11 long
    AddHorizontal(*area, 100, 150, 100);  // no end met, however long
    AddVertical(*area, 150, 195, 11);     // meets the bottom frame, 11 long
    CleanGridLines(*area);
    EXPECT_EQ(area->horizontalLines.size(), 2u);
    EXPECT_EQ(area->verticalLines.size(), 2u);
    EXPECT_EQ(area->horizontalLines.front(), area->topLine);
    EXPECT_EQ(area->verticalLines.back(), area->rightLine);
}

// Three row edges give rows 1 and 2, so a last row of 3 is outside, and a range whose first row is
// after its last is refused too. Row 2 lies between the second and third edge, 10 and 20, which
// gives y = 10 and h = 10.
TEST(CellGeometry, CellsOutsideTheGridAreNotInIt) {
    std::unique_ptr<CLogicTable> table(testkit::MakeGridTable({0, 10, 20}, {0, 10}));
    LogicTableCell inside;
    inside.firstRow = inside.lastRow = 2;
    inside.firstColumn = inside.lastColumn = 1;
    LogicTableCell below(inside);
    below.lastRow = 3;
    LogicTableCell reversed(inside);
    reversed.firstRow = 2;
    reversed.lastRow = 1;
    EXPECT_TRUE(CellInGrid(*table, inside));
    EXPECT_FALSE(CellInGrid(*table, below));
    EXPECT_FALSE(CellInGrid(*table, reversed));
    const RectF rect = CellRect(*table, inside);
    EXPECT_FLOAT_EQ(rect.y, 10);
    EXPECT_FLOAT_EQ(rect.h, 10);
}

}  // namespace
