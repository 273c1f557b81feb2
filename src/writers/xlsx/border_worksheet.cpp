/*
 * Builds the XML of a worksheet row by row, together with the relationships its links need. An
 * item comes in through WriteItem, is split into paragraphs, and each member becomes either a
 * one-cell text row or a block of table rows, both appended to sheetData_ while rowCount_ tracks
 * the last row used. Text goes to the shared strings, which like the styles belong to the caller
 * and run on across sheets. Merges, column widths and links are gathered on the way and only put
 * into place by SheetXml, so SheetXml and RelsXml are called after the items of a sheet and before
 * Reset. Once failure_ is set, no further rows are added.
 */
#include "writers/xlsx/border_worksheet.h"

#include <algorithm>
#include <cmath>
#include <cwctype>

#include "model/line_words.h"
#include "util/number_format.h"
#include "util/safe_numbers.h"
#include "util/xml_builders.h"
#include "util/xml_escape.h"
#include "writers/common/page_link_target.h"
#include "writers/xlsx/column_letters.h"
#include "writers/xlsx/numeric_text.h"

namespace nsPDFData {

namespace {

constexpr float kSpacerHeight = 13;
// The largest column width (in characters) and row height (in points) a spreadsheet takes.
constexpr float kMaxColumnWidth = 255;
constexpr float kMaxRowHeight = 409;
// CollectLines starts at depth 0, so 16 levels of tables within tables are read and anything
// deeper is left out, which bounds the recursion.
constexpr int kMaxNesting = 16;

const wchar_t kRelationshipTypes[] =
    L"http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// Cell positions are 1-based and inclusive. WriteCell indexes the slots, the column edges and the
// column widths with them unchecked, so a cell that reaches outside is dropped whole: in a table
// of 4 columns, one with lastColumn 5 is not written at all.
bool CellInGrid(const LogicTableCell& cell, int rows, int columns) {
    return cell.firstRow >= 1 && cell.firstColumn >= 1 && cell.lastRow >= cell.firstRow &&
           cell.lastColumn >= cell.firstColumn && cell.lastRow <= rows &&
           cell.lastColumn <= columns;
}

void CollectLines(const CTextLine& content, std::vector<const CTextLine*>& lines, int depth) {
    for (const CTextBase* member : content.members) {
        if (const CLogicTable* table = TableByKind(member)) {
            if (depth >= kMaxNesting) continue;
            std::vector<const LogicTableCell*> cells;
            for (const LogicTableCell* cell : table->cells) {
                if (cell && cell->content) cells.push_back(cell);
            }
            // Cells may be stored in another order than they are read: (2,1), (1,2), (1,1) as row
            // and column become (1,1), (1,2), (2,1). The stable sort keeps the stored order of
            // cells that start at the same place.
            std::stable_sort(cells.begin(), cells.end(), [](const auto* a, const auto* b) {
                return a->firstRow != b->firstRow ? a->firstRow < b->firstRow
                                                  : a->firstColumn < b->firstColumn;
            });
            for (const LogicTableCell* cell : cells) {
                if (const CTextLine* inner = AsContainer(cell->content)) {
                    CollectLines(*inner, lines, depth + 1);
                }
            }
        } else if (const CTextLine* line = AsContainer(member)) {
            lines.push_back(line);
        }
    }
}

// Compares without regard to case, so that AddLink does not put a second prefix before a target
// such as "MAILTO:a".
bool StartsWithMailto(const std::wstring& target) {
    static const std::wstring kMailto = L"mailto:";
    if (target.size() < kMailto.size()) return false;
    for (size_t i = 0; i < kMailto.size(); ++i) {
        if (static_cast<wchar_t>(std::towlower(target[i])) != kMailto[i]) return false;
    }
    return true;
}

}  // namespace

// ColumnLetters counts columns from 0, hence the column - 1; the row is written as given.
std::wstring BorderCellReference(int64_t row, int64_t column) {
    return ColumnLetters(static_cast<int32_t>(column - 1)) + DecimalText(row);
}

// Widths only grow, as the tables of a sheet share its columns. Edges 0, 50, 120 are columns of 50
// and 70; merged into widths 60, 40, 30 they give 60, 70, 30. Fewer than two edges bound no column
// and change nothing.
void MergeColumnWidths(std::vector<float>& widths, const std::vector<float>& columnEdges) {
    if (columnEdges.size() < 2) return;
    const size_t columns = columnEdges.size() - 1;
    if (widths.size() < columns) widths.resize(columns, 0.0f);
    for (size_t i = 0; i < columns; ++i) {
        widths[i] = std::max(widths[i], columnEdges[i + 1] - columnEdges[i]);
    }
}

void CollectCellLines(const CTextLine& content, std::vector<const CTextLine*>& lines) {
    // A content that is a line itself holds just that line.
    if (content.kind == kKindLine && content.members.empty()) {
        lines.push_back(&content);
        return;
    }
    CollectLines(content, lines, 0);
}

// The options are copied, but the styles and strings are held by reference and must outlive this
// object. The context's rotation is set later, by each WriteItem.
CBorderWorksheet::CBorderWorksheet(const BorderSheetOptions& options, CBorderStyles& styles,
                                   SharedStrings& strings)
    : options_(options), styles_(styles), strings_(strings) {
    context_.measure = options.measure;
}

void CBorderWorksheet::WriteItem(const CTextBase& item, int32_t rotation) {
    const CTextLine* container = AsContainer(&item);
    if (!container) return;
    context_.rotation = rotation;
    // A table or a single line is one paragraph; in any other container each member is a
    // paragraph, which decides where spacer rows fall.
    if (TableByKind(container) || container->kind == kKindLine) {
        WriteMember(*container);
    } else {
        WriteBlock(*container);
    }
    // A number is only recognised within the block its line was read in.
    numericIndices_.clear();
    numericTexts_.clear();
    numericCodes_.clear();
}

void CBorderWorksheet::WriteBlock(const CTextLine& block) {
    for (const CTextBase* member : block.members) WriteMember(*member);
}

void CBorderWorksheet::WriteMember(const CTextBase& member) {
    const CTextLine* container = AsContainer(&member);
    if (!container) return;
    if (TableByKind(container) || container->kind == kKindLine) {
        // A table or a line standing alone is a paragraph of its own.
        WriteParagraph({container}, container->x);
        return;
    }
    WriteParagraph({container->members.begin(), container->members.end()}, container->x);
}

void CBorderWorksheet::WriteParagraph(const std::vector<const CTextBase*>& members, float left) {
    bool tableSeen = false;
    // Shared by the lines of the paragraph: LineText sets it from a line's first word, so a line
    // without words keeps the font of the line before it.
    int32_t font = 0;
    for (const CTextBase* member : members) {
        if (!failure_.empty()) return;
        if (const CLogicTable* table = TableByKind(member)) {
            if (WriteTable(*table)) {
                AddSpacerRow();
                tableSeen = true;
            }
        } else if (const CTextLine* line = AsContainer(member)) {
            if (options_.includeText) WriteTextRow(*line, left, font);
        }
    }
    // Each table has already brought its own spacer, so only a paragraph without a written table
    // is closed by one. Two text lines take 3 rows, a table of 4 rows takes 5.
    if (!tableSeen && options_.includeText) AddSpacerRow();
}

// Must be asked before rows are written. Filling the sheet exactly is allowed: with 1048570 rows
// used and the default limit, 6 more fit and 7 fail. The first failure sticks, and its message is
// not replaced by later ones.
bool CBorderWorksheet::RoomForRows(int64_t rows) {
    if (!failure_.empty()) return false;
    if (rowCount_ + rows <= options_.maxRows) return true;
    failure_ = "the sheet needs more than " + std::to_string(options_.maxRows) +
               " rows, the most a worksheet holds";
    return false;
}

void CBorderWorksheet::AddSpacerRow() {
    if (!RoomForRows(1)) return;
    sheetData_ += RowElement(rowCount_ + 1, 1, kSpacerHeight);
    ++rowCount_;
}

// Returns the 0-based index of the string just added, relying on Add to append it as the last one.
int32_t CBorderWorksheet::AddSharedString(const std::wstring& runs) {
    strings_.Add(L"<si>" + runs + L"</si>");
    return strings_.count - 1;
}

// Looks for an index that LineText noted as a number. When there is none, such as for the -1 of a
// cell without content, the outputs are left untouched, so callers pass empty strings and get an
// empty format code.
bool CBorderWorksheet::NumericItem(int32_t index, std::wstring& text,
                                   std::wstring& formatCode) const {
    if (index < 0) return false;
    for (size_t i = 0; i < numericIndices_.size(); ++i) {
        if (numericIndices_[i] == index) {
            text = numericTexts_[i];
            formatCode = numericCodes_[i];
            return true;
        }
    }
    return false;
}

void CBorderWorksheet::WriteTextRow(const CTextLine& line, float left, int32_t& font) {
    if (!RoomForRows(1)) return;
    const int64_t row = rowCount_ + 1;
    // Has to be set before LineText, since AddLink attaches a word's link to this reference.
    currentReference_ = BorderCellReference(row, 1);
    const std::wstring runs = LineText(line, true, false, left, false, true, font);
    const int32_t index = AddSharedString(runs);
    std::wstring numberText;
    std::wstring numberCode;
    const bool number = NumericItem(index, numberText, numberCode);
    // Comes after LineText, which chooses the font and raises rowHeight_, and after NumericItem,
    // which supplies the format code.
    const int32_t format = styles_.AddCellFormat(font, 0, 0, L"center", L"left", false, numberCode);
    std::wstring element = RowElement(row, 1, rowHeight_);
    InsertBeforeMarker(element, CellElement(row, 1, format, index, number, numberText), L"</");
    sheetData_ += element;
    ++rowCount_;
    rowHeight_ = 0;
}

// Returns the runs of a line's words and, as side effects, notes a number, raises rowHeight_,
// takes a link and, within a table cell, adds to cellTextWidth_. With takeFont set, font receives
// the style index of the first word's font.
std::wstring CBorderWorksheet::LineText(const CTextLine& line, bool numericAllowed, bool inCell,
                                        float left, bool lineContinues, bool takeFont,
                                        int32_t& font) {
    const std::vector<const CTextWord*> words = LineWords(line);
    std::wstring text;
    // The first word stands in as its own predecessor, so the dereference in the loop is valid
    // from the first pass on.
    const CTextWord* previous = words.empty() ? nullptr : words.front();
    float x = left;
    bool linkTaken = false;
    for (size_t i = 0; i < words.size(); ++i) {
        const CTextWord& word = *words[i];
        // The item of a number holds it as the cell does.
        std::wstring number = word.text;
        // Only a line of a single word can be a number. The look is judged from the text as
        // printed, while `number` is what the cell's value will hold.
        const NumberLook look = numericAllowed && words.size() == 1 && IsNumericText(number)
                                    ? LookOfNumber(word.text)
                                    : NumberLook();
        const bool numeric = look.asNumber;
        if (numeric) {
            // The string is not added yet: strings_.count is the index AddSharedString will return
            // for it, so no other string may be added in between. With 12 strings stored, the
            // number is noted under 12.
            numericIndices_.push_back(strings_.count);
            numericTexts_.push_back(number);
            numericCodes_.push_back(look.formatCode);
        } else {
            number = word.text;
        }
        BorderRunPlace place;
        if (numeric) place.text = &number;
        place.previousEnd = x;
        place.keepFormatting = options_.keepFormatting;
        place.firstWord = i == 0;
        place.lineContinues = lineContinues;
        place.lastWord = i + 1 == words.size();
        float gap = 0;
        text += MakeBorderTextRun(word, context_, *previous, place, gap);
        const float size = options_.keepFormatting ? word.font.size : 10.0f;
        if (takeFont && i == 0) font = styles_.AddFont(word.font.sourceName, TruncateToInt(size));
        float width = 0;
        float height = 0;
        if (options_.measure) {
            options_.measure(word.text, word.font.sourceName, size, word.font.bold,
                             word.font.italic, width, height);
        }
        // An infinite height would stay in rowHeight_ through the maximum, and a width that is not
        // finite would spoil the sum the wrap decision rests on.
        if (!std::isfinite(width)) width = 0;
        if (!std::isfinite(height)) height = 0;
        height = std::max(height, line.h);
        rowHeight_ = std::max(rowHeight_, height);
        // The next gap starts where this word's own box ends: the measured width is that of
        // the family a reader has here, which may be narrower than the PDF's glyphs.
        x = word.x + (std::isfinite(word.w) ? word.w : width);
        previous = &word;
        // At most one word of a line offers its link. The flag is set even if AddLink turns the
        // link down, so later words of the line are not tried.
        if (options_.keepFormatting && !word.linkTarget.empty() && !linkTaken) {
            AddLink(word);
            linkTaken = true;
        }
        // Runs on over all lines of the cell until WriteCell has compared it and set it back to 0.
        if (inCell) cellTextWidth_ += width + (std::isfinite(gap) ? gap : 0.0f);
    }
    return text;
}

// A cell carries one link, the first one taken. Either location or target gets filled, and
// SheetXml and RelsXml tell internal from external links by whether location is empty.
void CBorderWorksheet::AddLink(const CTextWord& word) {
    for (const BorderSheetHyperlink& link : hyperlinks_) {
        if (link.reference == currentReference_) return;
    }
    BorderSheetHyperlink link{currentReference_, {}, {}};
    if (word.linkKind == kLinkPage) {
        // Only a page of this job has a worksheet to go to.
        const int32_t position =
            JobPagePosition(options_.jobPages, PageNumberOfTarget(word.linkTarget));
        if (!options_.perPage || position < 1) return;
        link.location = L"Page" + DecimalText(position) + L"!A1";
    } else if (word.linkKind == kLinkMail && !StartsWithMailto(word.linkTarget)) {
        link.target = L"mailto:" + word.linkTarget;
    } else {
        link.target = word.linkTarget;
    }
    hyperlinks_.push_back(link);
}

// Returns false, with no row or width changed, for a table without rows or columns or one that
// does not fit.
bool CBorderWorksheet::WriteTable(const CLogicTable& table) {
    const int rows = table.RowCount();
    const int columns = table.ColumnCount();
    if (rows < 1 || columns < 1) return false;
    if (!RoomForRows(rows)) return false;
    if (columns > options_.maxColumns) {
        failure_ = "a table has " + std::to_string(columns) + " columns, more than the " +
                   std::to_string(options_.maxColumns) + " a worksheet holds";
        return false;
    }
    // Number of rows above the table. Table rows count from 1, so with 4 rows above, the table's
    // row 1 is sheet row 5. rowCount_ itself moves on only after the cells are written.
    const int64_t offset = rowCount_;
    // Must precede the cells, as WriteCell reads columnWidths_ for every column a cell covers.
    MergeColumnWidths(columnWidths_, table.columnEdges);
    // One element per grid position, row after row. Cells can come in any order and still end up
    // sorted by column within their row; a position no cell covers stays empty and writes nothing.
    std::vector<std::wstring> slots(static_cast<size_t>(rows) * columns);
    for (const LogicTableCell* cell : table.cells) {
        if (cell && CellInGrid(*cell, rows, columns)) WriteCell(table, *cell, offset, slots);
    }
    rowCount_ += rows;
    for (int i = 0; i < rows; ++i) {
        // Each row is 5 higher than its edges are apart: edges 100 and 120 give a height of 25.
        std::wstring row =
            RowElement(offset + i + 1, columns, table.rowEdges[i + 1] - table.rowEdges[i] + 5);
        std::wstring cells;
        for (int c = 0; c < columns; ++c) cells += slots[static_cast<size_t>(i) * columns + c];
        InsertBeforeMarker(row, cells, L"</");
        sheetData_ += row;
    }
    return true;
}

void CBorderWorksheet::WriteCell(const CLogicTable& table, const LogicTableCell& cell,
                                 int64_t offset, std::vector<std::wstring>& slots) {
    const int columns = table.ColumnCount();
    const bool merged = cell.lastColumn > cell.firstColumn || cell.lastRow > cell.firstRow;
    const std::wstring first = BorderCellReference(offset + cell.firstRow, cell.firstColumn);
    if (merged) {
        ++mergeCount_;
        mergeElements_ += L"<mergeCell ref=\"" + first + L":" +
                          BorderCellReference(offset + cell.lastRow, cell.lastColumn) + L"\"/>";
    }
    currentReference_ = first;
    int32_t font = 0;
    bool wrap = false;
    int32_t index = -1;
    if (const CTextLine* content = AsContainer(cell.content)) {
        std::vector<const CTextLine*> lines;
        CollectCellLines(*content, lines);
        const std::wstring runs = CellText(lines, table.columnEdges[cell.firstColumn - 1], font);
        float available = 0;
        for (int c = cell.firstColumn; c <= cell.lastColumn; ++c) available += columnWidths_[c - 1];
        // The text is compared with the sheet's widths, which earlier tables may have made wider
        // than this table's own columns. Several lines wrap in any case.
        wrap = lines.size() > 1 || cellTextWidth_ >= available;
        index = AddSharedString(runs);
    }
    std::wstring numberText;
    std::wstring numberCode;
    const bool number = NumericItem(index, numberText, numberCode);
    const int32_t border = options_.keepFormatting ? styles_.AddBorder(cell.borders) : 1;
    const int32_t fill = options_.keepFormatting ? styles_.AddFill(cell.fillRed, cell.fillGreen,
                                                                   cell.fillBlue, cell.fillValue)
                                                 : 0;
    const int32_t format =
        styles_.AddCellFormat(font, fill, border, L"center", L"left", wrap, numberCode);
    // A merged cell writes an element for each position it covers, all with the same format so
    // that the border and fill reach across the area, but only the top left one holds the value.
    // In a table of 4 columns, rows 1 to 2 and columns 1 to 3 fill slots 0, 1, 2, 4, 5 and 6.
    for (int r = cell.firstRow; r <= cell.lastRow; ++r) {
        for (int c = cell.firstColumn; c <= cell.lastColumn; ++c) {
            const bool topLeft = r == cell.firstRow && c == cell.firstColumn;
            slots[static_cast<size_t>(r - 1) * columns + (c - 1)] = CellElement(
                offset + r, c, format, topLeft ? index : -1, topLeft && number, numberText);
        }
    }
    cellTextWidth_ = 0;
}

// Joins the lines into the runs of one shared string. A number is looked for only when the cell
// has a single line, so "12" above "34" stays text. The font comes from the first line.
std::wstring CBorderWorksheet::CellText(const std::vector<const CTextLine*>& lines, float left,
                                        int32_t& font) {
    std::wstring text;
    const bool multiLine = lines.size() > 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        text +=
            LineText(*lines[i], lines.size() == 1, true, left, multiLine && !last, i == 0, font);
    }
    return text;
}

