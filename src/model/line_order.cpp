#include "model/line_order.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace nsPDFData {

namespace {

// The next word of a script goes on it where it starts no further than this part of its size
// after the word before it (and not back before that word's start).
constexpr float kScriptPieceGap = 0.5f;
// Two pieces stack where they share at least this part of the narrower one's width.
constexpr float kStackedShare = 0.3f;
// Two words of the line's text stack (a built-up fraction's numerator over its denominator)
// where their baselines stand this many sizes apart: less is one baseline, more another line.
constexpr float kLeastStackStep = 0.3f;
constexpr float kMostStackStep = 1.5f;
// Two words of the line's size stack only where the narrower stands at least half within the
// wider, as a built-up fraction's parts do even set off the middle: labels set a stair apart
// along a slanted axis share a third of their widths and read left to right.
constexpr float kCentredShare = 0.5f;
// A piece is looked for stacks among this many pieces that start before it.
constexpr size_t kStackReach = 8;

// Words read together: one word, a script of one or more pieces, or a stack of them.
struct Unit {
    float left = 0;
    float right = 0;
    int sign = 0;  // of a script's raise; 0 for a word on its line
    int32_t firstKey = 0;
    float baseline = std::numeric_limits<float>::quiet_NaN();
    float size = 0;
    std::vector<CTextBase*> items;
};

int SignOf(const CTextBase* item) {
    const CTextWord* word = AsWord(item);
    if (!word || word->raise == 0 || !std::isfinite(word->raise)) return 0;
    return word->raise > 0 ? 1 : -1;
}

int32_t KeyOf(const CTextBase* item) {
    const CTextWord* word = AsWord(item);
    return word ? word->orderKey : 0;
}

bool LeftEdgesAscend(const std::list<CTextBase*>& items) {
    const CTextBase* previous = nullptr;
    for (const CTextBase* item : items) {
        if (std::isnan(item->x) || (previous && item->x < previous->x)) return false;
        previous = item;
    }
    return true;
}

bool StartsLeftOf(const CTextBase* a, const CTextBase* b) {
    return a->x < b->x;
}

bool HoldsScript(const std::list<CTextBase*>& items) {
    return std::any_of(items.begin(), items.end(),
                       [](const CTextBase* item) { return SignOf(item) != 0; });
}

// Two neighbours of a list read left to right overlap on baselines a stack's step apart.
bool HoldsStack(const std::list<CTextBase*>& items) {
    const CTextWord* previous = nullptr;
    for (const CTextBase* item : items) {
        const CTextWord* word = AsWord(item);
        if (word && previous && word->x < previous->x + previous->w) {
            const float size = std::max(word->font.size, previous->font.size);
            const float step = std::fabs(word->baseline - previous->baseline);
            if (step >= kLeastStackStep * size && step <= kMostStackStep * size) return true;
        }
        previous = word;
    }
    return false;
}

Unit UnitOf(CTextBase* item) {
    Unit unit{item->x, item->x + item->w, SignOf(item), KeyOf(item)};
    if (const CTextWord* word = AsWord(item)) {
        unit.baseline = word->baseline;
        unit.size = word->font.size;
    }
    unit.items.push_back(item);
    return unit;
}

// `item` goes on the script `unit` ends with: raised the same way, drawn after it, beside it.
bool ContinuesScript(const Unit& unit, const CTextBase* item) {
    const CTextWord* last = AsWord(unit.items.back());
    const CTextWord* word = AsWord(item);
    if (!last || !word || unit.sign == 0 || SignOf(item) != unit.sign) return false;
    const float size = std::max(last->font.size, word->font.size);
    return word->x >= last->x && word->x - (last->x + last->w) <= kScriptPieceGap * size;
}

// The two pieces stand one over the other: scripts raised and lowered at one place, or two
// words of the line's size a fraction's step apart, the narrower centred over the wider
// (labels stepping along a slanted axis share a part of their widths only).
bool Stacked(const Unit& a, const Unit& b) {
    const float shared = std::min(a.right, b.right) - std::max(a.left, b.left);
    const float narrower = std::min(a.right - a.left, b.right - b.left);
    if (!(shared > 0) || shared < kStackedShare * narrower) return false;
    if (a.sign != 0 || b.sign != 0) return a.sign != b.sign && a.sign != 0 && b.sign != 0;
    if (shared < kCentredShare * narrower) return false;
    const float size = std::max(a.size, b.size);
    const float step = std::fabs(a.baseline - b.baseline);
    return size > 0 && step >= kLeastStackStep * size && step <= kMostStackStep * size;
}

// `a` stands over `b` in a stack (page y grows downwards); pieces of one baseline, or of none
// known, in drawing order.
bool Higher(const Unit& a, const Unit& b) {
    if (std::isfinite(a.baseline) && std::isfinite(b.baseline) && a.baseline != b.baseline)
        return a.baseline < b.baseline;
    return a.firstKey < b.firstKey;
}

// The pieces in order of their left edges, those that share their place joined into stacks:
// a stack reads its pieces from the top down (an exponent before its index, a numerator
// before its denominator) and starts where its leftmost one does.
std::vector<Unit> JoinStacks(std::vector<Unit> pieces) {
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Unit& a, const Unit& b) { return a.left < b.left; });
    std::vector<size_t> stackOf(pieces.size());
    for (size_t k = 0; k < pieces.size(); ++k) {
        stackOf[k] = k;
        for (size_t j = k > kStackReach ? k - kStackReach : 0; j < k; ++j) {
            if (stackOf[j] == stackOf[k] || !Stacked(pieces[j], pieces[k])) continue;
            const size_t from = stackOf[k];
            for (size_t& s : stackOf) s = s == from ? stackOf[j] : s;
        }
    }
    std::vector<Unit> stacks;
    for (size_t k = 0; k < pieces.size(); ++k) {
        if (stackOf[k] != k) continue;
        std::vector<size_t> members;
        for (size_t j = 0; j < pieces.size(); ++j)
            if (stackOf[j] == k) members.push_back(j);
        std::stable_sort(members.begin(), members.end(),
                         [&](size_t a, size_t b) { return Higher(pieces[a], pieces[b]); });
        Unit stack = pieces[members.front()];
        for (size_t m = 1; m < members.size(); ++m) {
            const Unit& piece = pieces[members[m]];
            stack.left = std::min(stack.left, piece.left);
            stack.right = std::max(stack.right, piece.right);
            stack.items.insert(stack.items.end(), piece.items.begin(), piece.items.end());
        }
        stacks.push_back(std::move(stack));
    }
    return stacks;
}

