#include "model/script_raise.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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
// A baseline makes the line's only where it holds at least this part of the text the most
// holding one does: a lone icon or operator holds far less than the words beside it.
constexpr float kFairShareOfText = 0.5f;
// A script touches its base: it starts no further than this part of the base's size after it
// (TeX's italic correction and script space; a word space is about a quarter of an em).
constexpr float kMostScriptGap = 0.15f;
// A base is looked for among this many words on either side.
constexpr size_t kBaseReach = 8;
// Sizes within this part of each other count as one size.
constexpr float kSameSize = 1.1f;

struct BaselineGroup {
    float baseline = 0;
    float size = 0;   // its largest word's
    float text = 0;   // its letters, each weighed by its size
    float sized = 0;  // the letters of its words as large as its largest
};

// What a word adds to its baseline's text: its letters at its size.
float TextOf(const CTextWord& word) {
    return word.font.size * static_cast<float>(std::max<size_t>(1, word.text.size()));
}

bool Knows(const CTextWord& word) {
    return std::isfinite(word.baseline) && word.font.size > 0 && std::isfinite(word.font.size);
}

std::vector<BaselineGroup> GroupBaselines(const CTextLine& line) {
    std::vector<BaselineGroup> groups;
    std::vector<std::pair<size_t, const CTextWord*>> members;
    for (const CTextBase* child : line.children) {
        const CTextWord* word = AsWord(child);
        if (!word || !Knows(*word)) continue;
        auto found = std::find_if(groups.begin(), groups.end(), [&](const BaselineGroup& g) {
            return std::fabs(g.baseline - word->baseline) <
                   kLeastOffset * std::max(g.size, word->font.size);
        });
        if (found == groups.end()) found = groups.insert(groups.end(), {word->baseline, 0, 0, 0});
        found->size = std::max(found->size, word->font.size);
        found->text += TextOf(*word);
        members.emplace_back(static_cast<size_t>(found - groups.begin()), word);
    }
    for (const auto& [at, word] : members)
        if (word->font.size * kSameSize >= groups[at].size) groups[at].sized += TextOf(*word);
    return groups;
}

// The size a baseline stands for against the others: its largest words' where they hold a fair
// share of the line's text; none where its largest is a lone larger glyph among smaller words
// (a math letter after a logo lowered a little under the logo's line).
float StandingSize(const BaselineGroup& group, float most) {
    return group.sized < kFairShareOfText * most ? 0 : group.size;
}

bool OnBaseline(const CTextWord& word, const LineBaseline& line) {
    return std::fabs(word.baseline - line.baseline) <
           kLeastOffset * std::max(line.size, word.font.size);
}

// A word set right beside a word on the line's text baseline as large as itself is part of
// that run of text wherever it stands: the lowered E of a TeX logo between its T and X, a
// code font's asterisk or underscore drawn off the baseline among the other signs of its code.
// A stack's other script starts where the word starts, over or under it, not beside it.
constexpr float kMostSideOverlap = 0.25f;
bool Beside(const CTextWord& word, const CTextWord& other) {
    const float reach = kMostScriptGap * std::max(word.font.size, other.font.size);
    const float slack = kMostSideOverlap * word.w;
    const float before = word.x - (other.x + other.w);
    const float after = other.x - (word.x + word.w);
    return (before > -slack && before < reach) || (after > -slack && after < reach);
}

bool PartOfText(const CTextWord& word, const std::vector<CTextWord*>& row,
                const LineBaseline& line) {
    for (const CTextWord* other : row) {
        if (other == &word || !OnBaseline(*other, line)) continue;
        const bool sameSize = other->font.size <= kSameSize * word.font.size &&
                              word.font.size <= kSameSize * other->font.size;
        if (sameSize && Beside(word, *other)) return true;
    }
    return false;
}

