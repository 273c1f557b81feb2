#pragma once

#include <cstdint>
#include <string>

// Spreadsheet column name of a zero-based column: 0 A, 25 Z, 26 AA, 702 AAA. Negative gives "".
std::wstring ColumnLetters(int32_t column);

// "A1"-style reference of a zero-based column and a one-based row.
std::wstring CellReference(int32_t column, int32_t row);
