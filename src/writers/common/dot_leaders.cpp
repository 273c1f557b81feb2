#include "writers/common/dot_leaders.h"

#include "util/number_format.h"

using nsPDFData::CTextWord;

namespace {

constexpr size_t kFewestDots = 4;
// More blanks than this between two words are a tab in the layout.
constexpr int32_t kMostBlanks = 3;

bool IsDot(const CTextWord& word) {
    return word.text.size() == 1 && (word.text[0] == L'.' || word.text[0] == 0x00B7);
}

// Nothing that a run writes differently from the first dot's run.
bool Plain(const CTextWord& word) {
    const nsPDFData::FontAttr& f = word.font;
    return word.linkKind == nsPDFData::kLinkNone && !word.outline && !word.highlighted &&
           !f.underline && !f.strike && word.letterScale == word.blankScale;
}

bool Alike(const CTextWord& a, const CTextWord& b) {
    return a.text == b.text && a.font.sourceName == b.font.sourceName &&
           a.font.familyName == b.font.familyName && a.font.size == b.font.size &&
           a.font.bold == b.font.bold && a.font.italic == b.font.italic && a.red == b.red &&
           a.green == b.green && a.blue == b.blue && a.letterScale == b.letterScale;
}

// Followed by a few blanks and no tab: what a leader's inner text holds.
bool BlanksOnly(const CTextWord& word) {
    return word.blankCount > 0 && word.blankCount <= kMostBlanks && !(word.tabPosition > 0);
}

// Floor division, for sums of negative spacing too.
int64_t FloorDiv(int64_t a, int64_t b) {
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

DotLeader FindDotLeader(const std::vector<const CTextWord*>& words, size_t start) {
    DotLeader leader;
    if (start >= words.size() || !IsDot(*words[start]) || !Plain(*words[start])) return leader;
    const CTextWord& first = *words[start];
    size_t end = start + 1;  // one past the last dot
    while (end < words.size() && BlanksOnly(*words[end - 1]) && IsDot(*words[end]) &&
           Plain(*words[end]) && Alike(first, *words[end]))
        ++end;
    if (end - start < kFewestDots) return leader;
    std::wstring text;
    int64_t twips = 0;
    for (size_t k = start; k < end; ++k) {
        const CTextWord& word = *words[k];
        text += word.text;
        twips += PointsToTwips(word.letterSpacing);
        if (k + 1 == end) break;
        text.append(static_cast<size_t>(word.blankCount), L' ');
        twips += static_cast<int64_t>(PointsToTwips(word.blankSpacing)) * word.blankCount;
    }
    const int64_t chars = static_cast<int64_t>(text.size());
    const int64_t even = FloorDiv(twips, chars);
    const size_t wider = static_cast<size_t>(twips - even * chars);
    leader.words = end - start;
    leader.scale = first.letterScale;
    if (wider > 0) leader.pieces.push_back({text.substr(0, wider), static_cast<int32_t>(even + 1)});
    leader.pieces.push_back({text.substr(wider), static_cast<int32_t>(even)});
    return leader;
}
