/*
 * Edits the grid of an area by changing its ruling lines: edges are found, moved or deleted, lines
 * are cut away to merge cells and drawn again to split them. Rows and columns run through the same
 * code, with Axis choosing the lines and coordinates. The table is only read here, for its edges
 * and cells, so it keeps its old grid until it is rebuilt from the changed lines. Lines and edges
 * are matched by position, with a tolerance of 4. SelectCellRange fills in the row and column
 * range that MergeCells and SplitCells work on.
 */
#include "layout/table_editing.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "layout/ruling_lines.h"

namespace nsPDFData {

namespace {

// The row operations and their column twins differ only in the axis: for rows the lines are
// the horizontal ones, placed by y and running along x; for columns the other way round.
struct Axis {
    bool rows;

    LineList& Lines(CMarkedArea& area) const {
        return rows ? area.horizontalLines : area.verticalLines;
    }
    const std::vector<float>& Edges(const CLogicTable& table) const {
        return rows ? table.rowEdges : table.columnEdges;
    }
    const std::vector<float>& CrossEdges(const CLogicTable& table) const {
        return rows ? table.columnEdges : table.rowEdges;
    }
    // Place, Start and Length return references, so callers move and resize a line through them.
    // End is worked out from Start and Length and has to be read before either of them changes.
    float& Place(PageGraphic& line) const { return rows ? line.ruling.y : line.ruling.x; }
    float& Start(PageGraphic& line) const { return rows ? line.ruling.x : line.ruling.y; }
    float& Length(PageGraphic& line) const { return rows ? line.ruling.w : line.ruling.h; }
    float End(PageGraphic& line) const { return Start(line) + Length(line); }
    void Sort(LineList& lines) const { rows ? SortLinesByTop(lines) : SortLinesByLeft(lines); }
    // A user line across [start, start + length) at `place`.
    PageGraphic* NewLine(float place, float start, float length, float thickness) const {
        return rows ? NewUserLine(start, place, length, thickness)
                    : NewUserLine(place, start, thickness, length);
    }
};

constexpr Axis kRows{true};
constexpr Axis kColumns{false};

// Takes a line out of the area and frees it; a frame reference to it is cleared.
LineList::iterator EraseLine(CMarkedArea& area, LineList& lines, LineList::iterator it) {
    PageGraphic* line = *it;
    for (PageGraphic** frame : {&area.leftLine, &area.topLine, &area.rightLine, &area.bottomLine}) {
        if (*frame == line) *frame = nullptr;
    }
    delete line;
    return lines.erase(it);
}

// `along` is compared with the edges, while `across` must lie within the table's extent on the
// other axis. Only inner edges are found: with edges 0, 100, 200, 300 the loop tries 1 and 2, so
// 103 gives 1, while 104 and 299 give -1. The first edge within reach wins, even if the next one
// is nearer.
int FindEdge(const Axis& axis, const CMarkedArea& area, float along, float across) {
    const CLogicTable* table = area.table;
    if (!table) return -1;
    const float crossStart = axis.rows ? table->x : table->y;
    const float crossLength = axis.rows ? table->w : table->h;
    if (across < crossStart || across > crossStart + crossLength) return -1;
    const auto& edges = axis.Edges(*table);
    const int n = static_cast<int>(edges.size()) - 1;
    for (int i = 1; i < n; ++i) {
        if (std::fabs(edges[i] - along) < 4) return i;
    }
    return -1;
}

// Removes every piece of line lying on the edge, over the whole table. The first and last edges
// are refused, so the outer frame stays.
void DeleteEdge(const Axis& axis, int index, CMarkedArea& area) {
    if (!area.table) return;
    const auto& edges = axis.Edges(*area.table);
    if (index < 1 || index > static_cast<int>(edges.size()) - 2) return;
    const float e = edges[index];
    LineList& lines = axis.Lines(area);
    axis.Sort(lines);
    for (auto it = lines.begin(); it != lines.end();) {
        const float place = axis.Place(**it);
        // Stopping here relies on the sort above.
        if (place > e + 4) break;
        it = std::fabs(place - e) < 4 ? EraseLine(area, lines, it) : std::next(it);
    }
}

// Unlike DeleteEdge this accepts the first and last edges too. Lines of the other direction keep
// their length.
void MoveEdge(const Axis& axis, int index, CMarkedArea& area, float to) {
    if (!area.table) return;
    const auto& edges = axis.Edges(*area.table);
    if (index < 0 || index > static_cast<int>(edges.size()) - 1) return;
    const float e = edges[index];
    LineList& lines = axis.Lines(area);
    axis.Sort(lines);
    for (PageGraphic* line : lines) {
        float& place = axis.Place(*line);
        if (place - 4 > e) break;
        // This writes into the line itself. A line moved past its neighbour leaves the list out of
        // order, which is why the functions that scan a list have it sorted first.
        if (std::fabs(place - e) < 4) place = to;
    }
}

// Rows and columns count from 1 and both ends are included. The negative slots that
// SelectCellRange stores for a point outside the grid are turned down here.
bool SelectionInTable(const CLogicTable* table, const CellSelection& s) {
    return table && s.firstRow >= 1 && s.firstColumn >= 1 && s.lastRow >= s.firstRow &&
           s.lastColumn >= s.firstColumn && s.lastRow <= table->RowCount() &&
           s.lastColumn <= table->ColumnCount();
}

struct SelectionBox {
    float left, top, right, bottom;
};

// The grid edges around a selection that SelectionInTable accepted.
SelectionBox SelectionEdges(const CLogicTable& table, const CellSelection& s) {
    // Row n lies between edges n - 1 and n. With row edges 0, 20, 40, 60 a selection of rows 2 to
    // 3 runs from edge 1 at 20 to edge 3 at 60.
    return {table.columnEdges[s.firstColumn - 1], table.rowEdges[s.firstRow - 1],
            table.columnEdges[s.lastColumn], table.rowEdges[s.lastRow]};
}

// Cuts the lines strictly inside (from, to) along the axis out of the span [lo, hi].
void CutInnerLines(const Axis& axis, CMarkedArea& area, float from, float to, float lo, float hi) {
    // With lo 100 and hi 200, a line from 0 to 300 becomes 0 to 100 and 200 to 300, one from 50 to
    // 200 becomes 50 to 100, one from 120 to 300 becomes 200 to 300, and one from 100 to 200 is
    // erased.
    LineList& lines = axis.Lines(area);
    axis.Sort(lines);
    for (auto it = lines.begin(); it != lines.end();) {
        PageGraphic& line = **it;
        const float place = axis.Place(line);
        // Lines on the border of the selection are kept: only those at least 4 inside both ends
        // are cut.
        if (place < from + 4) {
            ++it;
            continue;
        }
        if (place > to - 4) break;
        const float start = axis.Start(line), end = axis.End(line);
        // A line that merely touches the span, or reaches less than 4 into it, belongs to the
        // neighbouring cells.
        if (end < lo + 4 || start > hi - 4) {
            ++it;
            continue;
        }
        const bool before = start < lo - 4;
        const bool after = end > hi + 4;
        if (before && after) {
            const float thickness = axis.rows ? line.ruling.h : line.ruling.w;
            // The left-over front piece goes in before `it`, so the loop doesn't visit it. `it`
            // stays in use afterwards, so LineList must keep iterators valid on insertion, as
            // std::list does.
            lines.insert(it, axis.NewLine(place, start, lo - start, thickness));
        }
        if (before && !after) {
            axis.Length(line) = lo - start;
        } else if (after) {
            axis.Start(line) = hi;
            axis.Length(line) = end - hi;
        } else {
            it = EraseLine(area, lines, it);
            continue;
        }
        ++it;
    }
}

// Makes the line at `place` run across [lo, hi], joining the pieces ending at its ends.
void DrawEdgeAcross(const Axis& axis, CMarkedArea& area, float place, float lo, float hi) {
    // The caller must have sorted the lines, since the scan stops at the first one beyond `place`.
    // With lo 100 and hi 200, a piece from 0 to 100 grows to 0 to 200, and one from 200 to 300
    // grows to 100 to 300. If both exist they become one line from 0 to 300, and if neither does,
    // a new line from 100 to 200 is drawn.
    LineList& lines = axis.Lines(area);
    auto it = lines.begin();
    auto first = lines.end(), second = lines.end();
    for (; it != lines.end(); ++it) {
        PageGraphic& line = **it;
        const float at = axis.Place(line);
        if (at < place - 4) continue;
        if (at > place + 4) break;
        if (std::fabs(axis.End(line) - lo) < 4) {
            first = it;
        } else if (std::fabs(axis.Start(line) - hi) < 4) {
            second = it;
        }
        if (first != lines.end() && second != lines.end()) break;
    }
    if (first != lines.end() && second == lines.end()) {
        PageGraphic& e = **first;
        axis.Length(e) = hi - axis.Start(e);
    } else if (first != lines.end()) {
        PageGraphic& e = **first;
        PageGraphic& f = **second;
        const float end = axis.End(f);
        // `second` takes over the whole run, so the start of `first` has to be read before that
        // line is freed below.
        axis.Start(f) = axis.Start(e);
        axis.Length(f) = end - axis.Start(e);
        EraseLine(area, lines, first);
    } else if (second != lines.end()) {
        PageGraphic& f = **second;
        const float end = axis.End(f);
        axis.Start(f) = lo;
        axis.Length(f) = end - lo;
    } else {
        // The scan ended at the first line beyond `place` or at the end of the list, so inserting
        // here keeps the list sorted.
        lines.insert(it, axis.NewLine(place, lo, hi - lo, 1));
    }
}

}  // namespace

// The width alone decides the direction: above 2 the line counts as horizontal, otherwise as
// vertical. The area's list takes the line over, and EraseLine later frees it from there.
void AddAreaLine(CMarkedArea& area, float x, float y, float width, float height) {
    if (!area.table) return;
    PageGraphic* line = NewUserLine(x, y, width, height);
    if (width > 2) {
        area.horizontalLines.push_back(line);
        SortLinesByTop(area.horizontalLines);
    } else {
        area.verticalLines.push_back(line);
        SortLinesByLeft(area.verticalLines);
    }
}

// For a row edge y is the position looked up and x only has to fall within the table's width,
// hence the exchanged arguments.
int FindRowEdge(const CMarkedArea& area, float x, float y) {
    return FindEdge(kRows, area, y, x);
}

int FindColumnEdge(const CMarkedArea& area, float x, float y) {
    return FindEdge(kColumns, area, x, y);
}

void DeleteRowEdge(int index, CMarkedArea& area) {
    DeleteEdge(kRows, index, area);
}

void DeleteColumnEdge(int index, CMarkedArea& area) {
    DeleteEdge(kColumns, index, area);
}

void MoveRowEdge(int index, CMarkedArea& area, float newY) {
    MoveEdge(kRows, index, area, newY);
}

void MoveColumnEdge(int index, CMarkedArea& area, float newX) {
    MoveEdge(kColumns, index, area, newX);
}

// Slots count from 1, and a point on an edge belongs to the slot before it. With edges 0, 20, 40
// the position 20 gives 1, 21 gives 2 and 41 gives none. A position before the first edge also
// gives 1.
GridSlot CellAtPoint(const CLogicTable& table, float x, float y) {
    auto slot = [](const std::vector<float>& edges, float at) {
        for (size_t i = 1; i < edges.size(); ++i) {
            if (edges[i] >= at) return static_cast<int32_t>(i);
        }
        return -1;
    };
    const int32_t row = slot(table.rowEdges, y);
    const int32_t column = slot(table.columnEdges, x);
    if (row < 0 || column < 0) return GridSlot{};
    return GridSlot{row, column};
}

void GrowToMergedCells(const CLogicTable& table, GridSlot& topLeft, GridSlot& bottomRight,
                       std::vector<LogicTableCell*>& cells) {
    // The bounds are copied so that the loops cover the range as it came in while the results
    // grow. One call is therefore a single pass, and slots that growth adds are looked at only
    // when SelectCellRange calls again.
    const GridSlot from = topLeft, to = bottomRight;
    for (int r = from.row; r <= to.row; ++r) {
        for (int c = from.column; c <= to.column; ++c) {
            auto covers = [r, c](const LogicTableCell* cell) {
                return cell->firstRow <= r && r <= cell->lastRow && cell->firstColumn <= c &&
                       c <= cell->lastColumn;
            };
            auto found = std::find_if(table.cells.begin(), table.cells.end(), covers);
            if (found == table.cells.end()) continue;
            LogicTableCell* cell = *found;
            topLeft.row = std::min(topLeft.row, cell->firstRow);
            topLeft.column = std::min(topLeft.column, cell->firstColumn);
            bottomRight.row = std::max(bottomRight.row, cell->lastRow);
            bottomRight.column = std::max(bottomRight.column, cell->lastColumn);
            // A merged cell turns up once for each slot it covers, and again on later passes, so
            // it is added only if not yet listed.
            if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
        }
    }
}

// The two points may be any opposite corners of the drag. Without a table the selection is left as
// it was.
void SelectCellRange(CellSelection& selection, const CMarkedArea& area) {
    const CLogicTable* table = area.table;
    if (!table) return;
    selection.cells.clear();
    const float left = std::min(selection.x1, selection.x2);
    const float right = std::max(selection.x1, selection.x2);
    const float top = std::min(selection.y1, selection.y2);
    const float bottom = std::max(selection.y1, selection.y2);
    const GridSlot first = CellAtPoint(*table, left, top);
    const GridSlot last = CellAtPoint(*table, right, bottom);
    selection.firstRow = first.row;
    selection.firstColumn = first.column;
    selection.lastRow = last.row;
    selection.lastColumn = last.column;
    if (first.row < 0 || first.column < 0 || last.row < 0 || last.column < 0) return;
    // Growing over one merged cell can bring in part of another. If column 1 of rows 1 to 2 is
    // selected and a cell in row 2 spans columns 1 to 2, the range grows to column 2. If a cell in
    // row 1 spans columns 2 to 3, the next pass grows it to column 3. The loop ends when a pass
    // adds nothing.
    for (;;) {
        GridSlot topLeft{selection.firstRow, selection.firstColumn};
        GridSlot bottomRight{selection.lastRow, selection.lastColumn};
        GrowToMergedCells(*table, topLeft, bottomRight, selection.cells);
        if (topLeft.row >= selection.firstRow && topLeft.column >= selection.firstColumn &&
            bottomRight.row <= selection.lastRow && bottomRight.column <= selection.lastColumn) {
            return;
        }
        selection.firstRow = topLeft.row;
        selection.firstColumn = topLeft.column;
        selection.lastRow = bottomRight.row;
        selection.lastColumn = bottomRight.column;
    }
}

// Only lines strictly inside the selection are cut, and its outer border stays. A single row has
// no row line inside it, and a single column no column line, so a selection of one slot changes
// nothing.
void MergeCells(CMarkedArea& area, const CellSelection& selection) {
    const CLogicTable* table = area.table;
    if (!SelectionInTable(table, selection)) return;
    const auto [left, top, right, bottom] = SelectionEdges(*table, selection);
    if (selection.firstRow < selection.lastRow) {
        CutInnerLines(kRows, area, top, bottom, left, right);
    }
    if (selection.firstColumn < selection.lastColumn) {
        CutInnerLines(kColumns, area, left, right, top, bottom);
    }
}

// Lines are drawn only at edges the table already has inside the selection, so a selection of one
// slot is not divided.
void SplitCells(CMarkedArea& area, const CellSelection& selection) {
    const CLogicTable* table = area.table;
    if (!SelectionInTable(table, selection)) return;
    const auto [left, top, right, bottom] = SelectionEdges(*table, selection);
    if (selection.firstRow < selection.lastRow) {
        // Sorting once is enough for all the edges, since DrawEdgeAcross inserts in order and
        // joining pieces doesn't change their place.
        SortLinesByTop(area.horizontalLines);
        // Edge k separates rows k and k + 1, so rows 2 to 4 get lines at edges 2 and 3.
        for (int k = selection.firstRow; k < selection.lastRow; ++k) {
            DrawEdgeAcross(kRows, area, table->rowEdges[k], left, right);
        }
    }
    if (selection.firstColumn < selection.lastColumn) {
        SortLinesByLeft(area.verticalLines);
        for (int k = selection.firstColumn; k < selection.lastColumn; ++k) {
            DrawEdgeAcross(kColumns, area, table->columnEdges[k], top, bottom);
        }
    }
}

}  // namespace nsPDFData
