#pragma once

// The worksheet part of one structure-mode table, and its relationships part.

#include <string>

#include "writers/xlsx/cell_model.h"
#include "writers/xlsx/shared_strings.h"

namespace nsPDFData {

struct WorksheetState {
    SharedStrings& strings;  // grows by one item per visible cell
    StylePool& stylePool;    // grows with the formats first used here
    CellTextOptions options;
};

struct WorksheetShape {
    bool selected = true;         // only the first sheet opens selected
    bool itemReferences = false;  // edges are no page positions (the combined table)
};

// Single-word numbers are rewritten in place in the page's words (see IsNumericText).
std::wstring BuildWorksheetXml(const CTable& table, WorksheetState& state,
                               const WorksheetShape& shape);
std::wstring BuildWorksheetRelsXml();

// Column width in characters of the widest item in it; row height in points of the tallest.
float ColumnWidth(const CTable& table, size_t column);
float RowHeight(const CTable& table, size_t row);

}  // namespace nsPDFData
