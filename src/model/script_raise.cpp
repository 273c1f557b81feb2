#include "model/script_raise.h"

#include <cmath>

namespace nsPDFData {

namespace {

// A script is smaller than its line, but not so small that it is a caption beside a drop
// capital; typesetters set scripts at half to four fifths of the line's size.
constexpr float kLargestScript = 0.9f;
constexpr float kSmallestScript = 0.45f;
// Its baseline stands at least this part of the line's size away (TeX lowers a subscript about
// a sixth of an em, LibreOffice about an eleventh), and an exponent at most this far above it,
// a subscript below it: further off it is text of another line.
constexpr float kLeastOffset = 0.08f;
constexpr float kMostRaise = 0.6f;
constexpr float kMostLowering = 0.4f;

}  // namespace

float ScriptRaise(float size, float baseline, float lineSize, float lineBaseline) {
    if (!std::isfinite(baseline) || !std::isfinite(lineBaseline) || !(lineSize > 0) || !(size > 0))
        return 0;
    if (size > kLargestScript * lineSize || size < kSmallestScript * lineSize) return 0;
    const float raise = lineBaseline - baseline;  // page y grows downwards
    if (std::fabs(raise) < kLeastOffset * lineSize) return 0;
    if (raise > kMostRaise * lineSize || -raise > kMostLowering * lineSize) return 0;
    return raise;
}

bool IsScriptOf(const CTextWord& word, const CTextWord& base) {
    return ScriptRaise(word.font.size, word.baseline, base.font.size, base.baseline) != 0;
}

void MarkLineScripts(CTextLine& line) {
    const CTextWord* largest = nullptr;
    for (const CTextBase* child : line.children) {
        const CTextWord* word = AsWord(child);
        if (word && std::isfinite(word->baseline) &&
            (!largest || word->font.size > largest->font.size))
            largest = word;
    }
    for (CTextBase* child : line.children) {
        CTextWord* word = AsWord(child);
        if (!word) continue;
        word->raise = largest ? ScriptRaise(word->font.size, word->baseline, largest->font.size,
                                            largest->baseline)
                              : 0;
    }
}

}  // namespace nsPDFData
