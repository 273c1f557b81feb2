/*
 * Checks editing of a ruled table: finding, deleting, moving and adding edges, selecting cell
 * ranges, merging and splitting. The edits work on the area's line lists, while edge numbers,
 * slots and selections refer to the table as it was last built. A typical test therefore builds a
 * grid with GridArea, picks slots with Select, edits, and calls RebuildArea before it reads edges
 * or cells again. Boxes reads the lines directly, which shows the cut or moved pieces that a
 * rebuilt table would hide.
 */
#include <gtest/gtest.h>

#include <memory>

#include "layout/table_editing.h"
#include "layout/table_grid.h"
#include "table_test_pages.h"

using namespace tabletest;

namespace {

using Spans = std::vector<std::string>;

// The caller's part after every edit: the table is rebuilt from the area's lines.
void RebuildArea(CMarkedArea& area) {
    // The old table is freed first, so a reference or pointer into it is dead after this call.
    // CreateLogicTable can return null, which then stays in area.table and is not passed on to
    // BuildTableCells.
    delete area.table;
    area.table = CreateLogicTable(area);
    if (area.table) BuildTableCells(*area.table, area);
}

// Rows and columns are the edge positions, so n values give n - 1 rows or columns. The table is
// built at once because the edits and lookups need one: FindRowEdge gives -1 without it.
std::unique_ptr<CMarkedArea> GridArea(const std::vector<float>& rows,
                                      const std::vector<float>& columns) {
    std::unique_ptr<CMarkedArea> area(testkit::MakeTableArea(rows, columns));
    RebuildArea(*area);
    return area;
}

// Keeps the order of the list, so tests can check where a cut piece or a new line was put as well
// as its size.
std::vector<RectF> Boxes(const LineList& lines) {
    std::vector<RectF> boxes;
    for (const PageGraphic* line : lines) boxes.push_back(LineBox(*line));
    return boxes;
}

// The two points are the drag's start and end, in either order. SelectCellRange turns them into
// slots of the current table, so call this only after RebuildArea if an earlier edit should count.
CellSelection Select(CMarkedArea& area, float x1, float y1, float x2, float y2) {
    CellSelection selection;
    selection.x1 = x1;
    selection.y1 = y1;
    selection.x2 = x2;
    selection.y2 = y2;
    selection.area = &area;
    SelectCellRange(selection, area);
    return selection;
}

// An edge is hit at a distance under 4, so 163.9 finds the edge at 160 (3.9 away) and 134 misses
// 130. Indexes count from the top border as 0, which is why the first inner edge is 1. The point
// must also lie within the table in the other direction, with the border itself counting as
// inside: x = 400 hits, 401 does not.
TEST(FindEdges, OnlyInnerEdgesNearThePointWithinTheTable) {
    auto area = GridArea({100, 130, 160, 190}, {100, 200, 300, 400});
    EXPECT_EQ(FindRowEdge(*area, 150, 131), 1);
    EXPECT_EQ(FindRowEdge(*area, 150, 163.9f), 2);
    EXPECT_EQ(FindRowEdge(*area, 150, 134), -1);  // 4 away
    EXPECT_EQ(FindRowEdge(*area, 150, 100), -1);  // the top border
    EXPECT_EQ(FindRowEdge(*area, 150, 190), -1);  // the bottom border
    EXPECT_EQ(FindRowEdge(*area, 400, 130), 1);   // on the table's side
    EXPECT_EQ(FindRowEdge(*area, 401, 130), -1);
    EXPECT_EQ(FindColumnEdge(*area, 302, 150), 2);
    EXPECT_EQ(FindColumnEdge(*area, 302, 99), -1);

    auto close = GridArea({100, 130, 135, 190}, {100, 200});
    // 132.5 is 2.5 from both 130 and 135, so both are in reach and the lower index wins.
    EXPECT_EQ(FindRowEdge(*close, 150, 132.5f), 1);  // the upper of two
    auto oneRow = GridArea({100, 190}, {100, 200});
    EXPECT_EQ(FindRowEdge(*oneRow, 150, 130), -1);
    // An area without a table gives the same -1 as a miss, so callers need no separate check.
    CMarkedArea noTable;
    EXPECT_EQ(FindRowEdge(noTable, 0, 0), -1);
}

// A table whose edges are fixed, over lines placed around its first inner row edge (130).
std::unique_ptr<CMarkedArea> LinesNearRowEdge() {
    // The added lines lie 3.9 below, 4 below and 4 above the edge at 130, on both sides of the
    // limit. They go in after the table was built, so its edges stay 100, 130 and 160 while the
    // list holds six lines.
    auto area = GridArea({100, 130, 160}, {100, 400});
    area->horizontalLines.push_back(AreaLine(100, 133.9f, 100, 1));
    area->horizontalLines.push_back(AreaLine(200, 134, 100, 1));
    area->horizontalLines.push_back(AreaLine(300, 126, 100, 1));
    SortLinesByTop(area->horizontalLines);
    return area;
}

// The distance is measured from the table's edge, not from line to line. Deleting edge 1 takes the
// lines at 130 and 133.9 but leaves 126 and 134, which are exactly 4 away. Those two become edges
// of their own at the rebuild, so deleting an edge can leave more rows than before: two rows turn
// into three here.
TEST(DeleteRowEdge, RemovesTheLinesWithinFourOfAnInnerEdge) {
    auto area = LinesNearRowEdge();
    DeleteRowEdge(0, *area);
    DeleteRowEdge(2, *area);
    EXPECT_EQ(area->horizontalLines.size(), 6u);  // borders cannot be deleted
    DeleteRowEdge(1, *area);
    std::vector<float> ys;
    for (const RectF& box : Boxes(area->horizontalLines)) ys.push_back(box.y);
    EXPECT_EQ(ys, (std::vector<float>{100, 126, 134, 160}));
    RebuildArea(*area);
    EXPECT_EQ(area->table->rowEdges, (std::vector<float>{100, 126, 134, 160}));
    EXPECT_EQ(CellSpans(*area->table), (Spans{"r1c1-r1c1", "r2c1-r2c1", "r3c1-r3c1"}));
}

// Lines under 4 from the edge all get the new position, so 130 and 133.9 both become 140. The list
// is not put back in order by the move: 140, 140 now stand before 134. The rebuilt edges ascend
// all the same, and the two lines at 140 give one edge. Unlike deletion, a move accepts the
// borders, and an index past the last edge is ignored.
TEST(MoveRowEdge, MovesEveryEdgeBordersIncluded) {
    auto area = LinesNearRowEdge();
    MoveRowEdge(1, *area, 140);
    std::vector<float> ys;
    for (const RectF& box : Boxes(area->horizontalLines)) ys.push_back(box.y);
    EXPECT_EQ(ys, (std::vector<float>{100, 126, 140, 140, 134, 160}));
    MoveRowEdge(0, *area, 90);
    MoveRowEdge(2, *area, 170);
    MoveRowEdge(3, *area, 500);  // no such edge
    RebuildArea(*area);
    EXPECT_EQ(area->table->rowEdges, (std::vector<float>{90, 126, 134, 140, 170}));
}

TEST(ColumnEdges, DeleteAndMoveThenRebuild) {
    auto area = GridArea({100, 130, 160}, {100, 200, 300, 400});
    DeleteColumnEdge(1, *area);
    RebuildArea(*area);
    EXPECT_EQ(area->table->columnEdges, (std::vector<float>{100, 300, 400}));
    EXPECT_EQ(area->table->cells.size(), 4u);
    // Index 1 now means the edge at 300, because the rebuild renumbered the columns after 200 was
    // deleted. An index kept from before the rebuild would name another edge.
    MoveColumnEdge(1, *area, 250);
    RebuildArea(*area);
    EXPECT_EQ(area->table->columnEdges, (std::vector<float>{100, 250, 400}));
    // Column 0 is the left border, so the deletion does nothing and the three edges remain.
    DeleteColumnEdge(0, *area);
    RebuildArea(*area);
    EXPECT_EQ(area->table->columnEdges.size(), 3u);
}

// The direction comes from the box: 200 by 1 is horizontal, 1 by 60 vertical. One line each way
// cuts the single cell into 2 x 2 = 4. The new horizontal line is second in its list, between the
// borders at 100 and 160.
TEST(AddAreaLine, AddsToTheListOfItsDirectionOnlyWithATable) {
    CMarkedArea bare;
    AddAreaLine(bare, 0, 0, 100, 1);
    EXPECT_TRUE(bare.horizontalLines.empty());
    auto area = GridArea({100, 160}, {100, 300});
    AddAreaLine(*area, 100, 130, 200, 1);
    AddAreaLine(*area, 200, 100, 1, 60);
    RebuildArea(*area);
    EXPECT_EQ(area->table->cells.size(), 4u);
    EXPECT_FLOAT_EQ(LineBox(**std::next(area->horizontalLines.begin())).y, 130);
    EXPECT_TRUE((*std::next(area->horizontalLines.begin()))->ruling.horizontal);
}

// A point on an edge belongs to the slot above or left of it, so y = 130 is still row 1. A point
// above or left of the table falls into the first slot, as (50, 50) shows, but one past the bottom
// or right border gives -1 for both row and column, even if only one of them is outside.
TEST(CellAtPoint, SlotsByTheEdgeAtOrBelowThePoint) {
    auto area = GridArea({100, 130, 160}, {100, 200, 300});
    const CLogicTable& table = *area->table;
    struct Case {
        float x, y;
        int row, column;
    };
    for (const Case& c : {Case{150, 115, 1, 1}, Case{250, 130, 1, 2}, Case{50, 50, 1, 1},
                          Case{250, 161, -1, -1}, Case{301, 110, -1, -1}}) {
        const GridSlot slot = CellAtPoint(table, c.x, c.y);
        EXPECT_EQ(slot.row, c.row) << c.x << "," << c.y;
        EXPECT_EQ(slot.column, c.column) << c.x << "," << c.y;
    }
}

TEST(SelectCellRange, GrowsToWholeCellsWhicheverWayItIsDrawn) {
    auto area = GridArea({100, 130, 160, 190}, {100, 200, 300, 400});
    CellSelection merge = Select(*area, 150, 110, 250, 150);
    MergeCells(*area, merge);
    RebuildArea(*area);  // (1,1)-(2,2) is one cell now
    // The drag covers slots (2,2) to (3,3) only. Slot (2,2) belongs to the merged cell, so the
    // range grows back to (1,1). It then holds 9 slots, of which 4 are one cell, hence 6 cells.
    const CellSelection forward = Select(*area, 250, 150, 350, 180);
    const CellSelection backward = Select(*area, 350, 180, 250, 150);
    for (const CellSelection* s : {&forward, &backward}) {
        EXPECT_EQ(s->firstRow, 1);
        EXPECT_EQ(s->firstColumn, 1);
        EXPECT_EQ(s->lastRow, 3);
        EXPECT_EQ(s->lastColumn, 3);
    }
    EXPECT_EQ(forward.cells.size(), 6u);
    // One end past the right border at 400 empties the whole selection; it is not cut down to the
    // part inside.
    const CellSelection outside = Select(*area, 150, 110, 450, 150);
    EXPECT_EQ(outside.lastRow, -1);
    EXPECT_TRUE(outside.cells.empty());
}

// The range spans x 200 to 400. The row line at 130 runs from 100 to 500 and is cut into 100-200
// and 400-500. The column line at 300 lies wholly inside and goes, so the rebuilt table has one
// column fewer: the merged cell is the single slot column r1c2-r2c2, and old column 4 is now
// column 3.
TEST(MergeCells, CutsInnerLinesLeavingPiecesOutsideTheRange) {
    auto area = GridArea({100, 130, 160}, {100, 200, 300, 400, 500});
    const CellSelection range = Select(*area, 250, 110, 350, 150);  // rows 1-2, columns 2-3
    ASSERT_EQ(range.firstColumn, 2);
    ASSERT_EQ(range.lastColumn, 3);
    MergeCells(*area, range);
    const std::vector<RectF> rows = Boxes(area->horizontalLines);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FLOAT_EQ(rows[1].x, 100);  // left of the range
    EXPECT_FLOAT_EQ(rows[1].w, 100);
    EXPECT_FLOAT_EQ(rows[2].x, 400);  // right of it
    EXPECT_FLOAT_EQ(rows[2].w, 100);
    const std::vector<RectF> columns = Boxes(area->verticalLines);
    ASSERT_EQ(columns.size(), 4u);  // the line inside the range is gone
    EXPECT_FLOAT_EQ(columns[2].x, 400);
    RebuildArea(*area);
    EXPECT_EQ(CellSpans(*area->table),
              (Spans{"r1c1-r1c1", "r1c2-r2c2", "r1c3-r1c3", "r2c1-r2c1", "r2c3-r2c3"}));
}

TEST(MergeCells, ShortensLinesReachingPastTheRangeOnOneSide) {
    auto area = GridArea({100, 130, 160, 190}, {100, 200, 300});
    MergeCells(*area, Select(*area, 250, 110, 250, 150));  // rows 1-2 of column 2
    const std::vector<RectF> rows = Boxes(area->horizontalLines);
    EXPECT_FLOAT_EQ(rows[1].x, 100);
    EXPECT_FLOAT_EQ(rows[1].w, 100);                       // now ends at the range's left edge
    // There is no rebuild between the merges, so the table still has one cell per slot and this
    // selection stays in row 2. After a rebuild it would grow to rows 1-2. The column line at 200
    // loses only 130 to 160.
    MergeCells(*area, Select(*area, 150, 140, 250, 140));  // row 2, columns 1-2
    const std::vector<RectF> columns = Boxes(area->verticalLines);
    EXPECT_FLOAT_EQ(columns[1].y, 100);
    EXPECT_FLOAT_EQ(columns[1].h, 30);  // kept above the range
    EXPECT_FLOAT_EQ(columns[2].y, 160);
    EXPECT_FLOAT_EQ(columns[2].h, 30);  // and below it
}

// One slot has no inner edge, so there is nothing to cut and the borders must stay.
TEST(MergeCells, SingleSlotChangesNothing) {
    auto area = GridArea({100, 130, 160}, {100, 200, 300});
    MergeCells(*area, Select(*area, 150, 110, 150, 110));
    RebuildArea(*area);
    EXPECT_EQ(area->table->cells.size(), 4u);
    EXPECT_EQ(area->horizontalLines.size(), 3u);
    EXPECT_EQ(area->verticalLines.size(), 3u);
}

// The merge shortens the column line at 300 to its part below the range, 160 to 190. That rest
// keeps the edge at 300 in the rebuilt table, so the merged cell still spans columns 2-3 and the
// split knows where to draw. Had the range covered all rows, the edge would be lost, as in the
// cutting test above.
TEST(SplitCells, MergeThenSplitRestoresTheGrid) {
    auto area = GridArea({100, 130, 160, 190}, {100, 200, 300, 400, 500});
    const Spans grid = CellSpans(*area->table);
    MergeCells(*area, Select(*area, 250, 110, 350, 150));
    RebuildArea(*area);
    ASSERT_NE(grid, CellSpans(*area->table));
    const CellSelection merged = Select(*area, 250, 110, 250, 110);
    EXPECT_EQ(merged.lastColumn, 3);  // the selection covers the merged cell
    SplitCells(*area, merged);
    RebuildArea(*area);
    EXPECT_EQ(CellSpans(*area->table), grid);
    const std::vector<RectF> rows = Boxes(area->horizontalLines);
    ASSERT_EQ(rows.size(), 4u);  // the two pieces of the inner row line are one again
    EXPECT_FLOAT_EQ(rows[1].x, 100);
    EXPECT_FLOAT_EQ(rows[1].w, 400);
}

TEST(SplitCells, DrawsAMissingEdgeAcrossTheRange) {
    auto area = GridArea({100, 160}, {100, 200, 300});
    // A line of 5 still gives the table an edge at 130 but separates no cells. This makes a cell
    // of two slots without a merge, so the split has no pieces to join and must draw a line of its
    // own.
    AddAreaLine(*area, 140, 130, 5, 1);  // too short to separate the rows
    RebuildArea(*area);
    ASSERT_EQ(CellSpans(*area->table), (Spans{"r1c1-r2c1", "r1c2-r2c2"}));
    SplitCells(*area, Select(*area, 150, 110, 150, 150));
    const std::vector<RectF> rows = Boxes(area->horizontalLines);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_FLOAT_EQ(rows[2].x, 100);  // a new line across the range, after the short one
    EXPECT_FLOAT_EQ(rows[2].w, 100);
    RebuildArea(*area);
    // Only column 1 was selected, so the cell in column 2 still spans both rows.
    EXPECT_EQ(CellSpans(*area->table), (Spans{"r1c1-r1c1", "r1c2-r2c2", "r2c1-r2c1"}));
}

}  // namespace
