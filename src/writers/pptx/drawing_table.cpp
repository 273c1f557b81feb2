/*
 * Turns a logic table into the DrawingML a:tbl element of a slide. WriteDrawingTableXml renders
 * each usable cell into a TableSlotGrid, one XML string per grid position, and WriteTableXml then
 * joins the slots row by row. DrawingML wants a cell element at every position, so merged areas
 * and gaps get elements too. Rows and columns count from 1, and row r lies between rowEdges[r - 1]
 * and rowEdges[r], so the edge lists need one entry more than there are rows or columns.
 */
#include "writers/pptx/drawing_table.h"

#include <algorithm>

#include "util/xml_builders.h"
#include "writers/pptx/pptx_lengths.h"

namespace {

using nsPDFData::CellBorders;
using nsPDFData::CLogicTable;
using nsPDFData::LogicTableCell;

// 1584 points at 12700 EMU a point, the greatest line width DrawingML accepts.
constexpr int32_t kWidestLineEmu = 20116800;
const wchar_t kTableStyle[] = L"{2D5ABB26-0587-4C30-8999-92F81FD0307C}";

// A grid length in EMU; negative edges out of order give 0.
int32_t EdgeDistance(const TableSlotGrid& grid, float from, float to) {
    // Edges at 72 and 108 with a scale of 0.5 are 18 points apart, which is 228600 EMU.
    return std::max(PointsToEmu(static_cast<double>(to - from) * grid.Scale()), 0);
}

// The row comes without cells; WriteTableXml puts them in front of the closing tag later.
std::wstring RowXml(int32_t heightEmu) {
    return L"<a:tr h=\"" + Num(heightEmu) + L"\"></a:tr >";
}

// The first row of a merged area carries the span and the rows below it only a merge mark: a cell
// over rows 2 to 4 gives rowSpan="3" in row 2 and vMerge="1" in rows 3 and 4.
std::wstring RowSpanAttr(int32_t span, bool firstRow) {
    return firstRow ? L" rowSpan=\"" + Num(span) + L"\"" : std::wstring(L" vMerge=\"1\"");
}

std::wstring ColumnSpanAttr(int32_t span, bool firstColumn) {
    return firstColumn ? L" gridSpan=\"" + Num(span) + L"\"" : std::wstring(L" hMerge=\"1\"");
}

// Bounds are 1-based and inclusive. Slot and the edge lists are indexed without further checks, so
// a cell has to pass here before its numbers are used.
bool InGrid(const LogicTableCell& cell, int32_t rows, int32_t columns) {
    return cell.firstRow >= 1 && cell.firstColumn >= 1 && cell.lastRow <= rows &&
           cell.lastColumn <= columns && cell.firstRow <= cell.lastRow &&
           cell.firstColumn <= cell.lastColumn;
}

// Stands in for positions no cell covers and fills the lead row. The fill value of 0 leaves out
// the fill.
std::wstring EmptyCell() {
    CellBorders none;
    std::wstring cell = XmlOpenCloseTag(L"a:tc");
    return XmlElement(cell, WriteCellBody(std::wstring(), false, none, 0, 0, 0, 0), L"</");
}

}  // namespace

// Negative counts become 0, as the cast to size_t would make them huge. Members are initialised in
// the order of their declaration, so rows_ and columns_ have to be declared before slots_ and
// rowElements_.
TableSlotGrid::TableSlotGrid(int32_t rows, int32_t columns, double scale)
    : rows_(std::max(rows, 0)),
      columns_(std::max(columns, 0)),
      scale_(scale),
      slots_(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_)),
      rowElements_(static_cast<std::size_t>(rows_)) {}

// Slots lie row after row: in a grid of 4 columns, row 2, column 3 is index 1 * 4 + 2 = 6. The
// caller keeps both numbers within the grid.
std::wstring& TableSlotGrid::Slot(int32_t row, int32_t column) {
    return slots_[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(columns_) +
                  static_cast<std::size_t>(column - 1)];
}