// The same beside a larger glyph's text: a logo's lowered E between its T and X, all set in a
// size of their own after a larger brace, belongs to the logo standing on the brace's baseline.
bool PartOfRunOn(const CTextWord& word, const std::vector<CTextWord*>& row, const CTextWord& base) {
    return PartOfText(word, row, LineBaseline{base.font.size, base.baseline});
}

// `base` is large enough for `word` to be its script, and not so large that it is not.
bool SizedAsBase(const CTextWord& base, const CTextWord& word) {
    return word.font.size <= kLargestScript * base.font.size &&
           word.font.size >= kSmallestScript * base.font.size;
}

// The word `row[at]` is a script of: the larger word it touches before it, past the other
// scripts of that word (a stack's other half, the rest of an index), or else the one it
// touches after it (a mass number before its element). Words that start nearer but do not
// touch it (the lower part of a fraction under its numerator) are looked past. Null where
// there is none.
const CTextWord* BaseOf(const std::vector<CTextWord*>& row, size_t at) {
    const CTextWord& word = *row[at];
    for (const int step : {-1, 1}) {
        const CTextWord* near = &word;
        size_t k = at;
        for (size_t looked = 0; looked < kBaseReach; ++looked) {
            if (step < 0 ? k == 0 : k + 1 >= row.size()) break;
            k = step < 0 ? k - 1 : k + 1;
            const CTextWord& other = *row[k];
            const CTextWord& left = step < 0 ? other : *near;
            const CTextWord& right = step < 0 ? *near : other;
            const float gap = right.x - (left.x + left.w);
            if (gap > kMostScriptGap * std::max(left.font.size, right.font.size)) continue;
            if (SizedAsBase(other, word)) return &other;
            if (other.font.size > kSameSize * word.font.size) break;
            near = &other;
        }
    }
    return nullptr;
}

// A word set before a larger glyph that reaches into it (a list number drawn in a box glyph)
// stands inside it: a leading script ends where its base begins.
constexpr float kMostLeadingOverlap = 0.25f;
bool Inside(const CTextWord& word, const CTextWord& base) {
    if (!(word.x < base.x)) return false;
    return word.x + word.w - base.x > kMostLeadingOverlap * word.w;
}

// An exponent stands between these parts of its own size above its base's baseline: text beside
// a larger glyph set lower (a key-cap icon) stands less above it, text beside a drop capital a
// line of its own size or more.
constexpr float kLeastOwnRaise = 0.4f;
constexpr float kMostOwnRaise = 0.9f;
// and at least this part of its base's size: a big operator set lower than the text after it
// stands less below it.
constexpr float kLeastBaseRaise = 0.35f;

void RaiseOverLargerBase(const std::vector<CTextWord*>& row, size_t at, const LineBaseline& text) {
    CTextWord& word = *row[at];
    const CTextWord* base = BaseOf(row, at);
    if (!base || OnBaseline(*base, text) || !(base->font.size > kSameSize * text.size)) return;
    const float own = ScriptRaise(word.font.size, word.baseline, base->font.size, base->baseline);
    const bool raised = own >= kLeastOwnRaise * word.font.size &&
                        own <= kMostOwnRaise * word.font.size &&
                        own >= kLeastBaseRaise * base->font.size;
    // A subscript holding more of the line's text than its base (a unit's qualifier, a word set
    // as an index) gave the line its baseline: it is lowered from the base it follows.
    const bool lowered = own < 0 && base->x < word.x;
    if (raised || lowered) word.raise = base->raise + own;
}

// A smaller word set on its base's own baseline stands where its base stands, not as a script
// of the line: a letter's index set level with a letter that sits a little under the line.
bool OnBaselineOf(const CTextWord& word, const CTextWord& base) {
    return std::fabs(word.baseline - base.baseline) < kLeastOffset * base.font.size;
}

