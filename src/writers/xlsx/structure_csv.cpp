#include "writers/xlsx/structure_csv.h"

#include <algorithm>

namespace nsPDFData {

std::wstring DoubleQuotes(const std::wstring& text) {
    std::wstring out;
    for (wchar_t c : text) {
        // The file's code page conversion ends at a NUL: one would cut the file short.
        if (c == L'\0') continue;
        out += c;
        if (c == L'"') out += L'"';
    }
    return out;
}

std::wstring CsvWordsWithGaps(const CTextLine& line, float x, const CellTextOptions& options) {
    std::wstring text;
    float previousRight = x;
    bool first = true;
    for (const CTextWord* word : LineWords(&line)) {
        const float gap = std::max(word->x - previousRight, 0.0f);
        const bool spaced = !first && word->followsSpace;
        if (spaced || BlanksForGap(gap, SpaceWidth(*word, options)) > 0) text += L' ';
        text += DoubleQuotes(word->text);
        previousRight = word->x + word->w;
        first = false;
    }
    return text;
}

std::wstring CsvMultiLineText(const CTextLine& item, float x, float y,
                              const CellTextOptions& options) {
    std::wstring text;
    float reference = y;
    bool first = true;
    for (const CTextLine* line : WordLines(item)) {
        const bool lineFeed = LineFeedsForGap(line->y - reference) > 0;
        if (lineFeed) text += L'\n';
        std::wstring words = CsvWordsWithGaps(*line, x, options);
        // Lines joined without a line feed still need a blank between their words.
        if (!first && !lineFeed && (words.empty() || words[0] != L' ')) words.insert(0, 1, L' ');
        text += words;
        reference = line->y + line->h;
        first = false;
    }
    return text;
}

std::wstring QuotedCsvCell(const CShowCell& cell, const CellTextOptions& options) {
    std::wstring text;
    if (const CTextLine* item = cell.item) {
        // Any member makes the item multi-line, as in the shared strings: an item of one member
        // line holds its words there, not among its children.
        text = item->members.empty() ? CsvWordsWithGaps(*item, item->x, options)
                                     : CsvMultiLineText(*item, item->x, item->y, options);
    }
    return L"\"" + text + L"\"";
}

std::wstring BuildCsvText(const CTable& table, const CellTextOptions& options) {
    if (table.showCells.empty()) return L"\"\"";
    std::wstring text;
    for (const auto& row : table.grid) {
        for (const CExcelCell& slot : row) {
            const int32_t index = slot.showCellIndex;
            if (index >= 1 && static_cast<size_t>(index) <= table.showCells.size()) {
                text += QuotedCsvCell(*table.showCells[index - 1], options);
            }
            text += L',';
        }
        text += L'\n';
    }
    return text;
}

std::string CsvFileName(bool oneSheet, int n) {
    return oneSheet ? std::string("sheet.csv") : "Page" + std::to_string(n) + ".csv";
}

}  // namespace nsPDFData
