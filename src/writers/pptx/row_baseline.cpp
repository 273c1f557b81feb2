#include "writers/pptx/row_baseline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "util/safe_numbers.h"
#include "writers/pptx/run_size.h"

namespace {

using nsPDFData::CTextWord;

constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
constexpr double kLoweredDepthShare = 0.2;
// The least share of its height a row on its baseline is spaced by: a reader hides a line of
// no height, and shows one of this share.
constexpr float kLeastShareOnBaseline = 0.1f;
// The least share of its height a line stacked with others on a row is spaced by: the reader
// hides a line spaced a sixth of its height.
constexpr float kLeastShareStacked = 0.35f;
// The most a word is raised or lowered to its own line's baseline, in its sizes: a fraction's
// numerator over its denominator. A reader writes the shift as a share of the size written,
// which must stay under the whole of it.
constexpr float kMostRaise = 1.5f;
// The most a word the page sets flat is moved onto the row's main line, in its sizes: a result
// of another pitch beside a code line, a logo's lowered letter. Further (a fraction's numerator
// beside its denominator) it would stand on another's line: the row keeps its boxes.
constexpr float kMostFlatMove = 0.6f;
// The least a flat word lifted onto the row's line is moved, in its sizes, for the row's bottom
// to be its line's: one lowered less (a logo's letter in running text) hangs no deeper than a
// descender, which the box's bottom already holds.
constexpr float kLeastLift = 0.25f;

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
float ReaderDepth(const SlideContext& slide, const CTextWord& word, float raise) {
    if (raise == 0) return DepthAt(slide, word, word.font.size);
    const float written = DepthAt(slide, word, RunSize(word, true));
    if (raise > 0) return written;
    return std::max(written, DepthAt(slide, word, word.font.size) - raise);
}

}  // namespace

// Sorted once: a row can hold thousands of words.
float RowMainBaseline(const std::vector<const CTextWord*>& words) {
    std::vector<std::pair<float, std::size_t>> lines;  // a word's line baseline, its letters
    for (const CTextWord* word : words) {
        const float line = word->baseline + word->raise;
        if (std::isfinite(line)) lines.emplace_back(line, word->text.size());
    }
    std::sort(lines.begin(), lines.end());
    std::vector<std::size_t> before(lines.size() + 1, 0);
    for (std::size_t i = 0; i < lines.size(); ++i) before[i + 1] = before[i] + lines[i].second;
    float best = kNone;
    std::size_t most = 0;
    std::size_t first = 0;
    std::size_t end = 0;
    for (const auto& [line, letters] : lines) {
        while (lines[first].first < line - 1) ++first;
        while (end < lines.size() && lines[end].first <= line + 1) ++end;
        const std::size_t near = before[end] - before[first];
        const float lowest = lines[end - 1].first;
        if (near > most || (near == most && lowest > best)) {
            most = near;
            best = lowest;
        }
    }
    return best;
}

namespace {

std::vector<float> OwnRaises(const std::vector<const CTextWord*>& words) {
    std::vector<float> raise;
    raise.reserve(words.size());
    for (const CTextWord* word : words) raise.push_back(word->raise);
    return raise;
}

// A drop capital lowered into its line, much larger than the line's text, hangs deepest, and
// points matter there: the reader lowers it by the whole percents of its written size it reads,
// and gives it a fifth of its size below that, whatever its font.
float LoweredInitialDepth(const CTextWord& word, float raise) {
    return static_cast<float>(kLoweredDepthShare * word.font.size - ReaderRaise(word, raise));
}

bool IsLoweredInitial(const CTextWord& word, float textSize) {
    return word.raise < 0 &&
           nsPDFData::RatioAbove(word.font.size, textSize, kDropCapitalToTextRatio);
}

// Sets the row on `line`: a flat word off it within `flatMove` of its sizes stands on it, a
// script is raised or lowered to its own height. False where a word cannot be.
bool SetOnLine(const std::vector<const CTextWord*>& words, float line, float flatMove,
               RowBaseline& row) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const CTextWord& word = *words[i];
        if (!std::isfinite(word.baseline)) return false;
        const float off = line - (word.baseline + word.raise);
        if (std::fabs(off) <= 1) continue;
        if (word.raise == 0) {
            // A word the page sets flat is never written as a script: it stands on the line.
            if (!(std::fabs(off) <= flatMove * word.font.size)) return false;
            // One lower than the line by more than a descender leaves the box's bottom under it.
            if (off < -kLeastLift * word.font.size) row.lifted = true;
            continue;
        }
        // A script stays raised or lowered as it is, to its own height.
        const float up = line - word.baseline;
        if (!(std::fabs(up) <= kMostRaise * word.font.size) || (up > 0) != (word.raise > 0))
            return false;
        row.raise[i] = up;
    }
    row.baseline = line;
    return true;
}

}  // namespace

