#pragma once

// Cell borders from the ruling lines along a cell, and cell fills from the boxes under it.

#include <cstdint>
#include <memory>
#include <vector>

#include "layout/ruling_lines.h"
#include "model/page_model.h"
#include "util/safe_numbers.h"

namespace nsPDFData {

// A colour with its line value, as a group carries it.
struct FillColour {
    double red = 0;
    double green = 0;
    double blue = 0;
    double value = 0;
};
using ColourTable = std::vector<FillColour>;

// One entry per page point: 0 unpainted, n the colour table entry n (from 1) painted last.
struct FillBitmap {
    static constexpr uint16_t kUnknownColour = 0xFFFF;  // beyond the table's capacity
    int width = 0;
    int height = 0;
    std::vector<uint16_t> cells;

    uint16_t At(int x, int y) const { return cells[static_cast<size_t>(y) * width + x]; }
};

// Four doubles equal within 1e-10 each.
bool IsSameColor(const FillColour& a, const FillColour& b);
// Position from 1 of the colour in the table, 0 when absent.
int FindFillColour(const ColourTable& table, double red, double green, double blue, double value);

// Paints the box candidates in draw order; null without candidates or for a page too large
// to map. Leaves the candidates sorted by group top.
std::unique_ptr<FillBitmap> BuildFillBitmap(ColourTable& colours, GroupList& boxCandidates,
                                            float pageWidth, float pageHeight);

// Sets the cell's four borders from the area's page lines and its fill from the bitmap.
void SetCellBordersFromLines(const CLogicTable& table, LogicTableCell& cell,
                             const CMarkedArea& area, const GroupList& boxCandidates,
                             const FillBitmap* bitmap, const ColourTable& colours);

// Fills the cell when one colour covers its interior, and marks used the boxes under it that the
// cell's shade paints again: of its colour and within `table`, the table's grid.
void SetCellFill(LogicTableCell& cell, const RectF& rect, const RectF& table,
                 const GroupList& boxCandidates, const FillBitmap& bitmap,
                 const ColourTable& colours);

PageGraphic* PieceAtY(PageGraphic* line, float y);
PageGraphic* PieceAtX(PageGraphic* line, float x);
void SetLeftBorder(const PageGraphic& line, LogicTableCell& cell, float y);
void SetRightBorder(const PageGraphic& line, LogicTableCell& cell, float y);
void SetTopBorder(const PageGraphic& line, LogicTableCell& cell, float x);
void SetBottomBorder(const PageGraphic& line, LogicTableCell& cell, float x);

}  // namespace nsPDFData
