/*
 * Turns a logic table into RTF rows. WriteRtfTable builds the row headers and an empty grid of
 * slots, registers each usable cell's colours, writes its text and places the result, then joins
 * headers and slots row by row. Cell spans are 1-based and inclusive while edges and slots are
 * 0-based, so row r lies between rowEdges[r - 1] and rowEdges[r]. Border widths follow the
 * variant's rounding, but row heights and right edges use the nudged rule for both variants.
 */
#include "writers/rtf/rtf_tables.h"

#include "util/saturating_cast.h"
#include "writers/rtf/rtf_ocr_lines.h"
#include "writers/rtf/rtf_paragraphs.h"
#include "writers/rtf/rtf_text.h"

using nsPDFData::CellBorders;
using nsPDFData::CLogicTable;
using nsPDFData::CTextLine;
using nsPDFData::LogicTableCell;

namespace {

std::string BorderWidth(RtfVariant variant, float width) {
    return RtfVariantTwips(variant, width);
}

// A side without a line writes nothing, whatever its colour and width. `lineAfter` is false for
// the bottom side because the property after it brings its own line break.
std::string Side(RtfVariant variant, const char* word, const CellBorders& b, int side, int color,
                 bool lineAfter) {
    if (b.sides[side].lineValue == 0) return {};
    std::string out = std::string(word) + "\\brdrs\\brdrcf" + RtfNum(color) + "\\brdrw" +
                      BorderWidth(variant, b.widths[side]);
    return lineAfter ? out + "\n" : out;
}

// Guards the edge and slot lookups, so it must hold before a cell's spans are used as indexes.
bool InGrid(const LogicTableCell& c, int rows, int columns) {
    return c.firstRow >= 1 && c.firstColumn >= 1 && c.lastRow >= c.firstRow &&
           c.lastColumn >= c.firstColumn && c.lastRow <= rows && c.lastColumn <= columns;
}

// Text pages return before `topBorder` is set; only OCR cells with content report their width, cut
// to whole points (1.5 gives 1).
std::string CellText(RtfWriterState& w, const CLogicTable& table, const LogicTableCell& cell,
                     bool usePosition, int* topBorder) {
    const auto* content = AsLine(cell.content);
    if (!content) return {};
    if (w.variant == RtfVariant::kText) return WriteRtfParagraphs(w, *content, true, usePosition);
    const float topWidth = cell.borders.widths[nsPDFData::kSideTop];
    if (topBorder) *topBorder = TruncateToInt32(topWidth);
    const float left = table.columnEdges[cell.firstColumn - 1];
    OcrColumnPlace place;
    // Text starts below the top border, not at the row's edge.
    place.topOrigin = table.rowEdges[cell.firstRow - 1] + topWidth;
    place.horizontalOrigin = left;
    // What the spanned columns leave beside the content: edges at 100 and 300 with content 180
    // wide leave 20.
    place.spaceAfter = table.columnEdges[cell.lastColumn] - left - content->w;
    place.columnNumber = 1;
    place.inTable = true;
    place.bottomLimit = table.rowEdges[cell.lastRow];
    return WriteOcrRtfColumn(w, *content, nullptr, 1, 0, place);
}

}  // namespace

// The minus sign makes the height exact instead of a minimum: 12.5 points become \trrh-250. Inside
// a text box the row takes no left offset of its own.
std::string WriteRtfRowHeader(float height, int row, float tableX, bool inTextBox) {
    std::string out =
        "\n\\trowd\\irow" + RtfNum(row) + "\\trgaph0\\trrh-" + RtfTwips(height) + "\\trql";
    if (!inTextBox) out += "\\trleft" + RtfTwips(tableX);
    return out;
}

// Needs one more row edge than there are rows. `originY` cancels out of the heights.
void BeginRtfTableRows(RtfTableState& state, const CLogicTable& table, float originY,
                       bool inTextBox) {
    state.rows = table.RowCount();
    state.columns = table.ColumnCount();
    state.rowHeaders.clear();
    for (int i = 0; i < state.rows; ++i) {
        const float top = table.rowEdges[i] - originY;
        const float bottom = table.rowEdges[i + 1] - originY;
        state.rowHeaders.push_back(WriteRtfRowHeader(bottom - top, i, table.x, inTextBox));
    }
    state.cellSlots.assign(static_cast<size_t>(state.rows) * state.columns, std::string());
}

