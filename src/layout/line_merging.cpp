#include "layout/line_merging.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "layout/page_tree.h"
#include "layout/rect_ops.h"
#include "model/line_order.h"

namespace nsPDFData {

namespace {

// What the de-duplication walk intends to do to one word; applied only once the whole walk has
// succeeded.
struct WordPlan {
    CTextWord* word = nullptr;
    std::wstring text;
    float width = 0;
    bool dropped = false;
};

bool Contains(const std::wstring& text, const std::wstring& part) {
    return text.find(part) != std::wstring::npos;
}

// Keeps the first length - 2 characters; a one-character text stays whole.
std::wstring CutLastTwo(const std::wstring& text) {
    if (text.size() < 2) return text;
    return text.substr(0, text.size() - 2);
}

RectF PlannedBox(const WordPlan& plan) {
    return RectF{plan.word->x, plan.word->y, plan.width, plan.word->h};
}

// A script and a word of its size whose baselines stand between these parts of that size
// apart stand one over the other: a copy drawn again to fake bold or as a shadow stands a
// point or so off its original, the next line of text further than a stack's step.
constexpr float kLeastStackStep = 0.3f;
constexpr float kMostStackStep = 1.5f;
constexpr float kSameSize = 1.1f;

// The two words are the halves of a stack of scripts, one raised, one lowered, at one place
// (an index over another, "1l" over "1l"), or a script over an index that opened a line of its
// own, where it stood flat: neither is a copy of the other.
bool StackedScripts(const CTextWord& a, const CTextWord& b) {
    if (a.raise != 0 && b.raise != 0) return (a.raise > 0) != (b.raise > 0);
    if (a.raise == 0 && b.raise == 0) return false;
    const float size = std::max(a.font.size, b.font.size);
    if (!(size > 0) || size > kSameSize * std::min(a.font.size, b.font.size)) return false;
    const float step = std::fabs(a.baseline - b.baseline);
    return step >= kLeastStackStep * size && step <= kMostStackStep * size;
}

// Walks the overlapping words left to right; false when two of them overlap with unrelated
// texts.
bool PlanDeduplication(std::vector<WordPlan>& plans) {
    size_t cur = 0;
    for (size_t next = 1; next < plans.size(); ++next) {
        WordPlan& x = plans[cur];
        WordPlan& y = plans[next];
        if (StackedScripts(*x.word, *y.word)) continue;
        const float overlap = RectIntersection(PlannedBox(y), PlannedBox(x)).w;
        if (overlap > 0.1 * std::min(x.width, y.width)) {
            if (x.text == y.text || Contains(x.text, y.text)) {
                y.dropped = true;  // x stays current
            } else if (Contains(y.text, x.text)) {
                x.dropped = true;
                cur = next;
            } else {
                return false;
            }
            continue;
        }
        if (overlap > 1 && !x.text.empty() && !y.text.empty()) {
            const float xx = x.word->x;
            const float yx = y.word->x;
            if (yx > xx && x.text.back() == y.text.front()) {
                x.text = CutLastTwo(x.text);
                x.width = yx - xx;
            } else if (yx <= xx && x.text.front() == y.text.back()) {
                y.text = CutLastTwo(y.text);
                y.width = xx - yx;
            }
        }
        cur = next;
    }
    return true;
}

void ApplyPlan(const WordPlan& plan, int32_t mark) {
    CTextWord& word = *plan.word;
    if (plan.text != word.text) {
        word.text = plan.text;
        if (word.charBoxes.size() > word.text.size()) word.charBoxes.resize(word.text.size());
    }
    word.w = plan.width;
    if (plan.dropped && mark < 0) word.orderKey = mark;
}

void FinishMerge(CTextLine& p, CTextLine& q, std::list<CTextBase*>&& words) {
    q.children.clear();
    p.children = std::move(words);
    OrderLineWords(p.children);
    RecomputeBox(p);
}

struct FirstLineOf {
    CTextLine* para = nullptr;
    CTextLine* line = nullptr;
};

bool FindFirstLine(CTextLine& block, FirstLineOf& out) {
    out.para = FirstMemberLine(&block);
    if (!out.para || out.para->members.empty()) return false;
    out.line = AsLine(out.para->members.front());
    return out.line != nullptr;
}

std::wstring LineText(const CTextLine& line) {
    std::wstring text;
    for (CTextBase* child : line.children) {
        if (const CTextWord* word = AsWord(child)) text += word->text;
    }
    return text;
}

}  // namespace

bool MergeLineWords(CTextLine& p, CTextLine& q, int32_t mark, std::vector<CTextWord*>* dropped) {
    if (IsTable(&p) || IsTable(&q)) return false;
    RectF region = RectIntersection(RectOf(q), RectOf(p));
    if (region.w <= 0) return false;

    std::vector<CTextWord*> overlapping;
    std::list<CTextBase*> rest;
    for (std::list<CTextBase*>* words : {&p.children, &q.children}) {
        for (CTextBase* child : *words) {
            CTextWord* word = AsWord(child);
            if (word && RectIntersection(RectOf(*word), region).w > 0) {
                overlapping.push_back(word);
                region = RectUnion(region, RectOf(*word));
            } else {
                rest.push_back(child);
            }
        }
    }
    if (overlapping.size() <= 1) {
        if (!overlapping.empty()) rest.push_back(overlapping.front());
        FinishMerge(p, q, std::move(rest));
        return true;
    }

    std::stable_sort(overlapping.begin(), overlapping.end(),
                     [](const CTextWord* a, const CTextWord* b) { return a->x < b->x; });
    std::vector<WordPlan> plans;
    plans.reserve(overlapping.size());
    for (CTextWord* word : overlapping) plans.push_back(WordPlan{word, word->text, word->w});
    if (!PlanDeduplication(plans)) return false;

    for (const WordPlan& plan : plans) {
        ApplyPlan(plan, mark);
        if (!plan.dropped) {
            rest.push_back(plan.word);
        } else if (dropped) {
            dropped->push_back(plan.word);
        }
    }
    FinishMerge(p, q, std::move(rest));
    return true;
}

bool MergeOwnedLineWords(CTextLine& p, CTextLine& q) {
    std::vector<CTextWord*> dropped;
    const bool merged = MergeLineWords(p, q, 0, &dropped);
    for (CTextWord* word : dropped) delete word;
    return merged;
}

bool FindContainedLine(int& which, CTextLine& blockB, CTextLine& blockA) {
    FirstLineOf a, b;
    if (!FindFirstLine(blockA, a) || !FindFirstLine(blockB, b)) return false;
    if (IsTable(a.line) || IsTable(b.line)) return false;
    const std::wstring textA = LineText(*a.line);
    const std::wstring textB = LineText(*b.line);
    if (Contains(textA, textB)) {
        which = 0;
        return true;
    }
    if (Contains(textB, textA)) {
        which = 1;
        return true;
    }
    return false;
}

bool MergeFirstLines(CTextLine& blockA, CTextLine& blockB, int32_t mark,
                     std::vector<CTextWord*>* dropped) {
    FirstLineOf a, b;
    if (!FindFirstLine(blockA, a) || !FindFirstLine(blockB, b)) return false;
    if (!MergeLineWords(*a.line, *b.line, mark, dropped)) return false;
    const RectF boxA = RectOf(*a.line);
    SetRect(*a.para, boxA);
    SetRect(blockA, boxA);
    const RectF boxB = RectOf(*b.line);
    SetRect(*b.para, boxB);
    SetRect(blockB, boxB);
    return true;
}

}  // namespace nsPDFData
