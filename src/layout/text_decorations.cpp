#include "layout/text_decorations.h"

#include <algorithm>
#include <cmath>

#include "layout/fraction_bars.h"
#include "layout/page_tree.h"
#include "layout/rect_ops.h"

namespace nsPDFData {

namespace {

// Angle of a piece's diagonal against the horizontal, in degrees, in single precision.
float PieceAngle(const PageGraphic& q) {
    const float pi = 3.14159265359f;
    // A zero width is a vertical piece: the ratio would be infinite and its arctangent 90 degrees.
    const float radians = q.w == 0 ? pi / 2 : std::atan(q.h / q.w);
    return radians * 180.0f / pi;
}

bool IsVerticalRule(const PageGraphicGroup& group) {
    if (group.filled || group.pieces.size() != 1) return false;
    const PageGraphic& q = *group.pieces.front();
    if (q.curve || !q.stroked || !(q.lineValue > 0) || !(q.h > 3) || !(q.w < q.h)) return false;
    const float angle = PieceAngle(q);
    return angle > 80 && angle < 100;
}

// Calls visit(word) for every word the nested walk reaches for a candidate; the tests of each
// level say whether to skip an item (next) or to end that level's loop (stop).
template <typename Tests, typename Visit>
void WalkWords(CTextPage& page, const Tests& tests, const Visit& visit) {
    for (CTextBase* item : page.items) {
        CTextLine* block = AsLine(item);
        if (!block) continue;
        const int blockTest = tests.block(*block);
        if (blockTest > 0) continue;
        if (blockTest < 0) break;
        for (CTextBase* member : block->members) {
            CTextLine* para = AsLine(member);
            if (!para) continue;
            const int paraTest = tests.para(*para);
            if (paraTest > 0) continue;
            if (paraTest < 0) break;
            for (CTextBase* lineItem : para->members) {
                CTextLine* line = AsLine(lineItem);
                if (!line) continue;
                const int lineTest = tests.line(*line);
                if (lineTest > 0) continue;
                if (lineTest < 0) break;
                for (CTextBase* child : line->children) {
                    CTextWord* word = AsWord(child);
                    if (!word) continue;
                    const int wordTest = tests.word(*word);
                    if (wordTest > 0) continue;
                    if (wordTest < 0) break;
                    visit(*word);
                }
            }
        }
    }
}

// Height over the baseline, in the word's size, from which a line strikes none of its letters.
constexpr float kLetterTopsOverBaseline = 0.6f;

constexpr int kVisit = 0;
constexpr int kNext = 1;
constexpr int kStop = -1;

struct LineTests {
    const PageGraphic& p;
    int block(const CTextLine& b) const {
        if (p.y > b.y + b.h + 2) return kNext;
        if (p.y < b.y) return kStop;
        return kVisit;
    }
    int para(const CTextLine& q) const {
        if (p.x > q.x + q.w) return kNext;
        if (p.x + p.w < q.x) return kStop;
        return kVisit;
    }
    int line(const CTextLine& l) const {
        if (p.y > l.y + l.h + 2) return kNext;
        if (p.y < l.y) return kStop;
        if (p.y < l.y + 0.2 * l.h) return kNext;
        if (p.x + 3 < l.x) return kNext;
        if (p.x + p.w - 6 > l.x + l.w) return kNext;
        return kVisit;
    }
    int word(const CTextWord& w) const {
        if (p.x > w.x + w.w) return kNext;
        if (p.x + p.w < w.x) return kStop;
        return kVisit;
    }
};

struct BoxTests {
    const PageGraphicGroup& g;
    int block(const CTextLine& b) const {
        if (g.y > b.y + 0.5 * b.h) return kNext;
        if (g.y + g.h < b.y) return kStop;
        return kVisit;
    }
    int para(const CTextLine& q) const {
        if (g.x > q.x + q.w) return kNext;
        if (g.x + g.w < q.x) return kStop;
        return kVisit;
    }
    int line(const CTextLine& l) const {
        if (g.y > l.y + 0.5 * l.h) return kNext;
        if (g.y + g.h < l.y) return kStop;
        if (RectIntersection(RectOf(g), RectOf(l)).h < 0.7 * std::max(g.h, l.h)) return kNext;
        if (g.x + 3 < l.x) return kNext;
        if (g.x + g.w - 6 > l.x + l.w) return kNext;
        return kVisit;
    }
    int word(const CTextWord& w) const {
        if (g.x > w.x + w.w) return kNext;
        if (g.x + g.w < w.x) return kStop;
        return kVisit;
    }
};

// Whether piece p runs at or above the tops of the word's letters (a root's bar over its
// radicand): a strike-through crosses the letters' body, 0.2-0.4 of the size over the
// baseline, while digits and capitals reach about 0.65 of it. Only a word with a known
// baseline and a size that agrees with its box is judged.
bool OverLetterTops(const CTextWord& word, const PageGraphic& p) {
    const float size = word.font.size;
    if (!std::isfinite(word.baseline) || !(size > 0)) return false;
    if (!(word.h > 0.6f * size && word.h < 2.5f * size)) return false;
    return p.y + p.h / 2 <= word.baseline - kLetterTopsOverBaseline * size;
}

// Strike-through or underline of one word by piece p; true when the word was decorated.
bool DecorateWord(CTextWord& word, const PageGraphic& p) {
    if (!(word.y < p.y)) return false;
    if (OverLetterTops(word, p)) return false;
    if (!(RectIntersection(RectOf(p), RectOf(word)).w > 0.6 * word.w)) return false;
    FontAttr& font = word.font;
    const float strikeLimit = word.y + 0.6f * word.h;
    if (strikeLimit > p.y) {
        if (!font.strike) {
            font.strike = true;
            font.strikeKind = 1;
        } else {
            font.strikeKind = 2;
        }
        return true;
    }
    if (!(p.y < word.y + word.h + 2)) return false;
    if (!font.underline) {
        font.underline = true;
        font.underlineKind = p.dashStyle != kDashSolid ? 3 : 1;
    } else {
        font.underlineKind = 2;
    }
    font.decorationRed = p.red;
    font.decorationGreen = p.green;
    font.decorationBlue = p.blue;
    font.decorationValue = p.lineValue;
    return true;
}

bool HighlightWord(CTextWord& word, const PageGraphicGroup& g) {
    if (!(RectIntersection(RectOf(g), RectOf(word)).w > 0.8 * word.w)) return false;
    if (!(g.red < 240 || g.green < 240 || g.blue < 240)) return false;
    if (!(word.h > 0.8 * g.h)) return false;
    word.highlighted = true;
    word.highlightRed = g.red;
    word.highlightGreen = g.green;
    word.highlightBlue = g.blue;
    word.highlightValue = g.lineValue;
    return true;
}

}  // namespace

bool TouchesVerticalRule(const std::vector<PageGraphicGroup*>& pageGroups, const PageGraphic& p) {
    for (const PageGraphicGroup* group : pageGroups) {
        if (!group || !IsVerticalRule(*group)) continue;
        const PageGraphic& q = *group->pieces.front();
        if (!(p.y > q.y - 3 && p.y < q.y + q.h + 3)) continue;
        if (std::fabs(p.x - q.x) < 3 || std::fabs(p.x + p.w - q.x) < 3) return true;
    }
    return false;
}

bool IsFrameRectangle(const PageGraphicGroup& g) {
    if (g.pieces.size() != 4 && g.pieces.size() != 5) return false;
    if (g.w < 6 && g.h < 6) return false;
    for (size_t k = 0; k < 4; ++k) {
        if (g.pieces[k]->curve) return false;
    }
    const PageGraphic& p0 = *g.pieces[0];
    const PageGraphic& p1 = *g.pieces[1];
    const PageGraphic& p2 = *g.pieces[2];
    const PageGraphic& p3 = *g.pieces[3];
    if (p0.h < p0.w) {
        return std::fabs(p0.w - p2.w) <= 3 && std::fabs(p1.h - p3.h) <= 3 && p0.h <= 3 &&
               p2.h <= 3 && p1.w <= 3 && p3.w <= 3 && std::fabs(std::fabs(p0.y - p2.y) - p1.h) <= 3;
    }
    return std::fabs(p0.h - p2.h) <= 3 && std::fabs(p1.w - p3.w) <= 3 && p0.w <= 3 && p2.w <= 3 &&
           p1.h <= 3 && p3.h <= 3 && std::fabs(std::fabs(p0.x - p2.x) - p1.w) <= 3;
}

namespace {

// The page's vertical rules by their left edge, so that a line looks only at the rules near its
// ends: a page of many pieces costs no more per piece than a page of few.
class VerticalRules {
public:
    explicit VerticalRules(const std::vector<PageGraphicGroup*>& groups) {
        for (const PageGraphicGroup* group : groups)
            // A rule at no finite place touches nothing (and could not be sorted).
            if (group && IsVerticalRule(*group) && std::isfinite(group->pieces.front()->x))
                rules_.push_back(group->pieces.front());
        std::sort(rules_.begin(), rules_.end(),
                  [](const PageGraphic* a, const PageGraphic* b) { return a->x < b->x; });
    }

