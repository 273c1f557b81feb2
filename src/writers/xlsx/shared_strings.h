#pragma once

// Shared-string items of the structure mode: one rich-text run per word, the horizontal gaps
// kept as leading blanks and the vertical gaps of a multi-line cell as line feeds.

#include <cstdint>
#include <string>

#include "model/page_model.h"
#include "writers/xlsx/cell_text.h"

namespace nsPDFData {

// The shared strings of one workbook, items in the order added. Kept as UTF-8: a workbook of
// many pages holds one item per cell.
struct SharedStrings {
    std::string utf8;
    int32_t count = 0;

    void Add(const std::wstring& item);
};

// Appends the item of a cell and returns its zero-based index. x0 and y0 are where the lines
// of a multi-line item are measured from.
int32_t AddSharedString(const CTextLine& item, float x0, float y0, const CellTextOptions& options,
                        SharedStrings& strings);

// The item text of a one-line and of a multi-line cell.
std::wstring SingleLineItem(const CTextLine& line, float x, const CellTextOptions& options);
std::wstring MultiLineItem(const CTextLine& item, float x0, float y0,
                           const CellTextOptions& options);

// The runs of a line's words; with `atLeastOneBlank` the first word gets a blank at least.
std::wstring LineRuns(const CTextLine& line, float x, const CellTextOptions& options,
                      bool atLeastOneBlank = false);
std::wstring WordRun(const CTextWord& word, int32_t blanks, const CellTextOptions& options);
std::wstring BlankLinesRun(const CTextWord& firstWord, int32_t lineFeeds);

}  // namespace nsPDFData
