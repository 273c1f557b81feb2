/*
 * Stacks several tables into one sheet-like table. The column edges are settled first, since their
 * number fixes the width of every grid row; then each source has its cells copied and its rows
 * appended, with running offsets that carry its numbering into the combined table. Source row
 * heights are not kept: each row gets the same height.
 */
#include <algorithm>

#include "writers/xlsx/cell_grid.h"

namespace nsPDFData {

namespace {

constexpr float kCombinedRowHeight = 8.38f;

// Guards against null itself, but CombineColumnEdges does not, so nulls must be filtered out
// before that call.
bool HasVisibleCell(const std::vector<const CTable*>& tables) {
    return std::any_of(tables.begin(), tables.end(),
                       [](const CTable* t) { return t && !t->showCells.empty(); });
}

// Each column as wide as the widest column at that place in any table.
void CombineColumnEdges(const std::vector<const CTable*>& tables, CTable& table) {
    size_t maxEdges = 0;
    for (const CTable* t : tables) maxEdges = std::max(maxEdges, t->columnEdges.size());
    table.columnEdges = {0};
    // Widths are compared, not edges: {0, 50, 80} and {0, 30, 90} have widths 50, 30 and 30, 60,
    // which gives {0, 50, 110}.
    for (size_t c = 1; c < maxEdges; ++c) {
        float widest = 0;
        for (const CTable* t : tables) {
            if (t->columnEdges.size() <= c) continue;
            widest = std::max(widest, t->columnEdges[c] - t->columnEdges[c - 1]);
        }
        table.columnEdges.push_back(table.columnEdges.back() + widest);
    }
}

// Needs a first edge in rowEdges, as each new edge is the last one plus the row height. This keeps
// one more edge than grid rows.
void AddCoveredRow(CTable& table, size_t columns) {
    CExcelCell covered;
    covered.showCellIndex = kSlotCovered;
    table.grid.emplace_back(columns, covered);
    table.rowEdges.push_back(table.rowEdges.back() + kCombinedRowHeight);
}

}  // namespace

void CombineTables(const std::vector<const CTable*>& tables, CTable& table) {
    std::vector<const CTable*> sources;
    for (const CTable* t : tables) {
        if (t) sources.push_back(t);
    }
    if (!HasVisibleCell(sources)) return;
    CombineColumnEdges(sources, table);
    table.rowEdges = {0};
    // Cannot wrap below zero, because CombineColumnEdges puts in at least the edge 0.
    const size_t columns = table.columnEdges.size() - 1;
    int32_t rowOffset = 0;
    int32_t cellOffset = 0;
    for (size_t i = 0; i < sources.size(); ++i) {
        const CTable& source = *sources[i];
        for (const auto& cell : source.showCells) {
            auto copy = std::make_unique<CShowCell>(*cell);
            // After a first table of 3 rows and its separator the offset is 4, so row 1 of the
            // next table lands on row 5.
            copy->start.row += rowOffset;
            copy->end.row += rowOffset;
            table.showCells.push_back(std::move(copy));
        }
        for (const auto& row : source.grid) {
            AddCoveredRow(table, columns);
            auto& target = table.grid.back();
            for (size_t c = 0; c < row.size() && c < columns; ++c) {
                target[c].skip = row[c].skip;
                target[c].showCellIndex = row[c].showCellIndex == kSlotEmpty
                                              ? kSlotEmpty
                                              : row[c].showCellIndex + cellOffset;
            }
        }
        // Grid rows, not edges: an empty table has no edges and must not pull rows back.
        rowOffset += source.RowCount();
        cellOffset += static_cast<int32_t>(source.showCells.size());
        // Empty tables at the start add no separator, as the grid has no rows yet. The offset must
        // grow with the separator, or later cells would sit one row above their grid slots.
        if (i + 1 < sources.size() && !table.grid.empty()) {
            AddCoveredRow(table, columns);
            ++rowOffset;
        }
    }
}

}  // namespace nsPDFData