std::string WriteRtfCell(RtfVariant variant, bool firstRow, const LogicTableCell& cell,
                         float rightEdge, const std::string& cellText, bool verticalMerge,
                         const RtfCellColors& colors) {
    std::string out;
    // The first row of a vertical merge opens it and the rows below continue it; a cell of one row
    // gets neither word.
    if (verticalMerge) out += firstRow ? "\n\\clvmgf" : "\n\\clvmrg";
    const CellBorders& b = cell.borders;
    out += "\n\\clvertalt";
    out += Side(variant, "\\clbrdrl", b, nsPDFData::kSideLeft, colors.left, true);
    out += Side(variant, "\\clbrdrt", b, nsPDFData::kSideTop, colors.top, true);
    out += Side(variant, "\\clbrdrr", b, nsPDFData::kSideRight, colors.right, true);
    out += Side(variant, "\\clbrdrb", b, nsPDFData::kSideBottom, colors.bottom, false);
    if (static_cast<float>(cell.fillValue) != 0) out += "\n\\clcbpat" + RtfNum(colors.fill);
    // The blank ends the \cellx number, so cell text that begins with a digit is not read as part
    // of it.
    out += "\n\\cltxlrtb\\cellx" + RtfTwips(rightEdge) + " " + cellText;
    out += variant == RtfVariant::kOcr ? " \\cell" : "\\cell";
    return out;
}

void PlaceRtfCell(RtfTableState& state, RtfVariant variant, const std::vector<float>& columnEdges,
                  const std::string& cellText, const RtfCellColors& colors, float originX,
                  const LogicTableCell& cell) {
    if (!InGrid(cell, state.rows, state.columns)) return;
    const bool merged = cell.lastRow > cell.firstRow;
    const float right = columnEdges[cell.lastColumn] - originX;
    // A merged cell needs an entry in every row it spans. In a grid of 3 columns, a cell over rows
    // 2 to 4 in column 2 fills slots 4, 7 and 10. Columns it spans to the right get no entry from
    // it: its right edge already covers them.
    for (int r = cell.firstRow; r <= cell.lastRow; ++r) {
        const bool first = r == cell.firstRow;
        // Continuation cells stay empty: the merged cell shows the first row's text once.
        const std::string& text = first ? cellText : std::string();
        const size_t slot =
            static_cast<size_t>(r - 1) * state.columns + static_cast<size_t>(cell.firstColumn - 1);
        // Appended, so cells that share a slot all stay, in list order.
        state.cellSlots[slot] += WriteRtfCell(variant, first, cell, right, text, merged, colors);
    }
}

// Clears the headers, so the rows can be joined once for each BeginRtfTableRows.
std::string JoinRtfTableRows(RtfTableState& state, int columns) {
    std::string out;
    for (int i = 0; i < state.rows && i < static_cast<int>(state.rowHeaders.size()); ++i) {
        out += state.rowHeaders[i];
        for (int c = 0; c < columns && c < state.columns; ++c)
            out += state.cellSlots[static_cast<size_t>(i) * state.columns + c];
        out += "\\row";
    }
    state.rowHeaders.clear();
    return out;
}

std::string WriteRtfTable(RtfWriterState& w, const CLogicTable& table, bool usePosition, float x,
                          float y, int* topBorder) {
    // Each table has its own state, so a table written from a cell cannot free another's.
    RtfTableState state;
    if (table.RowCount() < 1 || table.ColumnCount() < 1) return "\\pard";
    BeginRtfTableRows(state, table, y, usePosition);
    CRtfDocument& doc = *w.document;
    for (const LogicTableCell* cell : table.cells) {
        // Checked here as well as in PlaceRtfCell, because CellText looks up edges by the cell's
        // spans first.
        if (!cell || !InGrid(*cell, state.rows, state.columns)) continue;
        CellBorders b;
        nsPDFData::CopyCellBorders(b, cell->borders);
        // Runs for all four sides, so the colour of a side without a line is looked up or added
        // too.
        auto color = [&](int side) {
            const auto& s = b.sides[side];
            return doc.FindOrAddColor(false, s.red, s.green, s.blue) + 1;
        };
        RtfCellColors colors;
        colors.left = color(nsPDFData::kSideLeft);
        colors.top = color(nsPDFData::kSideTop);
        colors.right = color(nsPDFData::kSideRight);
        colors.bottom = color(nsPDFData::kSideBottom);
        colors.fill = doc.FindOrAddColor(false, cell->fillRed, cell->fillGreen, cell->fillBlue) + 1;
        const std::string text = CellText(w, table, *cell, usePosition, topBorder);
        PlaceRtfCell(state, w.variant, table.columnEdges, text, colors, x, *cell);
    }
    return JoinRtfTableRows(state, table.ColumnCount()) + "\\pard";
}