// The element is returned without cells; callers insert them before its closing tag.
std::wstring CBorderWorksheet::RowElement(int64_t row, int32_t span, float height) const {
    return L"<row r=\"" + DecimalText(row) + L"\" spans=\"1:" + DecimalText(span) + L"\" ht=\"" +
           FloatToText(std::min(height, kMaxRowHeight)) + L"\" customHeight=\"1\"></row>";
}

// A negative index gives a cell with a format only, a number holds its value directly, and other
// text refers to its shared string by index.
std::wstring CBorderWorksheet::CellElement(int64_t row, int32_t column, int32_t format,
                                           int32_t index, bool number,
                                           const std::wstring& numberText) const {
    const std::wstring head =
        L"<c r=\"" + BorderCellReference(row, column) + L"\" s=\"" + DecimalText(format) + L"\"";
    if (index < 0) return head + L"/>";
    if (number) return head + L"><v>" + numberText + L"</v></c>";
    return head + L" t=\"s\"><v>" + DecimalText(index) + L"</v></c>";
}

// The parts follow the order the spreadsheet format prescribes for a worksheet's children, so a
// new part has to go in at its proper place.
std::wstring CBorderWorksheet::SheetXml(int sheetNumber) const {
    std::wstring body = L"<dimension ref=\"A1";
    if (!columnWidths_.empty()) {
        // The range reaches at least to B2, even for a single row or column.
        body += L":" + BorderCellReference(std::max<int64_t>(rowCount_, 2),
                                           std::max<int64_t>(columnWidths_.size(), 2));
    }
    body += L"\"/><sheetViews>";
    if (sheetData_.empty()) {
        body += L"<sheetView workbookViewId=\"0\"></sheetView>";
    } else {
        body += std::wstring(L"<sheetView") + (sheetNumber == 1 ? L" tabSelected=\"1\"" : L"") +
                L" workbookViewId=\"0\"><selection activeCell=\"A1\" sqref=\"A1\"/></sheetView>";
    }
    body += L"</sheetViews><sheetFormatPr defaultRowHeight=\"13.5\"/>";
    if (!columnWidths_.empty()) {
        body += L"<cols>";
        for (size_t i = 0; i < columnWidths_.size(); ++i) {
            const std::wstring n = DecimalText(static_cast<int64_t>(i + 1));
            body += L"<col min=\"" + n + L"\" max=\"" + n + L"\" width=\"" +
                    FloatToText(std::min(columnWidths_[i] / 5.5f, kMaxColumnWidth)) +
                    L"\" customWidth=\"1\"/>";
        }
        body += L"</cols>";
    }
    body += L"<sheetData>" + sheetData_ + L"</sheetData>";
    // The element is left out without merges, as the format does not allow an empty list.
    if (mergeCount_ > 0) {
        body += L"<mergeCells count=\"" + DecimalText(mergeCount_) + L"\">" + mergeElements_ +
                L"</mergeCells>";
    }
    body += L"<phoneticPr fontId=\"1\" type=\"noConversion\"/>";
    // Numbers only the links with an outside target, and the printer settings take the next id.
    // RelsXml has to count the same way over the same list: an outside link, a page link and
    // another outside link give rId1, no id and rId2, with rId3 for the printer settings.
    int64_t external = 0;
    if (!hyperlinks_.empty()) {
        body += L"<hyperlinks>";
        for (const BorderSheetHyperlink& link : hyperlinks_) {
            body += L"<hyperlink ref=\"" + link.reference + L"\"";
            if (link.location.empty()) {
                body += L" r:id=\"rId" + DecimalText(++external) + L"\"/>";
            } else {
                body += L" location=\"" + link.location + L"\"/>";
            }
        }
        body += L"</hyperlinks>";
    }
    return body +
           L"<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
           L"header=\"0.3\" footer=\"0.3\"/><pageSetup paperSize=\"9\" orientation=\"portrait\" "
           L"horizontalDpi=\"200\" verticalDpi=\"200\" r:id=\"rId" +
           DecimalText(external + 1) + L"\"/>";
}

std::wstring CBorderWorksheet::RelsXml() const {
    std::wstring text =
        L"<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    int64_t external = 0;
    for (const BorderSheetHyperlink& link : hyperlinks_) {
        if (!link.location.empty()) continue;
        text += L"<Relationship Target=\"" + EscapeXmlText(link.target) + L"\" Type=\"" +
                kRelationshipTypes + L"hyperlink\" Id=\"rId" + DecimalText(++external) +
                L"\" TargetMode=\"External\"/>";
    }
    return text + L"<Relationship Target=\"../printerSettings/printerSettings1.bin\" Type=\"" +
           kRelationshipTypes + L"printerSettings\" Id=\"rId" + DecimalText(external + 1) +
           L"\"/></Relationships>";
}

// failure_ is kept, so after a failure the following sheets take no rows either.
void CBorderWorksheet::Reset() {
    sheetData_.clear();
    rowCount_ = 0;
    hyperlinks_.clear();
    mergeElements_.clear();
    mergeCount_ = 0;
    columnWidths_.clear();
}

}  // namespace nsPDFData