// A smaller word that touches no word on either side stands apart as a word of its own (a
// number drawn in a disc before the text it marks, a code sign between words): no script,
// however high it stands. A script may follow its base by a little more than a thin space (a
// charge after a blank of its own size), never by a word space (a quarter of an em or more).
constexpr float kMostTrailingGap = 0.22f;
bool Touching(const CTextWord& left, const CTextWord& right, const CTextWord& word) {
    const float gap = right.x - (left.x + left.w);
    const float share = &right == &word ? kMostTrailingGap : kMostScriptGap;
    return gap <= share * std::max(left.font.size, right.font.size);
}

bool TouchesNeighbour(const std::vector<CTextWord*>& row, size_t at) {
    const CTextWord& word = *row[at];
    return (at > 0 && Touching(*row[at - 1], word, word)) ||
           (at + 1 < row.size() && Touching(word, *row[at + 1], word));
}

// The larger word beside the word, touching it, on whose baseline the word stands (a code
// font's asterisk set level with the text after it, lower than the text before it); null where
// there is none.
const CTextWord* LevelNeighbour(const std::vector<CTextWord*>& row, size_t at) {
    const CTextWord& word = *row[at];
    const auto level = [&](const CTextWord& other, const CTextWord& left, const CTextWord& right) {
        return other.font.size > kSameSize * word.font.size && OnBaselineOf(word, other) &&
               Touching(left, right, word);
    };
    if (at > 0 && level(*row[at - 1], *row[at - 1], word)) return row[at - 1];
    if (at + 1 < row.size() && level(*row[at + 1], word, *row[at + 1])) return row[at + 1];
    return nullptr;
}

// The lower half of a stack, or a fraction's denominator set in a script's size, is let down
// clear of the script over it, further than a lone subscript: to about half an em.
constexpr float kMostStackLowering = 0.5f;

// How far the word stands off the line's text baseline as a script of it, or as the lower half
// of a stack; 0 where it stands as neither.
float OwnRaise(const CTextWord& word, const LineBaseline& text) {
    const float own = ScriptRaise(word.font.size, word.baseline, text.size, text.baseline);
    if (own != 0) return own;
    const float lowering = word.baseline - text.baseline;  // page y grows downwards
    const bool scriptSize = word.font.size <= kLargestScript * text.size &&
                            word.font.size >= kSmallestScript * text.size;
    const bool deep =
        lowering > kMostLowering * text.size && lowering <= kMostStackLowering * text.size;
    return scriptSize && deep ? -lowering : 0;
}

// The word, a script of the line, and a word beside it of its size stand one over the other,
// the other on the far side of the line's baseline: the two scripts of a stack, or the parts of
// a fraction set in a script's size, which opened a line of their own apart from the text
// before them, the other no further off than an exponent stands. The parts of a built-up
// fraction over the baseline stand both higher; a fraction of the text's size, joined to a
// line of larger text, stands further. A word let down as far as only a stack's lower half
// stands is one only under a word of its size over the baseline.
bool InStack(const std::vector<CTextWord*>& row, size_t at, const LineBaseline& text) {
    const CTextWord& word = *row[at];
    const float own = OwnRaise(word, text);
    const float least = kLeastOffset * text.size;
    const auto stacked = [&](const CTextWord& other) {
        const bool sameSize = other.font.size <= kSameSize * word.font.size &&
                              word.font.size <= kSameSize * other.font.size;
        const float reach = kMostScriptGap * word.font.size;
        const bool overlaps =
            other.x < word.x + word.w + reach && word.x < other.x + other.w + reach;
        const float otherRaise = text.baseline - other.baseline;  // page y grows downwards
        const bool near = std::fabs(otherRaise) <= kMostRaise * text.size;
        const bool farSide = own > 0 ? otherRaise <= -least : own < 0 && otherRaise >= least;
        return sameSize && overlaps && near && farSide;
    };
    return (at > 0 && stacked(*row[at - 1])) || (at + 1 < row.size() && stacked(*row[at + 1]));
}

