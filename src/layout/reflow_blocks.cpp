#include "layout/reflow_blocks.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <vector>

#include "layout/entry_numbers.h"
#include "layout/flow_grouping.h"
#include "layout/page_tree.h"
#include "layout/rect_ops.h"
#include "layout/text_units.h"
#include "model/line_words.h"
#include "model/script_raise.h"
#include "util/safe_numbers.h"

namespace nsPDFData {

namespace {

constexpr wchar_t kMiddleDot = 0x00B7;

bool HasWords(const CTextLine* line) {
    return line && !IsTable(line) && !LineWords(*line).empty();
}

// A line of at most one word of at most three characters: a number, a label, a bullet.
bool IsShortLabel(const CTextLine& line) {
    const std::vector<const CTextWord*> words = LineWords(line);
    return words.size() < 2 && (words.empty() || Utf16Length(words.front()->text) < 4);
}

float RightEdge(const CTextLine& line) {
    return line.x + line.w;
}

float GapBeforeLastWord(const std::vector<const CTextWord*>& words) {
    if (words.size() < 2) return 0;
    const CTextWord& before = *words[words.size() - 2];
    return words.back()->x - (before.x + before.w);
}

bool SameLink(const CTextWord& a, const CTextWord& b) {
    if (a.linkKind == kLinkPage) return a.linkAnchor == b.linkAnchor;
    return a.linkTarget == b.linkTarget;
}

// `next` follows `cur` as running text: its first word would not have fitted at the end of cur
// (whose right edge M is the widest of the lines compared), in the same size and link.
bool RunsOn(const CTextLine& cur, const CTextLine& next, float widest) {
    const std::vector<const CTextWord*> a = LineWords(cur);
    const std::vector<const CTextWord*> b = LineWords(next);
    if (a.empty() || b.empty()) return false;
    if (RightEdge(cur) + GapBeforeLastWord(a) + b.front()->w < widest) return false;
    if (std::fabs(a.back()->font.size - b.front()->font.size) > 0.6f) return false;
    return SameLink(*a.back(), *b.front());
}

// The second word of `next` does not start left of cur's left edge.
bool SecondWordAligned(const CTextLine& cur, const CTextLine& next) {
    const std::vector<const CTextWord*> b = LineWords(next);
    return b.size() < 2 || !(b[1]->x < cur.x);
}

float Widest(const CTextLine& a, const CTextLine& b, const CTextLine& c) {
    return std::max({RightEdge(a), RightEdge(b), RightEdge(c)});
}

// The two gaps are too unlike for one paragraph.
bool GapsDiffer(float g1, float g2) {
    const float small = std::min(g1, g2);
    const float large = std::max(g1, g2);
    return (small < 0.6f * large && small > 6) || RatioAbove(large, small, 4);
}

// Three lines of one text size whose baselines keep one pitch: the box gaps between them differ
// only by what their fonts and scripts reach (a fraction's halves stacked over and under its line,
// a logo's raised letter). A twentieth of the text size: rounding, far under a paragraph's space.
constexpr float kPitchTolerance = 0.05f;

bool KeepOnePitch(const CTextLine& l0, const CTextLine& l1, const CTextLine& l2) {
    const LineBaseline a = TextBaselineOf(l0);
    const LineBaseline b = TextBaselineOf(l1);
    const LineBaseline c = TextBaselineOf(l2);
    if (!(a.size > 0) || !(b.size > 0) || !(c.size > 0)) return false;
    if (std::fabs(a.size - b.size) > 0.6f || std::fabs(b.size - c.size) > 0.6f) return false;
    const float p1 = b.baseline - a.baseline;
    const float p2 = c.baseline - b.baseline;
    return p1 > 0 && p2 > 0 && std::fabs(p1 - p2) <= kPitchTolerance * b.size;
}

bool EndsSentence(const CTextLine& line) {
    const std::vector<const CTextWord*> words = LineWords(line);
    if (words.empty() || words.back()->text.empty()) return false;
    const wchar_t last = words.back()->text.back();
    return last == L'.' || last == L'!' || last == L'?' || last == L':';
}

bool OpensUpper(const CTextLine& line) {
    const std::vector<const CTextWord*> words = LineWords(line);
    if (words.empty() || words.front()->text.empty()) return false;
    const wchar_t first = words.front()->text.front();
    return std::iswupper(static_cast<wint_t>(first)) != 0;
}

// Where one pitch hides no added space, a paragraph's end still shows: `cur` closes a sentence
// more than an em short of the widest line and `next` opens a new one...
bool ClosesParagraph(const CTextLine& cur, const CTextLine& next, float widest) {
    const float em = TextBaselineOf(cur).size;
    return EndsSentence(cur) && widest - RightEdge(cur) > em && OpensUpper(next);
}

// ...or `next` steps in from the left edge `prev` and `cur` share: a first line's indent.
bool StepsIn(const CTextLine& prev, const CTextLine& cur, const CTextLine& next) {
    return std::fabs(cur.x - prev.x) <= 1 && next.x - cur.x > 0.5f * TextBaselineOf(cur).size;
}

// The box gaps differ, yet the lines run on at one pitch with no paragraph end between.
bool KeptDespiteGaps(const CTextLine& prev, const CTextLine& cur, const CTextLine& next,
                     float widest) {
    return KeepOnePitch(prev, cur, next) && !ClosesParagraph(cur, next, widest) &&
           !StepsIn(prev, cur, next);
}

// One word on L2 far from L1's left edge: only a CJK character indented by at most two and a half
// of its own widths. Without character boxes there is nothing to measure it by.
bool SingleWordAligned(const CTextLine& l1, const CTextLine& l2) {
    const std::vector<const CTextWord*> words = LineWords(l2);
    if (words.size() != 1 || std::fabs(l2.x - l1.x) <= 4) return true;
    const CTextWord& word = *words.front();
    if (word.text.empty() || word.charBoxes.empty()) return false;
    if (static_cast<unsigned long>(word.text.front()) < 0x3001) return false;
    return l2.x - l1.x <= 2.5f * word.charBoxes.front().w;
}

CTextLine* TextLineAt(const std::vector<CTextBase*>& lines, size_t k) {
    if (k >= lines.size()) return nullptr;
    CTextLine* line = AsLine(lines[k]);
    return line && !IsTable(line) ? line : nullptr;
}

void RegroupParagraph(CTextLine& para) {
    const std::vector<CTextBase*> lines(para.members.begin(), para.members.end());
    para.members.clear();
    const float right = para.x + para.w;
    bool pairFlag = true;
    size_t e = 0;
    while (e < lines.size()) {
        CTextLine* l0 = TextLineAt(lines, e);
        CTextLine* l1 = TextLineAt(lines, e + 1);
        CTextLine* l2 = TextLineAt(lines, e + 2);
        size_t end = e + 1;
        if (l0 && JoinsThreeLines(l1, *l0, l2, pairFlag)) {
            end = e + 3;
            while (end < lines.size()) {
                CTextLine* next = TextLineAt(lines, end);
                if (!next || !ContinuesReflowParagraph(*TextLineAt(lines, end - 1),
                                                       *TextLineAt(lines, end - 2), *next))
                    break;
                ++end;
            }
        } else if (l0 && l1 && pairFlag && JoinsTwoLines(*l0, *l1, right)) {
            end = e + 2;
        }
        CTextLine* group = NewLayoutGroup(para);
        for (size_t k = e; k < end; ++k) group->members.push_back(lines[k]);
        RecomputeBox(*group);
        para.members.push_back(group);
        e = end;
    }
}

}  // namespace

bool HasLeaderRun(const CTextLine& line) {
    wchar_t leader = L'.';
    int count = 0;
    for (const CTextWord* word : LineWords(line)) {
        for (wchar_t ch : word->text) {
            if (ch != L'.' && ch != L'-' && ch != L'_' && ch != kMiddleDot) {
                count = 0;
            } else if (ch == leader) {
                if (++count > 6) return true;
            } else {
                leader = ch;
                count = 0;
            }
        }
    }
    return false;
}

bool JoinsThreeLines(const CTextLine* l1, const CTextLine& l0, const CTextLine* l2,
                     bool& pairFlag) {
    pairFlag = true;
    if (!HasWords(l1) || !HasWords(l2) || !HasWords(&l0)) return false;
    if (IsShortLabel(l0) || IsShortLabel(*l1)) return false;
    const float widest = Widest(l0, *l1, *l2);
    if (!RunsOn(l0, *l1, widest) || !RunsOn(*l1, *l2, widest)) return false;
    if (!SecondWordAligned(*l1, *l2) || !SingleWordAligned(*l1, *l2)) return false;
    const float g1 = std::fabs(l1->y - (l0.y + l0.h));
    const float g2 = std::fabs(l2->y - (l1->y + l1->h));
    if (GapsDiffer(g1, g2) &&
        (!KeptDespiteGaps(l0, *l1, *l2, widest) || ClosesParagraph(l0, *l1, widest))) {
        if (g2 < g1) pairFlag = false;
        return false;
    }
    return !HasLeaderRun(l0) && !HasLeaderRun(*l1) && !HasLeaderRun(*l2) &&
           !EndsInEntryNumber(l0) && !EndsInEntryNumber(*l1);
}

bool ContinuesReflowParagraph(const CTextLine& cur, const CTextLine& prev, const CTextLine& next) {
    if (!HasWords(&cur) || !HasWords(&prev) || !HasWords(&next)) return false;
    if (IsShortLabel(prev)) return false;
    const float widest = Widest(prev, cur, next);
    if (!RunsOn(cur, next, widest)) return false;
    if (!SecondWordAligned(cur, next)) return false;
    const float g1 = std::fabs(cur.y - (prev.y + prev.h));
    const float g2 = std::fabs(next.y - (cur.y + cur.h));
    if (GapsDiffer(g1, g2) && !KeptDespiteGaps(prev, cur, next, widest)) return false;
    return !HasLeaderRun(cur) && !EndsInEntryNumber(cur);
}

bool JoinsTwoLines(const CTextLine& l0, const CTextLine& l1, float rightBoundary) {
    if (!HasWords(&l0) || !HasWords(&l1) || IsShortLabel(l0)) return false;
    const std::vector<const CTextWord*> a = LineWords(l0);
    const std::vector<const CTextWord*> b = LineWords(l1);
    if (RightEdge(l1) > RightEdge(l0) + GapBeforeLastWord(a) + b.front()->w) return false;
    if (std::fabs(a.back()->font.size - b.front()->font.size) > 0.6f) return false;
    if (!SameLink(*a.back(), *b.front())) return false;
    return RightEdge(l0) + 60 >= rightBoundary && !HasLeaderRun(l0) && !HasLeaderRun(l1) &&
           !EndsInEntryNumber(l0);
}

void BuildReflowBlocks(CTextPage& page) {
    for (CTextBase* item : page.items) {
        CTextLine* block = AsLine(item);
        if (!block || IsTable(block)) continue;
        for (CTextBase* member : block->members) {
            CTextLine* para = AsLine(member);
            if (para && !IsTable(para)) RegroupParagraph(*para);
        }
    }
}

}  // namespace nsPDFData