    // TouchesVerticalRule over the page's groups.
    bool Touch(const PageGraphic& p) const { return Near(p, p.x) || Near(p, p.x + p.w); }

private:
    // The test of TouchesVerticalRule for the rules whose edge is within a point more than its
    // reach of `x`.
    bool Near(const PageGraphic& p, float x) const {
        auto it = std::lower_bound(rules_.begin(), rules_.end(), x - 4,
                                   [](const PageGraphic* q, float v) { return q->x < v; });
        for (; it != rules_.end() && (*it)->x <= x + 4; ++it) {
            const PageGraphic& q = **it;
            if (!(p.y > q.y - 3 && p.y < q.y + q.h + 3)) continue;
            if (std::fabs(p.x - q.x) < 3 || std::fabs(p.x + p.w - q.x) < 3) return true;
        }
        return false;
    }

    std::vector<const PageGraphic*> rules_;
};

}  // namespace

void CollectLineCandidates(CTextPage& page, GroupList& lineCandidates, GroupList& boxCandidates,
                           bool skipBoxes) {
    const VerticalRules rules(page.graphics);
    for (PageGraphicGroup* group : page.graphics) {
        if (!group) continue;
        if (group->pieces.size() == 1) {
            const PageGraphic& p = *group->pieces.front();
            if (!p.curve && p.stroked && p.lineValue != 0 && p.w >= 3 && !rules.Touch(p)) {
                lineCandidates.push_back(group);
            }
            continue;
        }
        if (skipBoxes) continue;
        if (group->filled && group->lineValue != 0 && !group->clipped && IsFrameRectangle(*group)) {
            boxCandidates.push_back(group);
        }
    }
}

void ApplyLineDecorations(const GroupList& lineCandidates, CTextPage& page) {
    if (lineCandidates.empty()) return;
    const WordsByBaseline words(page);
    for (PageGraphicGroup* group : lineCandidates) {
        if (!group || group->pieces.size() != 1) continue;
        if (group->h > 5) continue;
        const PageGraphic& p = *group->pieces.front();
        // A fraction's bar stays drawn between its numerator and denominator.
        if (IsFractionBar(p, words)) continue;
        bool decorated = false;
        WalkWords(page, LineTests{p}, [&](CTextWord& word) {
            if (DecorateWord(word, p)) decorated = true;
        });
        if (decorated) group->decoration = true;
    }
}

void ApplyBoxHighlights(const GroupList& boxCandidates, CTextPage& page) {
    for (PageGraphicGroup* group : boxCandidates) {
        if (!group || group->clipped) continue;
        bool highlighted = false;
        WalkWords(page, BoxTests{*group}, [&](CTextWord& word) {
            if (HighlightWord(word, *group)) highlighted = true;
        });
        if (highlighted) group->decoration = true;
    }
}

void ApplyTextDecorations(CTextPage& page, const GroupList& lineCandidates,
                          GroupList& boxCandidates, bool skipBoxes) {
    page.items.sort(LessByTop);
    if (!skipBoxes && !boxCandidates.empty()) {
        std::stable_sort(
            boxCandidates.begin(), boxCandidates.end(),
            [](const PageGraphicGroup* a, const PageGraphicGroup* b) { return a->y < b->y; });
    }
    ApplyLineDecorations(lineCandidates, page);
    if (!skipBoxes) ApplyBoxHighlights(boxCandidates, page);
}

}  // namespace nsPDFData
