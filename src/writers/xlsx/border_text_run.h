#pragma once

// The rich-text run of one word in a border-mode shared string: the gap to the previous word
// as blanks, the escaped text and the run properties.

#include <cstdint>
#include <string>

#include "model/page_model.h"

namespace nsPDFData {

struct BorderMeasureContext {
    MeasureTextFn measure = nullptr;
    bool lineBreaks = true;
    bool firstWordGap = false;
    int32_t rotation = 0;  // of the text box the words stand in
};

struct BorderRunPlace {
    float previousEnd = 0;  // where the previous word ended, in points
    bool keepFormatting = false;
    bool firstWord = false;
    bool lineContinues = false;  // another line of the same cell follows this one
    bool lastWord = false;
    const std::wstring* text = nullptr;  // written in place of the word's text when set
};

// Width of one blank in the word's font; 0 when it cannot be measured.
float MeasureSpaceWidth(const CTextWord& word, MeasureTextFn measure);
// Whether the gap of `gap` points between two neighbouring words could be a word space, as the
// plain text writer decides: words side by side touching or set closer than a thin word space
// are one word the page drew in pieces (a number whose point is of another font), never two.
// Words of a text box turned by `rotation` (90 or 270) follow each other down the page. Words
// not side by side (a fraction's halves) or set over one another keep their blank.
bool CouldBeWordSpace(const CTextWord& previous, const CTextWord& word, float gap,
                      int32_t rotation);
// The blanks that fill a gap of gap points with blanks of spaceWidth points: none for a gap
// that is no word space, one for a word space narrower than a blank.
std::wstring GapSpaces(float gap, float spaceWidth, bool wordSpace);
// The run; `gap` receives the gap to the previous word when one is measured.
std::wstring MakeBorderTextRun(const CTextWord& word, const BorderMeasureContext& context,
                               const CTextWord& previousWord, const BorderRunPlace& place,
                               float& gap);

}  // namespace nsPDFData
