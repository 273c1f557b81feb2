/*
 * Builds spreadsheet references, finding the column letters from last to first.
 */
#include "writers/xlsx/column_letters.h"

#include <algorithm>

std::wstring ColumnLetters(int32_t column) {
    std::wstring letters;
    // Counting from 1 leaves no zero digit; 64 bits keep the + 1 from overflowing.
    for (int64_t n = static_cast<int64_t>(column) + 1; n > 0; n = (n - 1) / 26) {
        letters.push_back(static_cast<wchar_t>(L'A' + (n - 1) % 26));
    }
    std::reverse(letters.begin(), letters.end());
    return letters;
}

std::wstring CellReference(int32_t column, int32_t row) {
    return ColumnLetters(column) + std::to_wstring(row);
}
