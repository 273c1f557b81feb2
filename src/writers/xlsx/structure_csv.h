#pragma once

// CSV text of a structure-mode table: one field per grid slot, every line ending in a comma.

#include <string>

#include "writers/xlsx/cell_model.h"
#include "writers/xlsx/cell_text.h"

namespace nsPDFData {

// The file text; a table without cells gives two double quotes. The lines of a multi-line cell
// are measured from the item's own corner.
std::wstring BuildCsvText(const CTable& table, const CellTextOptions& options);

std::wstring QuotedCsvCell(const CShowCell& cell, const CellTextOptions& options);
std::wstring CsvWordsWithGaps(const CTextLine& line, float x, const CellTextOptions& options);
std::wstring CsvMultiLineText(const CTextLine& item, float x, float y,
                              const CellTextOptions& options);
// Every double quote written twice; NUL characters left out.
std::wstring DoubleQuotes(const std::wstring& text);

// "sheet.csv" for the one-sheet mode, else "Page<n>.csv".
std::string CsvFileName(bool oneSheet, int n);

}  // namespace nsPDFData
