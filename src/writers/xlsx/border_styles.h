#pragma once

// The style pools of the border-mode workbook: fonts, fills, borders and cell formats, each
// de-duplicated and kept beside the SpreadsheetML text of its entries in pool order.

#include <cstdint>
#include <string>
#include <vector>

#include "model/table_records.h"

namespace nsPDFData {

struct BorderFontKey {
    std::wstring name;
    std::wstring size;
};

struct BorderCellFormatKey {
    int32_t fill = 0;
    int32_t border = 0;
    std::wstring vertical;
    std::wstring horizontal;
    bool wrap = false;
    int32_t font = 0;
    int32_t numFmt = 0;  // 0: General, else the custom format numFmtId
};

class CBorderStyles {
public:
    CBorderStyles();

    int32_t AddFont(const std::wstring& name, int32_t size);
    int32_t AddFill(double red, double green, double blue, double fillValue);
    int32_t AddBorder(CellBorders borders);
    // `numFmtCode`: a number format code for the cell's number, empty for General.
    int32_t AddCellFormat(int32_t font, int32_t fill, int32_t border, const std::wstring& vertical,
                          const std::wstring& horizontal, bool wrap,
                          const std::wstring& numFmtCode = std::wstring());
    // The numFmts (when any), fonts, fills, borders, cellStyleXfs and cellXfs sections, back
    // to back.
    std::wstring StylesBodyXml() const;

private:
    std::vector<std::wstring> fillKeys_;
    std::wstring fillsText_;
    std::vector<CellBorders> borders_;
    std::wstring bordersText_;
    std::vector<std::wstring> numFmtCodes_;  // custom formats, ids from 176 on
    std::vector<BorderCellFormatKey> formatKeys_;
    std::wstring formatsText_;
    std::vector<BorderFontKey> fontKeys_;
    std::wstring fontsText_;
};

// The style attribute of one border side; the width is whole points.
std::wstring BorderStyleName(int32_t dashKind, int32_t width);

}  // namespace nsPDFData