// The raise of a word off the line's text baseline and no part of that text: from the base it
// touches, or where it stands level with a larger word beside it, that word's; from the line's
// text baseline where it touches a word; none where it stands apart.
float RaiseOffText(const std::vector<CTextWord*>& row, size_t at, const LineBaseline& text) {
    const CTextWord& word = *row[at];
    const CTextWord* base = BaseOf(row, at);
    if (base && PartOfRunOn(word, row, *base)) return base->raise;
    const float own =
        base ? ScriptRaise(word.font.size, word.baseline, base->font.size, base->baseline) : 0;
    if (own != 0) return base->raise + own;
    if (base && OnBaselineOf(word, *base)) return base->raise;
    if (const CTextWord* level = LevelNeighbour(row, at)) return level->raise;
    if (!base && !TouchesNeighbour(row, at)) return 0;
    const float fromText = ScriptRaise(word.font.size, word.baseline, text.size, text.baseline);
    return fromText != 0 || !InStack(row, at, text) ? fromText : OwnRaise(word, text);
}

// A script of several words ("high temperature" under f) parts them by word spaces: a word
// space stretched in a justified line stays under this part of its size.
constexpr float kMostWordSpace = 0.6f;

// `next` goes on the script `word` ends: as large, on its baseline, a word space or less after it.
bool GoesOn(const CTextWord& word, const CTextWord& next) {
    const bool sameSize = next.font.size <= kSameSize * word.font.size &&
                          word.font.size <= kSameSize * next.font.size;
    const float gap = next.x - (word.x + word.w);
    return sameSize && OnBaselineOf(next, word) && gap > -kMostScriptGap * word.font.size &&
           gap <= kMostWordSpace * word.font.size;
}

// The flat words that go on a script word by word take its raise. Words on the line's text
// baseline do so only where a larger word off their baseline closes them (the bracket closing
// the index), else they are text that a lowered word merely opened.
void CarryScriptsOn(const std::vector<CTextWord*>& row, const LineBaseline& text) {
    for (size_t at = 0; at < row.size(); ++at) {
        const CTextWord& script = *row[at];
        if (script.raise == 0) continue;
        size_t end = at + 1;
        bool onText = false;
        while (end < row.size() && row[end]->raise == 0 && GoesOn(*row[end - 1], *row[end])) {
            onText = onText || OnBaseline(*row[end], text);
            ++end;
        }
        if (end == at + 1) continue;
        const bool closed = end < row.size() &&
                            row[end]->font.size > kSameSize * script.font.size &&
                            !OnBaselineOf(script, *row[end]);
        if (onText && !closed) continue;
        for (size_t k = at + 1; k < end; ++k) row[k]->raise = script.raise;
        at = end - 1;
    }
}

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

// A display operator's limit stands at least 0.6 em under its baseline (the least drop TeX
// gives it); the subscript of a big operator set in the text is lowered to the operator's
// depth, near half an em in some math fonts, further than a letter's subscript.
constexpr float kLeastLimitDrop = 0.5f;

bool StandsUnderAsLine(const CTextWord& a, const CTextWord& b) {
    if (!Knows(a) || !Knows(b)) return false;
    const CTextWord& small = a.font.size < b.font.size ? a : b;
    const CTextWord& large = &small == &a ? b : a;
    if (!(small.font.size <= kLargestScript * large.font.size)) return false;
    return small.baseline - large.baseline > kLeastLimitDrop * large.font.size;
}

LineBaseline TextBaselineOf(const CTextLine& line) {
    const std::vector<BaselineGroup> groups = GroupBaselines(line);
    float most = 0;
    for (const BaselineGroup& g : groups) most = std::max(most, g.text);
    const BaselineGroup* chosen = nullptr;
    for (const BaselineGroup& g : groups) {
        if (g.text < kFairShareOfText * most) continue;
        const float size = StandingSize(g, most);
        const float chosenSize = chosen ? StandingSize(*chosen, most) : 0;
        const bool larger = chosen && size > kSameSize * chosenSize;
        const bool asLarge = chosen && size * kSameSize >= chosenSize;
        if (!chosen || larger || (asLarge && g.text > chosen->text)) chosen = &g;
    }
    return chosen ? LineBaseline{chosen->size, chosen->baseline} : LineBaseline{};
}

