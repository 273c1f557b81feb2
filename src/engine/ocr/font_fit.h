#pragma once

// Font sizes of a recognised layout page fitted to the word boxes, for the outputs that place
// words by their measured width.

#include <functional>

#include "model/page_model.h"

// The size at which a word's text fills its box width, or a value <= 0 when none was found.
using FitWordSizeFn = std::function<float(const nsPDFData::CTextWord&)>;

// Every word of the page's blocks (block, paragraph, line, word) is set in "Times New Roman"
// and takes the fitted size when it is above 0. Words in text boxes keep what the engine gave.
void FitRecognisedFontSizes(nsPDFData::CTextPage& page, const FitWordSizeFn& fit);
