#pragma once

// The worksheet of the border-mode workbook: text lines become one-cell rows, ruled tables
// become blocks of cells with merges, borders and fills, each followed by an empty row.

#include <cstdint>
#include <string>
#include <vector>

#include "model/page_model.h"
#include "writers/xlsx/border_styles.h"
#include "writers/xlsx/border_text_run.h"
#include "writers/xlsx/shared_strings.h"

namespace nsPDFData {

// What a member of a page's item list is for the border sheets: a ruled table, or a line that
// holds text.
inline const CLogicTable* TableByKind(const CTextBase* item) {
    return item && item->kind == kKindTable ? AsTable(item) : nullptr;
}
inline const CTextLine* AsContainer(const CTextBase* item) {
    return AsLine(item);
}

struct BorderSheetOptions {
    MeasureTextFn measure = nullptr;
    bool keepFormatting = false;
    bool includeText = true;
    // Page links lead to the worksheet of the target page's place in the job, which exists
    // only with a sheet per page.
    bool perPage = true;
    std::vector<int32_t> jobPages;
    int64_t maxRows = 1048576;
    int64_t maxColumns = 16384;
};

struct BorderSheetHyperlink {
    std::wstring reference;
    std::wstring target;    // an external target, as written to the relationships
    std::wstring location;  // or a place in the workbook
};

class CBorderWorksheet {
public:
    CBorderWorksheet(const BorderSheetOptions& options, CBorderStyles& styles,
                     SharedStrings& strings);

    // A top-level item of a page, or the item of a text box.
    // `rotation`: of the text box the item stands in.
    void WriteItem(const CTextBase& item, int32_t rotation = 0);
    // The worksheet body and its relationships (without the declaration); sheet 1 is the
    // selected one.
    std::wstring SheetXml(int sheetNumber) const;
    std::wstring RelsXml() const;
    // Starts the next worksheet; the shared strings and styles go on.
    void Reset();

    // Set once a page asks for more than a worksheet holds; nothing is added after it.
    const std::string& Failure() const { return failure_; }
    int64_t RowCount() const { return rowCount_; }

private:
    void WriteBlock(const CTextLine& block);
    void WriteMember(const CTextBase& member);
    void WriteParagraph(const std::vector<const CTextBase*>& members, float left);
    bool WriteTable(const CLogicTable& table);
    void WriteTextRow(const CTextLine& line, float left, int32_t& font);
    void WriteCell(const CLogicTable& table, const LogicTableCell& cell, int64_t offset,
                   std::vector<std::wstring>& slots);
    std::wstring CellText(const std::vector<const CTextLine*>& lines, float left, int32_t& font);
    std::wstring LineText(const CTextLine& line, bool numericAllowed, bool inCell, float left,
                          bool lineContinues, bool takeFont, int32_t& font);
    void AddLink(const CTextWord& word);
    int32_t AddSharedString(const std::wstring& runs);
    // The number an item holds and the format code that shows it as printed (empty: General).
    bool NumericItem(int32_t index, std::wstring& text, std::wstring& formatCode) const;
    bool RoomForRows(int64_t rows);
    void AddSpacerRow();
    std::wstring RowElement(int64_t row, int32_t span, float height) const;
    std::wstring CellElement(int64_t row, int32_t column, int32_t format, int32_t index,
                             bool number, const std::wstring& numberText) const;

    BorderSheetOptions options_;
    CBorderStyles& styles_;
    SharedStrings& strings_;
    BorderMeasureContext context_;
    float cellTextWidth_ = 0;
    float rowHeight_ = 0;
    int64_t rowCount_ = 0;
    int32_t mergeCount_ = 0;
    std::wstring mergeElements_;
    std::wstring sheetData_;
    std::wstring currentReference_;
    std::vector<float> columnWidths_;
    std::vector<BorderSheetHyperlink> hyperlinks_;
    std::vector<int32_t> numericIndices_;
    std::vector<std::wstring> numericTexts_;
    std::vector<std::wstring> numericCodes_;
    std::string failure_;
};

// Widens the worksheet's column widths to the columns of a table aligned at column A.
void MergeColumnWidths(std::vector<float>& widths, const std::vector<float>& columnEdges);
// The lines of a cell's content in order; a table inside it gives its cells' lines in row order.
void CollectCellLines(const CTextLine& content, std::vector<const CTextLine*>& lines);
// Reference of a 1-based row and column, such as B7.
std::wstring BorderCellReference(int64_t row, int64_t column);

}  // namespace nsPDFData
