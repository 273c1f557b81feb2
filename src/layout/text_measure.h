#pragma once

// Measuring words through the page's text-measure callback, cached in the word so that every
// word is measured at most once per page.

#include "model/measure_text.h"
#include "model/text_items.h"

namespace nsPDFData {

struct TextExtent {
    float width = 0;
    float height = 0;
};

// Extent of the word's text in its font; a null callback measures nothing (0, 0).
TextExtent MeasureWord(CTextWord& word, MeasureTextFn measure);

// Extent of one space in the word's font.
TextExtent MeasureSpace(CTextWord& word, MeasureTextFn measure);

}  // namespace nsPDFData
