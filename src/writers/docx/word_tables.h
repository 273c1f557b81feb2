#pragma once

// Word tables: one w:tbl per page table, with merged cells, borders and shading. Both Word
// variants build a grid of cell slots, fill it cell by cell and join it row by row.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/text_items.h"

// The scratch record of one table being written: an empty row element per row and a w:tc
// text per slot (row-major), filled by WriteCellSlots.
struct WordTableGrid {
    WordTableGrid(int rowCount, int columnCount);

    int rows;
    int columns;
    std::vector<std::wstring> rowTexts;
    std::vector<std::wstring> slotTexts;
};

// Stores the cell's w:tc in the slot of its first column in every row it covers; the content
// goes into its first row, the rows below get an empty paragraph. Cells outside the grid are
// skipped.
void WriteCellSlots(const nsPDFData::LogicTableCell& cell, WordTableGrid& grid,
                    const std::wstring& content, const std::vector<float>& columnEdges,
                    const std::vector<float>& rowEdges);

// The w:tbl of a filled grid. Outside text boxes the table is indented from `indentOrigin`
// (the page's left margin excess, or the left edge of the column or cell that holds it).
// A grid without cells gives "".
std::wstring WriteWordTable(const WordTableGrid& grid, bool inTextBox,
                            const std::vector<float>& columnEdges, float indentOrigin);

// A whole table: the content of each cell comes from `content`.
using CellContentWriter = std::function<std::wstring(const nsPDFData::LogicTableCell&)>;
std::wstring WriteTable(const nsPDFData::CLogicTable& table, bool inTextBox, float indentOrigin,
                        const CellContentWriter& content);

// Whether the text, trailing white space aside, ends with the end tag (L"</w:p>").
bool EndsWithElement(std::wstring_view content, std::wstring_view endTag);

// The paragraph a cell without content holds.
inline constexpr wchar_t kEmptyCellParagraph[] = L"<w:p><w:pPr/></w:p>";