bool StandsOnLine(const CTextWord& word, float line) {
    if (!std::isfinite(word.baseline)) return false;
    const float off = line - (word.baseline + word.raise);
    if (std::fabs(off) <= 1) return true;
    if (word.raise == 0) return std::fabs(off) <= kMostFlatMove * word.font.size;
    const float up = line - word.baseline;
    return std::fabs(up) <= kMostRaise * word.font.size && (up > 0) == (word.raise > 0);
}

RowBaseline RowPageBaseline(const std::vector<const CTextWord*>& words) {
    RowBaseline row{kNone, OwnRaises(words)};
    float low = kNone;
    float high = kNone;
    for (const CTextWord* word : words) {
        if (!std::isfinite(word->baseline)) continue;
        const float baseline = word->baseline + word->raise;
        low = std::isnan(low) ? baseline : std::min(low, baseline);
        high = std::isnan(high) ? baseline : std::max(high, baseline);
    }
    if (high - low <= 1) {
        row.baseline = high;
        return row;
    }
    if (SetOnLine(words, RowMainBaseline(words), kMostFlatMove, row)) return row;
    return {kNone, OwnRaises(words)};
}

float RowReaderDepth(const SlideContext& slide, const std::vector<const CTextWord*>& words,
                     const std::vector<float>& raise) {
    float smallest = std::numeric_limits<float>::infinity();
    for (const CTextWord* word : words) smallest = std::min(smallest, word->font.size);
    float deepest = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const CTextWord& word = *words[i];
        const float own = i < raise.size() ? raise[i] : 0;
        const float depth = IsLoweredInitial(word, smallest) ? LoweredInitialDepth(word, own)
                                                             : ReaderDepth(slide, word, own);
        if (std::isnan(depth)) return kNone;
        deepest = std::max(deepest, depth);
    }
    return words.empty() ? kNone : deepest;
}

RowPlace PlaceRowOnBaseline(const SlideContext& slide, const std::vector<const CTextWord*>& words,
                            float paragraphTop, float top, float bottom) {
    RowBaseline page = RowPageBaseline(words);
    const float depth = RowReaderDepth(slide, words, page.raise);
    if (!std::isfinite(page.baseline) || !std::isfinite(depth))
        return {kNone, std::move(page.raise)};
    // The reader sets the baseline the depth of the row's lowest run above the bottom: a line
    // squeezed by a script reaching into it, or a line holding a script counted deeper, would
    // stand some points off. Only ever lowered, by more than a point and not below half its
    // box: a line raised by it takes room from the line above, and the reader does not always
    // give that shortfall to the part above the baseline (a line holding a raised mark then
    // printed over the line above).
    const float wanted = page.baseline + depth;
    if (wanted - bottom > 1 && wanted - paragraphTop >= 0.5f * (bottom - top)) bottom = wanted;
    // A flat word lifted onto the row's line leaves the box's bottom where the page has that
    // word: the row's bottom is its line's.
    if (page.lifted) bottom = wanted;
    // A row on its baseline keeps its place however little room that leaves it: given its
    // whole height, it and every row after it stood lower (a fraction's numerators over its
    // denominators, a code line beside a result of another pitch).
    const float spacing = std::max(bottom - paragraphTop, kLeastShareOnBaseline * (bottom - top));
    if (!(spacing > 0)) return {kNone, std::move(page.raise)};
    return {spacing, std::move(page.raise)};
}

RowPlace PlaceLineOnBaseline(const SlideContext& slide, const std::vector<const CTextWord*>& words,
                             float paragraphTop, float top, float bottom) {
    RowBaseline page = RowPageBaseline(words);
    const float depth = RowReaderDepth(slide, words, page.raise);
    if (!std::isfinite(page.baseline) || !std::isfinite(depth))
        return {kNone, std::move(page.raise)};
    const float spacing =
        std::max(page.baseline + depth - paragraphTop, kLeastShareStacked * (bottom - top));
    if (!(spacing > 0)) return {kNone, std::move(page.raise)};
    return {spacing, std::move(page.raise)};
}
