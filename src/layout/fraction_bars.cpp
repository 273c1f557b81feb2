#include "layout/fraction_bars.h"

#include <algorithm>
#include <cmath>

namespace nsPDFData {

namespace {

// Sizes above this widen no look-up: a fraction is set in the size of its formula.
constexpr float kLargestLookupSize = 48;

// Where a word's baseline stands against the bar, in its own size: a numerator's stands
// 0.2-0.45 of it over a typeset bar (0.1-0.2 over an underline), a denominator's 0.85-1.0
// under it; a word whose baseline is within a little over and under half its size of the
// bar has the bar through its letters.
constexpr float kAboveFarthest = 0.8f;
constexpr float kAboveNearest = 0.05f;
constexpr float kBelowNearest = 0.45f;
constexpr float kBelowFarthest = 1.3f;
// A denominator stands at most this many times as far under the bar as its numerator over
// it. An underlined line of text has the next line five to ten times as far under the
// underline as its own baseline over it.
constexpr float kMostBelowToAbove = 5;
// A gap wider than this, in sizes, parts a side: table columns stand two cell paddings apart
// (1.2 of a 10-point size and more), a numerator's radical sign leaves about a size.
constexpr float kWidestGap = 1.1f;

float SizeOf(const CTextWord& word) {
    return word.font.size > 0 ? word.font.size : word.h;
}

struct Span {
    float left;
    float right;
    float Width() const { return right - left; }
    float Middle() const { return (left + right) / 2; }
};

bool Overlaps(const CTextWord& word, const Span& span) {
    return std::min(word.x + word.w, span.right) - std::max(word.x, span.left) > 0.5f;
}

// The words on one side of the bar.
struct Side {
    std::vector<const CTextWord*> words;
    float nearest = 1e9f;  // the nearest baseline's distance from the bar, in its word's size