namespace {

// The smaller text's baseline stands over the larger's further than any script is raised, or
// under it further than a limit is dropped; `sized`: only where its size is a script's.
bool BaselinesApart(const CTextLine& a, const CTextLine& b, bool sized) {
    const LineBaseline textA = TextBaselineOf(a);
    const LineBaseline textB = TextBaselineOf(b);
    if (!(textA.size > 0) || !(textB.size > 0)) return false;
    const LineBaseline& small = textA.size < textB.size ? textA : textB;
    const LineBaseline& large = &small == &textA ? textB : textA;
    if (sized && !(small.size <= kLargestScript * large.size)) return false;
    const float raise = large.baseline - small.baseline;  // page y grows downwards
    return raise > kMostRaise * large.size || -raise > kLeastLimitDrop * large.size;
}

}  // namespace

bool StandsApartAsLine(const CTextLine& a, const CTextLine& b) {
    return BaselinesApart(a, b, true);
}

bool StandsOnBaselineOfItsOwn(const CTextLine& a, const CTextLine& b) {
    return BaselinesApart(a, b, false);
}

void MarkLineScripts(CTextLine& line) {
    const LineBaseline text = TextBaselineOf(line);
    std::vector<CTextWord*> row;
    for (CTextBase* child : line.children) {
        CTextWord* word = AsWord(child);
        if (!word) continue;
        word->raise = 0;
        if (text.size > 0 && Knows(*word)) row.push_back(word);
    }
    std::stable_sort(row.begin(), row.end(),
                     [](const CTextWord* a, const CTextWord* b) { return a->x < b->x; });
    // A base is larger than its scripts: it has its own raise before they take it over.
    std::vector<size_t> bySize(row.size());
    for (size_t k = 0; k < row.size(); ++k) bySize[k] = k;
    std::stable_sort(bySize.begin(), bySize.end(),
                     [&](size_t a, size_t b) { return row[a]->font.size > row[b]->font.size; });
    for (const size_t at : bySize) {
        CTextWord& word = *row[at];
        if (OnBaseline(word, text)) {
            RaiseOverLargerBase(row, at, text);
            continue;
        }
        if (!PartOfText(word, row, text)) word.raise = RaiseOffText(row, at, text);
    }
    CarryScriptsOn(row, text);
}

void MarkJoinedScripts(CTextLine& line) {
    std::vector<CTextWord*> row;
    bool flat = false;
    for (CTextBase* child : line.children) {
        CTextWord* word = AsWord(child);
        if (!word || !Knows(*word)) continue;
        row.push_back(word);
        flat = flat || word->raise == 0;
    }
    if (!flat || row.size() < 2) return;
    const LineBaseline text = TextBaselineOf(line);
    std::stable_sort(row.begin(), row.end(),
                     [](const CTextWord* a, const CTextWord* b) { return a->x < b->x; });
    for (size_t at = 0; at < row.size(); ++at) {
        CTextWord& word = *row[at];
        if (word.raise != 0 || OnBaseline(word, text) || PartOfText(word, row, text)) continue;
        const CTextWord* base = BaseOf(row, at);
        if (!base || Inside(word, *base)) {
            if (InStack(row, at, text)) word.raise = OwnRaise(word, text);
            continue;
        }
        if (PartOfRunOn(word, row, *base)) continue;
        const float own =
            ScriptRaise(word.font.size, word.baseline, base->font.size, base->baseline);
        // A leading script is raised, or lowered under one raised over it: a number set lower
        // before a disc glyph it is drawn in is none.
        const bool loneLowLead = base->x > word.x && own < 0 && !InStack(row, at, text);
        if (own != 0 && !loneLowLead) word.raise = base->raise + own;
        if (own == 0 && InStack(row, at, text)) word.raise = OwnRaise(word, text);
    }
    CarryScriptsOn(row, text);
}

}  // namespace nsPDFData
