/*
 * Turns a page table into the text of one w:tbl. WriteTable sizes a grid, asks the callback for
 * each cell's content and has WriteCellSlots store finished w:tc texts; WriteWordTable then joins
 * the slots row by row, so the grid must be filled before it is joined. Cells count rows and
 * columns from 1 with inclusive ends, while slots and row texts count from 0. The edge lists are
 * in points and need one entry more than there are columns or rows.
 */
#include "writers/docx/word_tables.h"

#include <algorithm>

#include "util/number_format.h"
#include "util/saturating_cast.h"
#include "util/xml_builders.h"
#include "writers/docx/word_sections.h"
#include "writers/docx/word_units.h"

using nsPDFData::CellBorders;
using nsPDFData::LogicTableCell;

namespace {

// A w:tc must hold a paragraph even where a vertical merge hides it.
constexpr wchar_t kContinuedCellParagraph[] = L"<w:p><w:pPr /></w:p>";

std::wstring FloatsHex(double red, double green, double blue) {
    return RgbFloatsToHex(static_cast<float>(red), static_cast<float>(green),
                          static_cast<float>(blue));
}

// The schema's order: top, left, bottom, right.
std::wstring CellMargins() {
    std::wstring out = L"<w:tblCellMar>";
    for (const wchar_t* side : {L"top", L"left", L"bottom", L"right"})
        out += L"<w:" + std::wstring(side) + L"  w:type=\"dxa\" w:w=\"0\"/>";
    return out + L"</w:tblCellMar>";
}

// Fixed layout and zero cell margins make Word keep the page's column widths instead of fitting
// them to the content.
std::wstring TableProperties(bool inTextBox, float indent) {
    std::wstring out = L"<w:tblPr><w:tblW  w:w=\"0\" w:type=\"auto\"/><w:jc w:val=\"left\"/>";
    // The indent stays signed, unlike the widths: a table that starts left of its origin gets a
    // negative one.
    if (!inTextBox)
        out += L"<w:tblInd  w:w=\"" + WordNumber(PointsToTwips(indent)) + L"\" w:type=\"dxa\"/>";
    return out + L"<w:tblLayout w:type=\"fixed\"/>" + CellMargins() +
           L"<w:tblLook w:val=\"01E0\"/></w:tblPr>";
}

// Edges 0, 100 and 250 give two columns of 2000 and 3000 twips; a falling pair of edges gives 0.
std::wstring TableGrid(const std::vector<float>& columnEdges) {
    std::wstring out = L"<w:tblGrid>";
    for (size_t i = 0; i + 1 < columnEdges.size(); ++i)
        out +=
            L"<w:gridCol w:w=\"" + WordUnsignedTwips(columnEdges[i + 1] - columnEdges[i]) + L"\"/>";
    return out + L"</w:tblGrid>";
}

// The row is closed but empty, and WriteWordTable later inserts the cells before its end tag. The
// exact rule stops long text from stretching the row.
std::wstring RowElement(float height) {
    return L"<w:tr><w:trPr><w:trHeight  w:val=\"" + WordUnsignedTwips(height) +
           L"\" w:hRule=\"exact\"/></w:trPr></w:tr>";
}

// A border's size in eighths of a point, never heavier than the page's line: LibreOffice adds
// a row's border to its exact height, so a heavier border pushes the rest of the page down.
// A line thinner than an eighth keeps the least size rather than none.
int32_t BorderEighths(float width) {
    // Truncation rounds down: 0.7 points is 5.6 eighths and gives 5. A negative width gives 0.
    const int32_t eighths = std::max(0, TruncateToInt32(width * 8.0f));
    // The least size applies from a tenth of a point: 0.12 gives 0 eighths but 1 tenth, so 1 is
    // returned, while 0.05 stays 0.
    return eighths > 0 || TruncateToInt32(width * 10.0f) < 1 ? eighths : 1;
}

std::wstring BorderSide(const CellBorders& b, int side, const wchar_t* name) {
    const std::wstring size = WordNumber(BorderEighths(b.widths[side]));
    const nsPDFData::BorderColor& c = b.sides[side];
    std::wstring out = L"<w:" + std::wstring(name) + L" w:space=\"0\" w:color=\"";
    // A side whose lineValue is 0 is written as nil rather than left out, so it is explicitly
    // without a line.
    if (c.lineValue != 0) {
        out += FloatsHex(c.red, c.green, c.blue) + L"\" w:val=\"" +
               WordBorderStyleName(b.styles[side]);
    } else {
        out += L"auto\" w:val=\"nil";
    }
    return out + L"\" w:sz=\"" + size + L"\"/>";
}

// The schema's order: top, left, bottom, right.
std::wstring CellBordersText(const CellBorders& b) {
    using namespace nsPDFData;
    return L"<w:tcBorders>" + BorderSide(b, kSideTop, L"top") + BorderSide(b, kSideLeft, L"left") +
           BorderSide(b, kSideBottom, L"bottom") + BorderSide(b, kSideRight, L"right") +
           L"</w:tcBorders>";
}

// Keeps the slot and row indices that WriteCellSlots computes within the grid; reversed ranges are
// refused too.
bool InsideGrid(const LogicTableCell& cell, const WordTableGrid& grid) {
    return cell.firstRow >= 1 && cell.firstColumn >= 1 && cell.firstRow <= cell.lastRow &&
           cell.firstColumn <= cell.lastColumn && cell.lastRow <= grid.rows &&
           cell.lastColumn <= grid.columns;
}

}  // namespace

