#pragma once

// Flowing output sets a line's words apart with blanks and tabs instead of coordinates: how many
// blanks or whether a tab follows each word, the horizontal character scale, and the letter and
// blank spacing that make the line come out as wide as it was on the page.

#include <string>
#include <vector>

#include "model/measure_text.h"
#include "model/text_items.h"

namespace nsPDFData {

// A font that needed a character scale on this page: later lines set wholly in it are scaled too.
struct FittedFont {
    std::wstring name;
    float size = 0;
};
using FittedFonts = std::vector<FittedFont>;

// Appends the word's font unless one with the same name and exactly the same size is listed.
void AddFittedFont(const CTextWord& word, FittedFonts& fonts);

// A listed font with the word's name and a size within 0.1 of the word's.
bool HasFittedFont(const FittedFonts& fonts, const CTextWord& word);

// Sets each word's blank count (or a tab to the next word, relative to originX), closes gaps too
// small for a blank, and sets the line's needsFit and uniformFont. Returns the ratio of the
// line's laid-out width to its natural width (1 when the line measures to nothing).
float AnalyzeLineSpacing(MeasureTextFn measure, CTextLine& line, bool& hasTab, float originX,
                         FittedFonts& fonts);

// Character scale, letter and blank spacing of the words of one line of a group; the line runs
// to rightEnd unless it is the last of its group. A table is left alone.
void FitLineWords(float rightEnd, CTextLine& line, bool lastOfGroup, const FittedFonts& fonts,
                  float leftBoundary, MeasureTextFn measure);

// The same for the words between two tabs (or after the last one).
void FitTabSegment(const std::vector<CTextWord*>& words, int32_t scale, bool finalSegment,
                   MeasureTextFn measure);

// Blank counts and fitting in one for a line placed in a text box of the given rotation.
void FitTextBoxLine(int32_t rotation, CTextLine& line, MeasureTextFn measure);

}  // namespace nsPDFData
