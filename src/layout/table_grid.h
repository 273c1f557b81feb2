#pragma once

// A table's grid from an area's ruling lines: clean-up, row and column edges, merged cells.

#include <vector>

#include "layout/ruling_lines.h"
#include "model/page_model.h"

namespace nsPDFData {

// One bit per grid slot, set once a cell covers it.
class CoveredSlots {
public:
    CoveredSlots(int rows, int columns)
        : columns_(columns), bits_(static_cast<size_t>(rows) * columns, false) {}
    bool Get(int row, int column) const { return bits_[Index(row, column)]; }
    void Set(int row, int column) { bits_[Index(row, column)] = true; }

private:
    size_t Index(int row, int column) const {
        return static_cast<size_t>(row - 1) * columns_ + (column - 1);
    }
    int columns_;
    std::vector<bool> bits_;
};

// Cleans the lines, then builds the table and its cells; null when the area yields none.
CLogicTable* BuildTableFromGrid(CMarkedArea& area);
void CleanGridLines(CMarkedArea& area);
// Positions of the lines in list order (y of horizontal, x of vertical ones); a line within 4
// points of the line before it gives none.
std::vector<float> LineEdges(const LineList& lines, bool horizontal);
// The edges of the area's lines; null when a line list is empty.
CLogicTable* CreateLogicTable(const CMarkedArea& area);
void BuildTableCells(CLogicTable& table, CMarkedArea& area);
void AddMergedCell(CLogicTable& table, CoveredSlots& covered, int row, int column,
                   const CMarkedArea& area);
bool RowsJoinInColumn(const CMarkedArea& area, float from, float to, float left, float right);
bool ColumnsJoinInRows(const CMarkedArea& area, float top, float bottom, float from, float to);

// True when the cell's rows and columns lie within the table's edges.
bool CellInGrid(const CLogicTable& table, const LogicTableCell& cell);
// The cell's rectangle from the table's edges; call only for cells in the grid.
RectF CellRect(const CLogicTable& table, const LogicTableCell& cell);
float RowMiddle(const CLogicTable& table, int row);
float ColumnMiddle(const CLogicTable& table, int column);

}  // namespace nsPDFData
