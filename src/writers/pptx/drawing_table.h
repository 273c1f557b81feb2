#pragma once

// A detected table as a DrawingML table (`a:tbl`): the grid from the table's edges, merged
// cells by span and merge attributes, each cell's borders and fill.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/text_items.h"

// The working record of one table: every slot's `a:tc` and every row's `a:tr`.
class TableSlotGrid {
public:
    // `scale` multiplies every length of the table.
    TableSlotGrid(int32_t rows, int32_t columns, double scale = 1.0);

    int32_t Rows() const { return rows_; }
    int32_t Columns() const { return columns_; }
    double Scale() const { return scale_; }
    std::wstring& Slot(int32_t row, int32_t column);  // 1-based
    std::wstring& RowElement(int32_t index) {
        return rowElements_[static_cast<std::size_t>(index)];
    }

private:
    int32_t rows_;
    int32_t columns_;
    double scale_;
    std::vector<std::wstring> slots_;
    std::vector<std::wstring> rowElements_;
};

// Puts the cell's `a:tc` into each slot it covers that is still empty; a cell that starts in
// column 1 also gives its rows their elements.
void PlaceTableCell(TableSlotGrid& grid, const nsPDFData::LogicTableCell& cell,
                    const std::wstring& text, const std::vector<float>& rowEdges);

// The `a:tbl` of the grid. Every row is written and a slot no cell covers gets an empty cell,
// so each row holds one `a:tc` per grid column; with `leadRow`, a row of kLeadRowEmu and empty
// cells without borders comes first.
std::wstring WriteTableXml(TableSlotGrid& grid, const std::vector<float>& rowEdges,
                           const std::vector<float>& columnEdges, bool leadRow = false);

// A reader sets a cell that spans rows from the table's first row as if the span's last row
// alone had to hold all its text (it takes none of the span's earlier rows off), so that row
// grows over what follows the table. A thin row of empty cells above the first one makes every
// span start below the table's top; the table's frame starts that much higher. The height is
// what the reader sets an empty cell's one-point paragraph in.
constexpr int32_t kLeadRowEmu = 13970;
bool SpansRowsFromTheTop(const nsPDFData::CLogicTable& table);

std::wstring WriteCellBody(const std::wstring& text, bool origin,
                           const nsPDFData::CellBorders& borders, double red, double green,
                           double blue, double fillValue);
std::wstring WriteCellBorderLine(const std::wstring& name, float width, int32_t dashStyle,
                                 double red, double green, double blue, double lineValue);
std::wstring WriteCellFill(double red, double green, double blue, double fillValue);

// The paragraph of a cell without text: one point high, so that a reader's default font size
// does not make its row taller than the page's.
std::wstring EmptyCellParagraph();

// Whether the table can be written: a grid of at least one slot and one cell inside it.
bool IsWritableTable(const nsPDFData::CLogicTable& table);

// The whole table; `cellText` gives each cell's paragraphs from the cell and its text origin.
using CellTextFn =
    std::function<std::wstring(const nsPDFData::LogicTableCell& cell, float x, float y)>;
std::wstring WriteDrawingTableXml(const nsPDFData::CLogicTable& table, const CellTextFn& cellText,
                                  double scale = 1.0);