void PlaceTableCell(TableSlotGrid& grid, const LogicTableCell& cell, const std::wstring& text,
                    const std::vector<float>& rowEdges) {
    if (!InGrid(cell, grid.Rows(), grid.Columns())) return;
    const int32_t rowSpan = cell.lastRow - cell.firstRow + 1;
    const int32_t columnSpan = cell.lastColumn - cell.firstColumn + 1;
    // The cell is const and its widths are in table units, so the scaling is done on a copy.
    CellBorders borders;
    CopyCellBorders(borders, cell.borders);
    for (float& width : borders.widths) width = static_cast<float>(width * grid.Scale());
    for (int32_t r = cell.firstRow; r <= cell.lastRow; ++r) {
        // One cell per row is enough to set the height, and the one starting in column 1 does it.
        // RowElement counts from 0, unlike Slot. Rows that get no element here receive theirs in
        // WriteTableXml.
        if (cell.firstColumn == 1) {
            grid.RowElement(r - 1) = RowXml(EdgeDistance(grid, rowEdges[r - 1], rowEdges[r]));
        }
        for (int32_t c = cell.firstColumn; c <= cell.lastColumn; ++c) {
            const bool origin = r == cell.firstRow && c == cell.firstColumn;
            std::wstring element = XmlOpenCloseTag(L"a:tc");
            // Both directions are marked independently. In a 2 by 2 area the top left cell has
            // rowSpan and gridSpan, the top right rowSpan and hMerge, the bottom left vMerge and
            // gridSpan, and the bottom right both merge marks.
            if (rowSpan > 1) {
                element = XmlElement(element, RowSpanAttr(rowSpan, r == cell.firstRow), L">");
            }
            if (columnSpan > 1) {
                element =
                    XmlElement(element, ColumnSpanAttr(columnSpan, c == cell.firstColumn), L">");
            }
            element = XmlElement(element,
                                 WriteCellBody(text, origin, borders, cell.fillRed, cell.fillGreen,
                                               cell.fillBlue, cell.fillValue),
                                 L"</");
            std::wstring& slot = grid.Slot(r, c);
            // Where cells overlap, the one placed first keeps the slot and the later one fills
            // only what is still free.
            if (slot.empty()) slot = element;
        }
    }
}

std::wstring WriteTableXml(TableSlotGrid& grid, const std::vector<float>& rowEdges,
                           const std::vector<float>& columnEdges, bool leadRow) {
    std::wstring xml = L"<a:tbl><a:tblPr firstRow=\"1\" bandRow=\"1\"><a:tableStyleId>";
    xml += kTableStyle;
    xml += L"</a:tableStyleId></a:tblPr><a:tblGrid>";
    for (int32_t c = 1; c <= grid.Columns(); ++c) {
        xml += L"<a:gridCol w=\"" + Num(EdgeDistance(grid, columnEdges[c - 1], columnEdges[c])) +
               L"\"/>";
    }
    xml += L"</a:tblGrid>";
    // The lead row lies outside the grid: it has one unmerged empty cell per column, and the slots
    // and row numbers below are unaffected.
    if (leadRow) {
        std::wstring cells;
        for (int32_t c = 1; c <= grid.Columns(); ++c) cells += EmptyCell();
        xml += XmlElement(RowXml(kLeadRowEmu), cells, L"</");
    }
    for (int32_t r = 1; r <= grid.Rows(); ++r) {
        std::wstring row = grid.RowElement(r - 1);
        if (row.empty()) row = RowXml(EdgeDistance(grid, rowEdges[r - 1], rowEdges[r]));
        std::wstring cells;
        for (int32_t c = 1; c <= grid.Columns(); ++c) {
            const std::wstring& slot = grid.Slot(r, c);
            // Filling the gaps gives every row as many cells as there are gridCol entries.
            cells += slot.empty() ? EmptyCell() : slot;
        }
        xml += XmlElement(row, cells, L"</");
    }
    return xml + L"</a:tbl>";
}

std::wstring WriteCellBody(const std::wstring& text, bool origin, const CellBorders& borders,
                           double red, double green, double blue, double fillValue) {
    // The order has to match the side index of CellBorders. It is also the order the schema sets
    // for a:tcPr, where the lines come before the fill.
    static const wchar_t* const kSides[] = {L"a:lnL", L"a:lnR", L"a:lnT", L"a:lnB"};
    std::wstring properties = L"<a:tcPr marL=\"0\" marR=\"0\" marT=\"0\" marB=\"0\">";
    for (std::size_t side = 0; side < 4; ++side) {
        const nsPDFData::BorderColor& colour = borders.sides[side];
        properties += WriteCellBorderLine(kSides[side], borders.widths[side], borders.styles[side],
                                          colour.red, colour.green, colour.blue, colour.lineValue);
    }
    properties += WriteCellFill(red, green, blue, fillValue) + L"</a:tcPr >";
    // A text body needs at least one paragraph, so covered positions and cells without text get
    // the placeholder.
    const std::wstring paragraphs = origin && !text.empty() ? text : EmptyCellParagraph();
    return L"<a:txBody>" + XmlEmptyElement(L"a:bodyPr") + XmlEmptyElement(L"a:lstStyle") +
           paragraphs + L"</a:txBody>" + properties;
}

