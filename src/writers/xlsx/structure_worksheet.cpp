/*
 * Turns one table into worksheet text. BuildWorksheetXml writes the head, the column widths and
 * then the grid row by row; Row decides what each slot becomes, and CellXml writes the visible
 * cells as numbers or as references to shared strings. The shared strings and the style pool in
 * WorksheetState grow along the way, so the parts made from them must be written after the
 * worksheets that use them. Sizes come from the largest item in a column or row, held within fixed
 * limits.
 */
#include "writers/xlsx/structure_worksheet.h"

#include <algorithm>

#include "util/number_format.h"
#include "util/xml_builders.h"
#include "writers/xlsx/column_letters.h"
#include "writers/xlsx/numeric_text.h"

namespace nsPDFData {

namespace {

constexpr float kMinColumnWidth = 8.38f;
// Three times the smallest width (3 x 8.38); the largest row height below is likewise twice the
// smallest (2 x 13.5).
constexpr float kMaxInnerColumnWidth = 25.14f;
constexpr float kMaxColumnWidth = 255.0f;  // the largest width a spreadsheet takes
constexpr float kMinRowHeight = 13.5f;
constexpr float kMaxRowHeight = 27.0f;

// Cell indexes in the grid count from 1, so index 1 is showCells[0]. Zero, negative and too large
// indexes give null, which callers take as a slot without a cell of its own. The table keeps
// ownership of the result.
const CShowCell* CellOf(const CTable& table, const CExcelCell& slot) {
    const int32_t index = slot.showCellIndex;
    if (index < 1 || static_cast<size_t>(index) > table.showCells.size()) return nullptr;
    return table.showCells[index - 1].get();
}

std::wstring WorksheetStart() {
    return XmlDeclarationText() +
           L"\n<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
           L"xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
}

// The rId1 here is the printer settings relationship in BuildWorksheetRelsXml; the two ids must
// change together. It relies on the r prefix declared in WorksheetStart.
std::wstring WorksheetEnd() {
    return L"\n\t<phoneticPr fontId=\"1\" type=\"noConversion\"/>"
           L"\n\t<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
           L"header=\"0.3\" footer=\"0.3\"/>"
           L"\n\t<pageSetup paperSize=\"9\" orientation=\"portrait\" horizontalDpi=\"200\" "
           L"verticalDpi=\"200\" r:id=\"rId1\"/>\n</worksheet>";
}

std::wstring EmptyWorksheet() {
    return WorksheetStart() +
           L"\n\t<dimension ref=\"A1\"/>\n\t<sheetViews>\n\t\t<sheetView workbookViewId=\"0\"/>"
           L"\n\t</sheetViews>\n\t<sheetFormatPr defaultRowHeight=\"13.5\"/><sheetData/>" +
           WorksheetEnd();
}

std::wstring SheetViews(bool selected) {
    return std::wstring(L"\n\t<sheetViews>\n\t\t<sheetView ") +
           (selected ? L"tabSelected=\"1\" " : L"") +
           L"workbookViewId=\"0\">\n\t\t\t<selection activeCell=\"A1\" sqref=\"A1\"/>"
           L"\n\t\t</sheetView>\n\t</sheetViews>";
}

// N edges bound N - 1 columns, so three edges give columns 1 and 2. Comparing c + 1 with the size,
// rather than c with size - 1, avoids wrapping round when there are no edges.
std::wstring Columns(const CTable& table) {
    std::wstring text = L"\n\t<cols>";
    for (size_t c = 0; c + 1 < table.columnEdges.size(); ++c) {
        text += L"\n\t\t<col min=\"" + DecimalText(c + 1) + L"\" max=\"" + DecimalText(c + 1) +
                L"\" width=\"" + FloatToText(ColumnWidth(table, c)) + L"\" customWidth=\"1\"/>";
    }
    return text + L"\n\t</cols>";
}

// One id per custom format code: the id of a pooled format with that code, else a new one.
int32_t NumberFormatId(const std::wstring& code, const StylePool& pool) {
    // Starting from 0 makes the first new id 1, so a new code never gets id 0, which stands for
    // General.
    int32_t largest = 0;
    for (const CCellFmt& pooled : pool) {
        if (pooled.numFmtCode == code) return pooled.numFmtId;
        largest = std::max(largest, pooled.numFmtId);
    }
    return largest + 1;
}

// An item made of one word is tried as a number first; after that all its words together are tried
// as one grouped number. What passes neither test is written as text.
std::wstring CellXml(const CTable& table, const CShowCell& cell, size_t c, size_t r,
                     const std::wstring& ref, WorksheetState& state, const WorksheetShape& shape) {
    std::wstring number;
    bool isNumber = false;
    // A copy, so that a number format found below does not change the table's own cell.
    CCellFmt format = cell.format;
    if (cell.item && cell.item->children.size() == 1) {
        auto* word = AsWord(cell.item->children.front());
        // Kept before IsNumericText runs, because that call may rewrite the word in place.
        const std::wstring printed = word ? word->text : std::wstring();
        if (word && IsNumericText(word->text)) {
            const NumberLook look = LookOfNumber(printed);
            isNumber = look.asNumber;
            number = word->text;
            // A value that must stay text gets its printed form back before AddSharedString reads
            // the item. The format code below applies in either case.
            if (!look.asNumber) word->text = printed;
            if (!look.formatCode.empty()) {
                format.numFmtCode = look.formatCode;
                format.numFmtId = NumberFormatId(look.formatCode, state.stylePool);
            }
        }
    }
    if (!isNumber && cell.item && !cell.item->children.empty()) {
        // Digit groups the page set apart by blanks.
        std::vector<std::wstring> words;
        for (CTextBase* child : cell.item->children) {
            auto* word = AsWord(child);
            if (!word) break;
            words.push_back(word->text);
        }
        NumberLook look;
        // A child that is not a word ends the loop early, so the sizes differ (say 2 words of 3
        // children) and the item stays text.
        if (words.size() == cell.item->children.size() && GroupedNumberLook(words, number, look)) {
            isNumber = true;
            format.numFmtCode = look.formatCode;
            format.numFmtId = NumberFormatId(look.formatCode, state.stylePool);
        }
    }
    // This has to follow both number checks, as they may change the format. A format new to the
    // pool is added to it.
    const int32_t style = StyleIndexOf(format, state.stylePool);
    std::wstring value;
    if (cell.item) {
        // The origin handed on with the item is normally the slot's left and top edge. With
        // itemReferences the edges are no page positions, so the item's own corner is used. Past
        // the last edge, x falls back to the item and y to 0.
        const float x0 = shape.itemReferences || c >= table.columnEdges.size()
                             ? cell.item->x
                             : table.columnEdges[c];
        const float y0 = shape.itemReferences        ? cell.item->y
                         : r < table.rowEdges.size() ? table.rowEdges[r]
                                                     : 0.0f;
        // The string is added even for a number, whose value replaces the index below, so the list
        // grows with every visible cell.
        value = DecimalText(AddSharedString(*cell.item, x0, y0, state.options, state.strings));
    } else {
        // A cell without an item still gets a string, an empty one. The index is that of the item
        // just added: when the count goes from 4 to 5, it is 4.
        state.strings.Add(L"\n\t<si>\n\t</si>");
        value = DecimalText(state.strings.count - 1);
    }
    if (isNumber) value = number;
    // The type "s" marks the value as an index into the shared strings; without a type the value
    // is read as a number.
    return L"\n\t\t\t<c r=\"" + ref + L"\" s=\"" + DecimalText(style) + L"\"" +
           (isNumber ? L"" : L" t=\"s\"") + L">\n\t\t\t\t<v>" + value + L"</v>\n\t\t\t</c>";
}

std::wstring Row(const CTable& table, size_t r, WorksheetState& state,
                 const WorksheetShape& shape) {
    std::wstring text = L"\n\t\t<row r=\"" + DecimalText(r + 1) + L"\" spans=\"1:" +
                        DecimalText(static_cast<int64_t>(table.columnEdges.size()) - 1) +
                        L"\" ht=\"" + FloatToText(RowHeight(table, r)) + L"\" customHeight=\"1\">";
    const auto& slots = table.grid[r];
    for (size_t c = 0; c < slots.size(); ++c) {
        const CExcelCell& slot = slots[c];
        // A skipped slot writes nothing. The later cells keep their places because each carries
        // its own reference.
        if (slot.skip) continue;
        const std::wstring ref =
            CellReference(static_cast<int32_t>(c), static_cast<int32_t>(r + 1));
        if (const CShowCell* cell = CellOf(table, slot)) {
            text += CellXml(table, *cell, c, r, ref, state, shape);
        } else {
            // Styles 0 and 1 are the two fixed formats at the head of the styles part, for covered
            // and for empty slots.
            const bool covered = slot.showCellIndex == kSlotCovered;
            text += L"\n\t\t\t<c r=\"" + ref + L"\" s=\"" + (covered ? L"0" : L"1") + L"\"/>";
        }
    }
    return text + L"\n\t\t</row>";
}

}  // namespace

// Divides the widest item by 7 to get characters. An item 140 wide gives 20, or 24 in the last
// column, which gets a fifth more. One 350 wide gives 50, cut to 25.14 in an inner column but 60
// in the last.
float ColumnWidth(const CTable& table, size_t column) {
    float widest = 0;
    for (const auto& row : table.grid) {
        if (column >= row.size()) continue;
        const CShowCell* cell = CellOf(table, row[column]);
        if (cell && cell->item) widest = std::max(widest, cell->item->w);
    }
    float width = widest / 7;
    if (width < kMinColumnWidth) width = kMinColumnWidth;
    // With four edges there are three columns, and column 2 is the last. Adding to the column
    // avoids subtracting from an unsigned size.
    const bool last = column + 2 >= table.columnEdges.size();
    if (last) {
        width *= 1.2f;
    } else if (width > kMaxInnerColumnWidth) {
        width = kMaxInnerColumnWidth;
    }
    // Only the last column can reach this limit: an item 1750 wide gives 250, then 300, and is cut
    // to 255.
    return std::min(width, kMaxColumnWidth);
}

// Heights are used unscaled: 20 stays 20 and 40 becomes 27. A row without items, or beyond the
// grid, gets 13.5.
float RowHeight(const CTable& table, size_t row) {
    float tallest = 0;
    if (row < table.grid.size()) {
        for (const CExcelCell& slot : table.grid[row]) {
            const CShowCell* cell = CellOf(table, slot);
            if (cell && cell->item) tallest = std::max(tallest, cell->item->h);
        }
    }
    return std::clamp(tallest, kMinRowHeight, kMaxRowHeight);
}

std::wstring BuildWorksheetXml(const CTable& table, WorksheetState& state,
                               const WorksheetShape& shape) {
    // A table without cells leaves the shared strings and the style pool untouched.
    if (table.showCells.empty()) return EmptyWorksheet();
    // The used range covers at least A1. Four column edges and three row edges give A1:C2.
    const int64_t rows = table.rowEdges.size() > 1 ? table.rowEdges.size() - 1 : 1;
    const int32_t columns =
        table.columnEdges.size() > 1 ? static_cast<int32_t>(table.columnEdges.size() - 1) : 1;
    std::wstring text =
        WorksheetStart() + L"\n\t<dimension ref=\"A1:" + ColumnLetters(columns - 1) +
        DecimalText(rows) + L"\"/>" + SheetViews(shape.selected) +
        L"\n\t<sheetFormatPr defaultRowHeight=\"13.5\"/>" + Columns(table) + L"\n\t<sheetData>";
    for (size_t r = 0; r < table.grid.size(); ++r) text += Row(table, r, state, shape);
    return text + L"\n\t</sheetData>" + WorksheetEnd();
}

std::wstring BuildWorksheetRelsXml() {
    return XmlDeclarationText() +
           L"\n<Relationships "
           L"xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           L"\n\t<Relationship Id=\"rId1\" "
           L"Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
           L"printerSettings\" Target=\"../printerSettings/printerSettings1.bin\"/>"
           L"\n</Relationships>";
}

}  // namespace nsPDFData
