#pragma once

// A built-up fraction's bar: a thin horizontal line with its numerator just above it and its
// denominator just below it. It is part of the formula's drawing, neither an underline of the
// numerator nor a strike through the denominator.

#include <vector>

#include "model/text_items.h"

namespace nsPDFData {

// The level words of a page with a known baseline, by baseline, so that a line asks only
// about the words near it.
class WordsByBaseline {
public:
    explicit WordsByBaseline(const CTextPage& page);

    // The words whose baseline lies within [top, bottom].
    std::vector<const CTextWord*> Between(float top, float bottom) const;

    // The largest font size among the words (at most a bound, so a poster's title does not
    // widen every line's look-up).
    float LargestSize() const { return largest_; }

private:
    void Add(const CTextBase* item);

    std::vector<const CTextWord*> words_;
    float largest_ = 0;
};

// Whether the horizontal piece is a fraction's bar: words stand just above and just below it
// on both sides, each side within its span and centred on it, alone on its baseline near it,
// in one size, and no word stands across it.
bool IsFractionBar(const PageGraphic& bar, const WordsByBaseline& words);

}  // namespace nsPDFData