    void Add(const CTextWord& word, float distance) {
        words.push_back(&word);
        nearest = std::min(nearest, distance);
    }
};

// Slack of a side's ends against the bar's: a typesetter makes the bar as wide as its wider
// side, a formula editor a little wider.
float EndSlack(const CTextWord& word) {
    return std::max(1.0f, 0.25f * SizeOf(word));
}

// What is known of a bar while it is looked at.
struct BarLook {
    Span span;
    float middle;                        // the bar's y
    std::vector<const CTextWord*> near;  // the words whose baseline is near it
};

// The side's words with their scripts (smaller words of that side of the bar over the span
// whose baselines stand less than 0.75 of a side word's size off the side word's), by x.
std::vector<const CTextWord*> SidePieces(const Side& side, bool over, const BarLook& look) {
    std::vector<const CTextWord*> pieces = side.words;
    for (const CTextWord* word : look.near) {
        if ((word->baseline < look.middle) != over || !Overlaps(*word, look.span)) continue;
        if (std::find(side.words.begin(), side.words.end(), word) != side.words.end()) continue;
        const bool script = std::any_of(side.words.begin(), side.words.end(), [&](auto* base) {
            return SizeOf(*word) < 0.85f * SizeOf(*base) &&
                   std::fabs(word->baseline - base->baseline) < 0.75f * SizeOf(*base);
        });
        if (script) pieces.push_back(word);
    }
    std::sort(pieces.begin(), pieces.end(),
              [](const CTextWord* a, const CTextWord* b) { return a->x < b->x; });
    return pieces;
}

// Every word of the side within the bar's span, the side with its scripts centred on it and
// run together as one piece of a formula (no gap wider than kWidestGap); `width` is its width.
bool SitsOnBar(const Side& side, bool over, const BarLook& look, float& width) {
    const Span& bar = look.span;
    float slack = 0;
    for (const CTextWord* word : side.words) {
        slack = std::max(slack, EndSlack(*word));
        if (word->x < bar.left - EndSlack(*word)) return false;
        if (word->x + word->w > bar.right + EndSlack(*word)) return false;
    }
    const std::vector<const CTextWord*> pieces = SidePieces(side, over, look);
    Span extent{pieces.front()->x, pieces.front()->x};
    for (const CTextWord* word : pieces) {
        if (word->x - extent.right > kWidestGap * SizeOf(*word)) return false;
        extent.right = std::max(extent.right, word->x + word->w);
    }
    width = extent.Width();
    return std::fabs(extent.Middle() - bar.Middle()) <= slack + 0.1f * bar.Width();
}

// A word off the bar's span on a side word's baseline, within about a blank of the span's
// ends: the side is a piece of a longer line (a line of text, or a table's row).
bool HasNeighbour(const Side& side, const BarLook& look) {
    const Span& bar = look.span;
    for (const CTextWord* other : look.near) {
        if (Overlaps(*other, bar)) continue;
        for (const CTextWord* word : side.words) {
            const float size = SizeOf(*word);
            if (std::fabs(other->baseline - word->baseline) > 0.25f * size) continue;
            const float gap =
                other->x >= bar.right ? other->x - bar.right : bar.left - (other->x + other->w);
            if (gap < 0.6f * size) return true;
        }
    }
    return false;
}

float LargestSize(const Side& side) {
    float most = 0;
    for (const CTextWord* word : side.words) most = std::max(most, SizeOf(*word));
    return most;
}

// Numerator and denominator are set in one size (their scripts smaller): a heading over a
// rule and the paragraph under it are not.
bool OneSize(const Side& above, const Side& below) {
    const float a = LargestSize(above), b = LargestSize(below);
    return std::max(a, b) <= 1.3f * std::min(a, b);
}

// Sorts the words over the span into the sides; false when the bar runs through a word.
bool TakeSides(const BarLook& look, Side& above, Side& below) {
    for (const CTextWord* word : look.near) {
        if (!Overlaps(*word, look.span)) continue;
        const float offset = (word->baseline - look.middle) / SizeOf(*word);
        if (offset >= -kAboveFarthest && offset <= -kAboveNearest) {
            above.Add(*word, -offset);
        } else if (offset >= kBelowNearest && offset <= kBelowFarthest) {
            below.Add(*word, offset);
        } else if (offset > -kAboveNearest && offset < kBelowNearest) {
            return false;
        }
    }
    return true;
}

}  // namespace

WordsByBaseline::WordsByBaseline(const CTextPage& page) {
    for (const CTextBase* item : page.items) Add(item);
    std::sort(words_.begin(), words_.end(),
              [](const CTextWord* a, const CTextWord* b) { return a->baseline < b->baseline; });
}

void WordsByBaseline::Add(const CTextBase* item) {
    if (const CTextWord* word = AsWord(item)) {
        if (std::isfinite(word->baseline) && SizeOf(*word) > 0 && std::isfinite(word->x) &&
            std::isfinite(word->w)) {
            words_.push_back(word);
            largest_ = std::min(kLargestLookupSize, std::max(largest_, SizeOf(*word)));
        }
        return;
    }
    const CTextLine* line = AsLine(item);
    if (!line) return;
    for (const CTextBase* member : line->members) Add(member);
    for (const CTextBase* child : line->children) Add(child);
}

std::vector<const CTextWord*> WordsByBaseline::Between(float top, float bottom) const {
    auto first = std::lower_bound(words_.begin(), words_.end(), top,
                                  [](const CTextWord* w, float v) { return w->baseline < v; });
    std::vector<const CTextWord*> found;
    for (auto it = first; it != words_.end() && (*it)->baseline <= bottom; ++it)
        found.push_back(*it);
    return found;
}

bool IsFractionBar(const PageGraphic& bar, const WordsByBaseline& words) {
    if (!(bar.w > 0) || !(bar.w >= bar.h) || !std::isfinite(bar.x + bar.y + bar.w + bar.h))
        return false;
    BarLook look{{bar.x, bar.x + bar.w}, bar.y + bar.h / 2, {}};
    const float reach = kBelowFarthest * words.LargestSize();
    look.near = words.Between(look.middle - reach, look.middle + reach);
    Side above, below;
    if (!TakeSides(look, above, below) || above.words.empty() || below.words.empty()) return false;
    if (below.nearest > kMostBelowToAbove * above.nearest || !OneSize(above, below)) return false;
    float aboveWidth = 0, belowWidth = 0;
    if (!SitsOnBar(above, true, look, aboveWidth) || !SitsOnBar(below, false, look, belowWidth))
        return false;
    // The bar is as wide as its wider side: a rule over a table's row reaches past its text.
    const float slack = EndSlack(*above.words.front()) + EndSlack(*below.words.front());
    if (std::max(aboveWidth, belowWidth) < look.span.Width() - slack) return false;
    return !HasNeighbour(above, look) && !HasNeighbour(below, look);
}

}  // namespace nsPDFData
