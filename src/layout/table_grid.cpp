/*
 * Turns an area's ruling lines into a table of cells that may span several rows and columns. Line
 * positions, with near neighbours collapsed, become the row and column edges. A walk over the grid
 * slots then starts a cell at each slot not yet covered and grows it while no line separates it
 * from the next. Edges and the between-lines test both depend on line order, so the lines must be
 * sorted before either runs. Slot numbers are 1-based, edge indexes 0-based: slot n lies between
 * edges n - 1 and n.
 */
#include "layout/table_grid.h"

#include <cmath>
#include <utility>

#include "model/geometry.h"

namespace nsPDFData {

namespace {

// True when some lines lie between `from` and `to` and none of them crosses [lo, hi] by more
// than 4 points. Written for horizontal lines; vertical ones are transposed.
bool LinesJoinAcross(const LineList& lines, bool vertical, float from, float to, float lo,
                     float hi) {
    // Stays false when no line falls in the range, so a gap without lines does not join its two
    // sides.
    bool between = false;
    for (const PageGraphic* line : lines) {
        const RectF box = vertical ? Transposed(LineBox(*line)) : LineBox(*line);
        if (box.y < from) continue;
        // Ends the scan at the first line past the range, which is right only for lines sorted by
        // position.
        if (box.y > to) break;
        // With lo 100 and hi 200, a line from 50 to 103 does not separate the sides, but one from
        // 50 to 110 does. Pieces up to 6 long are too short to separate anything.
        if (box.w > 6 && box.x < hi - 4 && box.x + box.w > lo + 4) return false;
        between = true;
    }
    return between;
}

}  // namespace

std::vector<float> LineEdges(const LineList& lines, bool horizontal) {
    std::vector<float> edges;
    float previous = -100;
    for (const PageGraphic* line : lines) {
        const float position = horizontal ? line->ruling.y : line->ruling.x;
        if (std::fabs(previous - position) > 4) edges.push_back(position);
        // Advances even past a skipped line, so closely spaced lines chain: 100, 103 and 106 give
        // the single edge 100.
        previous = position;
    }
    return edges;
}

bool CellInGrid(const CLogicTable& table, const LogicTableCell& cell) {
    return cell.firstRow >= 1 && cell.firstColumn >= 1 && cell.lastRow >= cell.firstRow &&
           cell.lastColumn >= cell.firstColumn && cell.lastRow <= table.RowCount() &&
           cell.lastColumn <= table.ColumnCount();
}

RectF CellRect(const CLogicTable& table, const LogicTableCell& cell) {
    const float left = table.columnEdges[cell.firstColumn - 1];
    const float top = table.rowEdges[cell.firstRow - 1];
    // The last row and column index their far edges directly: a cell over rows 1 to 2 runs from
    // edge 0 to edge 2.
    return RectF{left, top, table.columnEdges[cell.lastColumn] - left,
                 table.rowEdges[cell.lastRow] - top};
}

float RowMiddle(const CLogicTable& table, int row) {
    const float top = table.rowEdges[row - 1];
    return top + (table.rowEdges[row] - top) * 0.5f;
}

float ColumnMiddle(const CLogicTable& table, int column) {
    const float left = table.columnEdges[column - 1];
    return left + (table.columnEdges[column] - left) * 0.5f;
}

CLogicTable* BuildTableFromGrid(CMarkedArea& area) {
    // Must come first: it leaves the lines sorted, and the edges are read in list order.
    CleanGridLines(area);
    CLogicTable* table = CreateLogicTable(area);
    if (table) BuildTableCells(*table, area);
    return table;
}

CLogicTable* CreateLogicTable(const CMarkedArea& area) {
    if (area.horizontalLines.empty() || area.verticalLines.empty()) return nullptr;
    std::vector<float> columns = LineEdges(area.verticalLines, false);
    std::vector<float> rows = LineEdges(area.horizontalLines, true);
    if (columns.empty() || rows.empty()) return nullptr;  // lines without a usable position
    auto* table = new CLogicTable;
    table->columnEdges = std::move(columns);
    table->rowEdges = std::move(rows);
    // The first and last edges serve as the table's bounds, which holds only when the lines were
    // sorted beforehand.
    table->x = table->columnEdges.front();
    table->y = table->rowEdges.front();
    table->w = table->columnEdges.back() - table->columnEdges.front();
    table->h = table->rowEdges.back() - table->rowEdges.front();
    return table;
}

void BuildTableCells(CLogicTable& table, CMarkedArea& area) {
    const int rows = table.RowCount(), columns = table.ColumnCount();
    SortLinesByTop(area.horizontalLines);
    SortLinesByLeft(area.verticalLines);
    if (rows < 1 || columns < 1) return;
    CoveredSlots covered(rows, columns);
    for (int r = 1; r <= rows; ++r) {
        // Going row by row from the left makes each uncovered slot the top left corner of a new
        // cell.
        for (int c = 1; c <= columns; ++c) {
            if (!covered.Get(r, c)) AddMergedCell(table, covered, r, c, area);
        }
    }
}

void AddMergedCell(CLogicTable& table, CoveredSlots& covered, int row, int column,
                   const CMarkedArea& area) {
    const int rows = table.RowCount(), columns = table.ColumnCount();
    const float left = table.columnEdges[column - 1], right = table.columnEdges[column];
    int lastRow = row;
    // Looks from the middle of one row to the middle of the next, so the edge between them falls
    // inside the range. With edges 0, 20 and 40 it checks the lines from 10 to 30. Only the
    // starting column's width counts here.
    while (lastRow < rows && RowsJoinInColumn(area, RowMiddle(table, lastRow),
                                              RowMiddle(table, lastRow + 1), left, right)) {
        ++lastRow;
    }
    int lastColumn = column;
    // Runs after the downward growth because a vertical line beside any of the joined rows must
    // stop it. It also stops at a slot already taken, such as by a cell reaching down from above.
    while (lastColumn < columns && !covered.Get(row, lastColumn + 1) &&
           ColumnsJoinInRows(area, table.rowEdges[row - 1], table.rowEdges[lastRow],
                             ColumnMiddle(table, lastColumn),
                             ColumnMiddle(table, lastColumn + 1))) {
        ++lastColumn;
    }
    auto* cell = new LogicTableCell;
    cell->firstRow = row;
    cell->firstColumn = column;
    cell->lastRow = lastRow;
    cell->lastColumn = lastColumn;
    table.cells.push_back(cell);
    for (int r = row; r <= lastRow; ++r) {
        for (int c = column; c <= lastColumn; ++c) covered.Set(r, c);
    }
}

bool RowsJoinInColumn(const CMarkedArea& area, float from, float to, float left, float right) {
    return LinesJoinAcross(area.horizontalLines, false, from, to, left, right);
}

bool ColumnsJoinInRows(const CMarkedArea& area, float top, float bottom, float from, float to) {
    // Transposing swaps the axes, so the x range is passed as the positions and top to bottom as
    // the span to cross.
    return LinesJoinAcross(area.verticalLines, true, from, to, top, bottom);
}

}  // namespace nsPDFData
