#pragma once

// What the cell texts of the structure mode are measured and formatted with.

#include <cstdint>
#include <vector>

#include "model/page_model.h"

namespace nsPDFData {

struct CellTextOptions {
    MeasureTextFn measureText = nullptr;
    bool keepFormatting = false;
};

// The width of one blank before a word: 0.8 of a measured space in the word's font, or 0.2 of
// its size when the space cannot be measured.
float SpaceWidth(const CTextWord& word, const CellTextOptions& options);

// Blanks standing for a gap of this width, bounded so that a broken font size cannot make a
// huge text.
int32_t BlanksForGap(float gap, float spaceWidth);

// Line feeds standing for a vertical gap: one per full 10 points, bounded likewise.
int32_t LineFeedsForGap(float gap);

// The words of a line; empty when a child is not a word.
std::vector<const CTextWord*> LineWords(const CTextBase* item);

// The member lines of a multi-line item that hold words.
std::vector<const CTextLine*> WordLines(const CTextLine& item);

}  // namespace nsPDFData
