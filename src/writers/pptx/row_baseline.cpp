#include "writers/pptx/row_baseline.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
// script's shrunk letters as deep as it moves them down. It gives those letters a fifth of their
// size below their baseline, whatever their font: a large lowered letter (a drop capital) that
// makes its line's depth sets the line's baseline by it.
float ReaderDepth(const SlideContext& slide, const CTextWord& word) {
    if (word.raise == 0) return DepthAt(slide, word, word.font.size);
    const float written = DepthAt(slide, word, RunSize(word, true));
    if (word.raise > 0 || std::isnan(written)) return written;
    const double lowered = kLoweredDepthShare * word.font.size - ReaderRaise(word);
    return std::max(written, static_cast<float>(lowered));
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
    float deepest = 0;
    for (const CTextWord* word : words) {
        const float depth = ReaderDepth(slide, *word);
        if (std::isnan(depth)) return kNone;
        deepest = std::max(deepest, depth);
    }
    return words.empty() ? kNone : deepest;
}
