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

// Line height of the word's text in its font: MeasureWord's height. A measure that knows line
// heights answers without measuring the width, which stays to be measured: only where the
// word's text and font no longer change (its width is then measured on the text as it is
// then, where MeasureWord would have kept the width of the text it first met).
float MeasureWordHeight(CTextWord& word, MeasureTextFn measure);

// How far the word's fonts reach below its baseline, measured once: 0 where the measure knows
// no depth.
float MeasureWordDepth(CTextWord& word, MeasureTextFn measure);

}  // namespace nsPDFData