// The words as pieces: each script's words drawn one after the other, every other word alone.
// A word drawn between two scripts (a bracket between an index and the next) parts them.
std::vector<Unit> PiecesOf(const std::list<CTextBase*>& children) {
    std::vector<CTextBase*> drawn(children.begin(), children.end());
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const CTextBase* a, const CTextBase* b) { return KeyOf(a) < KeyOf(b); });
    std::vector<Unit> pieces;
    bool scriptOpen = false;  // the last piece is a script the next word may go on
    for (CTextBase* item : drawn) {
        if (scriptOpen && ContinuesScript(pieces.back(), item)) {
            pieces.back().items.push_back(item);
            pieces.back().right = std::max(pieces.back().right, item->x + item->w);
            continue;
        }
        pieces.push_back(UnitOf(item));
        scriptOpen = SignOf(item) != 0;
    }
    // A place the page left unknown reads first, as it compares below every other.
    for (Unit& piece : pieces) {
        if (std::isnan(piece.left)) piece.left = -std::numeric_limits<float>::infinity();
    }
    return pieces;
}

}  // namespace

void OrderLineWords(std::list<CTextBase*>& children) {
    if (!HoldsScript(children)) {
        if (!LeftEdgesAscend(children)) children.sort(StartsLeftOf);
        if (!HoldsStack(children)) return;
    }
    std::vector<Unit> units = JoinStacks(PiecesOf(children));
    std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) {
        if (a.left != b.left) return a.left < b.left;
        return a.firstKey < b.firstKey;
    });
    children.clear();
    for (const Unit& unit : units)
        children.insert(children.end(), unit.items.begin(), unit.items.end());
}

}  // namespace nsPDFData
