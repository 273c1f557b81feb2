/*
 * Builds a table by hand, one slot at a time: the constructor sizes the grid from the edges, after
 * which cells are placed or slots marked as covered, with rows and columns counted from 1.
 */
#include "sheet_fixtures.h"

#include "support/page_builder.h"

namespace xlsxtest {

TableMaker::TableMaker(std::vector<float> rowEdges, std::vector<float> columnEdges) {
    table_.rowEdges = std::move(rowEdges);
    table_.columnEdges = std::move(columnEdges);
    const size_t rows = table_.rowEdges.size() > 1 ? table_.rowEdges.size() - 1 : 0;
    const size_t columns = table_.columnEdges.size() > 1 ? table_.columnEdges.size() - 1 : 0;
    table_.grid.assign(rows, std::vector<CExcelCell>(columns));
}

CTextLine* TableMaker::Cell(int row, int column, const std::wstring& text, float x, float y,
                            float w, float h) {
    std::unique_ptr<CTextLine> line(testkit::MakeTextLine(text, x, y));
    line->x = x;
    line->y = y;
    line->w = w;
    line->h = h;
    auto cell = std::make_unique<CShowCell>();
    // The cell only points at the line. The line is owned through lines_, so the pointer holds
    // while that vector grows.
    cell->item = line.get();
    cell->start.row = row;
    cell->start.column = column;
    cell->end = cell->start;
    table_.showCells.push_back(std::move(cell));
    // Taken after the push, so the stored index counts from 1.
    table_.grid[row - 1][column - 1].showCellIndex = static_cast<int32_t>(table_.showCells.size());
    lines_.push_back(std::move(line));
    return lines_.back().get();
}

void TableMaker::Cover(int row, int column) {
    table_.grid[row - 1][column - 1].showCellIndex = kSlotCovered;
}

}  // namespace xlsxtest
