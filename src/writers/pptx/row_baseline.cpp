#include "writers/pptx/row_baseline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "util/safe_numbers.h"
#include "writers/pptx/run_size.h"

namespace {

using nsPDFData::CTextWord;

constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
constexpr double kLoweredDepthShare = 0.2;

float DepthAt(const SlideContext& slide, const CTextWord& word, double size) {
    float depth = 0;
    if (!slide.measure.LineDepth(word.text, word.font.sourceName, static_cast<float>(size),
                                 word.font.bold, word.font.italic, depth) ||
        !std::isfinite(depth) || depth < 0)
        return kNone;
    return depth;
}

// The reader counts a script's font at the size written before shrinking it, and a lowered
// script's shrunk letters as deep as they are moved down.
float ReaderDepth(const SlideContext& slide, const CTextWord& word) {
    if (word.raise == 0) return DepthAt(slide, word, word.font.size);
    const float written = DepthAt(slide, word, RunSize(word, true));
    if (word.raise > 0) return written;
    return std::max(written, DepthAt(slide, word, word.font.size) - word.raise);
}

// A drop capital lowered into its line, much larger than the line's text, hangs deepest, and
// points matter there: the reader lowers it by the whole percents of its written size it reads,
// and gives it a fifth of its size below that, whatever its font.
float LoweredInitialDepth(const CTextWord& word) {
    return static_cast<float>(kLoweredDepthShare * word.font.size - ReaderRaise(word));
}

bool IsLoweredInitial(const CTextWord& word, float textSize) {
    return word.raise < 0 &&
           nsPDFData::RatioAbove(word.font.size, textSize, kDropCapitalToTextRatio);
}

}  // namespace

float RowPageBaseline(const std::vector<const CTextWord*>& words) {
    float low = kNone;
    float high = kNone;
    for (const CTextWord* word : words) {
        if (!std::isfinite(word->baseline)) continue;
        const float baseline = word->baseline + word->raise;
        low = std::isnan(low) ? baseline : std::min(low, baseline);
        high = std::isnan(high) ? baseline : std::max(high, baseline);
    }
    return high - low <= 1 ? high : kNone;
}

float RowReaderDepth(const SlideContext& slide, const std::vector<const CTextWord*>& words) {
    float smallest = std::numeric_limits<float>::infinity();
    for (const CTextWord* word : words) smallest = std::min(smallest, word->font.size);
    float deepest = 0;
    for (const CTextWord* word : words) {
        const float depth = IsLoweredInitial(*word, smallest) ? LoweredInitialDepth(*word)
                                                              : ReaderDepth(slide, *word);
        if (std::isnan(depth)) return kNone;
        deepest = std::max(deepest, depth);
    }
    return words.empty() ? kNone : deepest;
}
