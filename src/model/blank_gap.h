#pragma once

#include <algorithm>

namespace nsPDFData {

// A pen jump along the text longer than this many font sizes stands for a blank.
constexpr float kBlankGapEm = 0.15f;

// Whether the page has a blank between two neighbouring words `gap` apart along their line, of
// the font sizes given: a gap a blank would leave, or a blank the page put there (drawn, or a
// jump of the pen) unless the word was set back over the one before (an accent, or a kerned
// pair such as "To" pulled together).
inline bool PageHasBlank(float gap, bool followsSpace, float size, float previousSize) {
    const float blank = kBlankGapEm * std::max(size, previousSize);
    return gap >= blank || (followsSpace && gap > -blank);
}

}  // namespace nsPDFData