std::wstring WriteCellBorderLine(const std::wstring& name, float width, int32_t dashStyle,
                                 double red, double green, double blue, double lineValue) {
    // lineValue only switches the line on or off; at 0 the side gets no element at all, whatever
    // its width.
    if (lineValue == 0) return {};
    const int32_t emu = std::clamp(PointsToEmu(static_cast<double>(width)), 0, kWidestLineEmu);
    return L"<" + name + L" w=\"" + Num(emu) + L"\"><a:solidFill><a:srgbClr val=\"" +
           RgbFloatsToHex(static_cast<float>(red), static_cast<float>(green),
                          static_cast<float>(blue)) +
           L"\"/></a:solidFill><a:prstDash val=\"" + DrawingDashName(dashStyle) + L"\"/></" + name +
           L">";
}

// fillValue is a switch as well: only exactly 0 drops the fill, and the colour comes from the
// three components alone.
std::wstring WriteCellFill(double red, double green, double blue, double fillValue) {
    // Light tints are kept too: a cell that loses its fill shows its text on the paper.
    if (fillValue == 0) return {};
    return L"<a:solidFill><a:srgbClr val=\"" +
           RgbFloatsToHex(static_cast<float>(red), static_cast<float>(green),
                          static_cast<float>(blue)) +
           L"\"/></a:solidFill>";
}

// Both values are in hundredths of a point, so line spacing and font size are one point. Text of
// ordinary size would make low rows grow, as a row is never lower than its text.
std::wstring EmptyCellParagraph() {
    return L"<a:p><a:pPr><a:lnSpc><a:spcPts val=\"100\"/></a:lnSpc></a:pPr>"
           L"<a:endParaRPr sz=\"100\"/></a:p>";
}

// Applies the same filter as the writing loop, so a null cell or one outside the grid cannot call
// for a lead row.
bool SpansRowsFromTheTop(const CLogicTable& table) {
    const int32_t rows = table.RowCount();
    const int32_t columns = table.ColumnCount();
    return std::any_of(table.cells.begin(), table.cells.end(), [&](const LogicTableCell* cell) {
        return cell && InGrid(*cell, rows, columns) && cell->firstRow == 1 && cell->lastRow > 1;
    });
}

// A table passes with one usable cell; without any, the output would be nothing but empty cells.
bool IsWritableTable(const CLogicTable& table) {
    const int32_t rows = table.RowCount();
    const int32_t columns = table.ColumnCount();
    if (rows < 1 || columns < 1) return false;
    return std::any_of(table.cells.begin(), table.cells.end(), [&](const LogicTableCell* cell) {
        return cell && InGrid(*cell, rows, columns);
    });
}

std::wstring WriteDrawingTableXml(const CLogicTable& table, const CellTextFn& cellText,
                                  double scale) {
    if (!IsWritableTable(table)) return {};
    TableSlotGrid grid(table.RowCount(), table.ColumnCount(), scale);
    for (const LogicTableCell* cell : table.cells) {
        // Checked here as well as in PlaceTableCell, because the edge lookups below and the
        // cellText call come first.
        if (!cell || !InGrid(*cell, grid.Rows(), grid.Columns())) continue;
        // The text starts inside the border: a left edge at 100 with a border of 2 gives x = 102.
        // Both x and y stay in the table's own units, without the scale.
        const float x =
            table.columnEdges[cell->firstColumn - 1] + cell->borders.widths[nsPDFData::kSideLeft];
        const float y =
            table.rowEdges[cell->firstRow - 1] + cell->borders.widths[nsPDFData::kSideTop];
        PlaceTableCell(grid, *cell, cellText(*cell, x, y), table.rowEdges);
    }
    return WriteTableXml(grid, table.rowEdges, table.columnEdges, SpansRowsFromTheTop(table));
}