// Blank content gives false, so a cell without text receives the empty paragraph. The length test
// comes first because the start offset is unsigned and would wrap for a text shorter than the tag.
bool EndsWithElement(std::wstring_view content, std::wstring_view endTag) {
    const size_t end = content.find_last_not_of(L" \t\r\n");
    if (end == std::wstring_view::npos) return false;
    const size_t length = endTag.size();
    return end + 1 >= length && content.compare(end + 1 - length, length, endTag) == 0;
}

// Negative counts become 0, and the vectors are sized from the members, which are declared before
// them. The texts start empty, which WriteWordTable takes as a row or slot nothing was written to.
WordTableGrid::WordTableGrid(int rowCount, int columnCount)
    : rows(std::max(0, rowCount)),
      columns(std::max(0, columnCount)),
      rowTexts(static_cast<size_t>(rows)),
      slotTexts(static_cast<size_t>(rows) * static_cast<size_t>(columns)) {}

void WriteCellSlots(const LogicTableCell& cell, WordTableGrid& grid, const std::wstring& content,
                    const std::vector<float>& columnEdges, const std::vector<float>& rowEdges) {
    // The edge lists are indexed up to lastColumn and lastRow, so a short list leaves the grid
    // untouched.
    if (!InsideGrid(cell, grid) || columnEdges.size() < static_cast<size_t>(grid.columns) + 1 ||
        rowEdges.size() < static_cast<size_t>(grid.rows) + 1)
        return;
    CellBorders borders;
    CopyCellBorders(borders, cell.borders);
    const int span = cell.lastColumn - cell.firstColumn + 1;
    // Columns 2 to 3 span two grid columns and run from edge 1 to edge 3.
    const float width = columnEdges[cell.lastColumn] - columnEdges[cell.firstColumn - 1];
    std::wstring properties =
        L"<w:tcPr><w:tcW  w:w=\"" + WordNumber(PointsToTwips(width)) + L"\" w:type=\"dxa\"/>";
    if (span > 1) properties += L"<w:gridSpan w:val=\"" + WordNumber(span) + L"\"/>";
    const bool merged = cell.lastRow > cell.firstRow;
    // Kept apart from the properties because the schema wants w:vMerge after w:gridSpan and before
    // the borders and shading.
    std::wstring after = CellBordersText(borders);
    if (cell.fillValue != 0) {
        after += L"<w:shd  w:val=\"clear\" w:color=\"auto\" w:fill=\"" +
                 FloatsHex(cell.fillRed, cell.fillGreen, cell.fillBlue) + L"\"/>";
    }
    after += L"</w:tcPr>";
    // A cell's content must end with a paragraph, also after a nested table.
    const std::wstring body =
        EndsWithElement(content, L"</w:p>") ? content : content + kEmptyCellParagraph;
    for (int r = cell.firstRow; r <= cell.lastRow; ++r) {
        const bool isFirst = r == cell.firstRow;
        std::wstring text = L"<w:tc>" + properties;
        if (merged) text += isFirst ? L"<w:vMerge w:val=\"restart\"/>" : L"<w:vMerge />";
        text += after;
        text += isFirst ? body : kContinuedCellParagraph;
        text += L"</w:tc>";
        // Only the first column's slot is filled; the others a wide cell covers stay empty, since
        // w:gridSpan already accounts for them. In a grid of three columns, row 2 and column 2
        // give slot 4.
        grid.slotTexts[static_cast<size_t>(r - 1) * grid.columns + (cell.firstColumn - 1)] =
            std::move(text);
        grid.rowTexts[static_cast<size_t>(r - 1)] = RowElement(rowEdges[r] - rowEdges[r - 1]);
    }
}

std::wstring WriteWordTable(const WordTableGrid& grid, bool inTextBox,
                            const std::vector<float>& columnEdges, float indentOrigin) {
    if (grid.columns < 1 || columnEdges.size() < static_cast<size_t>(grid.columns) + 1) return {};
    std::wstring rows;
    for (int r = 0; r < grid.rows; ++r) {
        std::wstring cells;
        for (int c = 0; c < grid.columns; ++c)
            cells += grid.slotTexts[static_cast<size_t>(r) * grid.columns + c];
        std::wstring row = grid.rowTexts[static_cast<size_t>(r)];
        // WriteCellSlots sets the slot and the row text together, so this leaves out rows that no
        // cell covers.
        if (cells.empty() || row.empty()) continue;
        InsertBeforeMarker(row, cells, L"</w:tr>");
        rows += row;
    }
    // A table without rows is outside the schema.
    if (rows.empty()) return {};
    return L"<w:tbl>" + TableProperties(inTextBox, columnEdges.front() - indentOrigin) +
           TableGrid(columnEdges) + rows + L"</w:tbl>";
}

std::wstring WriteTable(const nsPDFData::CLogicTable& table, bool inTextBox, float indentOrigin,
                        const CellContentWriter& content) {
    WordTableGrid grid(table.RowCount(), table.ColumnCount());
    for (const LogicTableCell* cell : table.cells) {
        // Checked before the callback runs, so no content is produced for a cell that has no place
        // in the grid.
        if (!cell || !InsideGrid(*cell, grid)) continue;
        WriteCellSlots(*cell, grid, content(*cell), table.columnEdges, table.rowEdges);
    }
    return WriteWordTable(grid, inTextBox, table.columnEdges, indentOrigin);
}
