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

// Raise and reach of a word beside the one it follows, for the test below.
struct ScriptPlace {
    float raise = 0;
    float left = 0;
    float right = 0;
    float size = 0;
};

// Written flat, a script stacked on the one before (set back over it at another raise, as a
// fraction's halves or an index under an exponent) would read as one number with it where
// digits meet: they go apart. Scripts side by side ("CrO42-") and an exponent after its base
// ("104") run on as the page sets them.
inline bool ScriptsWouldJoinNumber(wchar_t lastWritten, const ScriptPlace& previous, wchar_t first,
                                   const ScriptPlace& word) {
    const auto digit = [](wchar_t c) { return c >= L'0' && c <= L'9'; };
    if (!digit(lastWritten) || !digit(first)) return false;
    if (previous.raise == 0 || word.raise == 0 || previous.raise == word.raise) return false;
    return word.left < previous.right - 0.1f * word.size;
}

}  // namespace nsPDFData
