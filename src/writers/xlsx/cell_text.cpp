/*
 * Turns gaps on the page into counts of blanks and line feeds, and picks out the lines that
 * consist of words alone. SpaceWidth supplies the divisor for BlanksForGap.
 */
#include "writers/xlsx/cell_text.h"

#include <cmath>

#include "util/safe_numbers.h"

namespace nsPDFData {

namespace {

// Far more than any page width needs.
constexpr int32_t kMaxBlanks = 1024;

}  // namespace

float SpaceWidth(const CTextWord& word, const CellTextOptions& options) {
    float width = 0;
    float height = 0;
    const bool measured =
        options.measureText && options.measureText(L" ", word.font.sourceName, word.font.size,
                                                   word.font.bold, word.font.italic, width, height);
    if (measured && std::fabs(width) >= 1e-13) return width * 0.8f;
    return word.font.size * 0.2f;
}

// Rounds down: an unmeasured 12 point font gives a blank of 2.4, so a gap of 10 becomes 4 blanks.
// The negated tests also catch NaN, and an unusable blank width still yields one blank.
int32_t BlanksForGap(float gap, float spaceWidth) {
    if (!(gap > 0)) return 0;
    if (!(spaceWidth > 0)) return 1;
    const int32_t blanks = TruncateToInt(gap / spaceWidth);
    return blanks < kMaxBlanks ? blanks : kMaxBlanks;
}

int32_t LineFeedsForGap(float gap) {
    if (!(gap >= 0)) return 0;
    const int32_t feeds = TruncateToInt(gap / 10.0f);
    return feeds < kMaxBlanks ? feeds : kMaxBlanks;
}

std::vector<const CTextWord*> LineWords(const CTextBase* item) {
    std::vector<const CTextWord*> words;
    const auto* line = AsLine(item);
    if (!line) return words;
    for (const CTextBase* child : line->children) {
        const auto* word = AsWord(child);
        // One foreign child discards the words gathered so far, so callers never get part of a
        // line.
        if (!word) return {};
        words.push_back(word);
    }
    return words;
}

std::vector<const CTextLine*> WordLines(const CTextLine& item) {
    std::vector<const CTextLine*> lines;
    for (const CTextBase* member : item.members) {
        // The cast holds because LineWords returns words only for an item AsLine accepted.
        if (!LineWords(member).empty()) lines.push_back(static_cast<const CTextLine*>(member));
    }
    return lines;
}

}  // namespace nsPDFData
