#pragma once

// The preview's table tools. Each edits only the area's ruling lines; the caller rebuilds
// the table from them afterwards (CreateLogicTable and BuildTableCells).

#include <cstdint>
#include <vector>

#include "model/page_model.h"

namespace nsPDFData {

// The selected cell range of the preview's area editor.
struct CellSelection {
    int32_t firstRow = -1;  // -1 while unset
    int32_t firstColumn = -1;
    int32_t lastRow = -1;
    int32_t lastColumn = -1;
    float x1 = 0;
    float y1 = 0;
    float x2 = 0;
    float y2 = 0;
    CMarkedArea* area = nullptr;
    std::vector<LogicTableCell*> cells;  // not owned
};

// A row and column of the grid (1-based); (-1, -1) for none.
struct GridSlot {
    int32_t row = -1;
    int32_t column = -1;
};

void AddAreaLine(CMarkedArea& area, float x, float y, float width, float height);
// Index of the inner edge within 4 points of the point, or -1.
int FindRowEdge(const CMarkedArea& area, float x, float y);
int FindColumnEdge(const CMarkedArea& area, float x, float y);
// Removes (and frees) the lines on an inner edge.
void DeleteRowEdge(int index, CMarkedArea& area);
void DeleteColumnEdge(int index, CMarkedArea& area);
// Moves the lines on an edge, borders included.
void MoveRowEdge(int index, CMarkedArea& area, float newY);
void MoveColumnEdge(int index, CMarkedArea& area, float newX);
GridSlot CellAtPoint(const CLogicTable& table, float x, float y);
// Widens the range to whole cells and collects the cells it meets.
void GrowToMergedCells(const CLogicTable& table, GridSlot& topLeft, GridSlot& bottomRight,
                       std::vector<LogicTableCell*>& cells);
void SelectCellRange(CellSelection& selection, const CMarkedArea& area);
// Cuts the ruling lines inside the selected range.
void MergeCells(CMarkedArea& area, const CellSelection& selection);
// Draws every inner grid edge of the range across the whole range.
void SplitCells(CMarkedArea& area, const CellSelection& selection);

}  // namespace nsPDFData
