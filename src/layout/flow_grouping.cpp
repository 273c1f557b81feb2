#include "layout/flow_grouping.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "layout/break_chances.h"
#include "layout/entry_numbers.h"
#include "layout/page_tree.h"
#include "layout/paragraphs.h"
#include "layout/rect_ops.h"
#include "layout/reflow_blocks.h"
#include "layout/text_measure.h"
#include "model/script_raise.h"

namespace nsPDFData {

namespace {

constexpr wchar_t kBullet = 0x2022;
constexpr wchar_t kMiddleDot = 0x00B7;
constexpr wchar_t kEllipsis = 0x2026;
constexpr wchar_t kLeftDoubleQuote = 0x201C;

CTextWord* LastWord(CTextBase* item) {
    CTextLine* line = AsLine(item);
    if (!line || line->children.empty()) return nullptr;
    return AsWord(line->children.back());
}

wchar_t FirstChar(const CTextWord* word) {
    return word && !word->text.empty() ? word->text.front() : 0;
}
wchar_t LastChar(const CTextWord* word) {
    return word && !word->text.empty() ? word->text.back() : 0;
}

bool StartsList(const CTextWord* word) {
    const wchar_t ch = FirstChar(word);
    return ch == L'&' || ch == L'-' || ch == L'.' || ch == L'<' || ch == L'>' || ch == kBullet;
}

// Characters after which a line ends its paragraph, or before which the next one starts anew.
bool EndsLabel(const CTextWord* prevLast, const CTextWord* nextFirst) {
    const wchar_t last = LastChar(prevLast);
    if (last == kLeftDoubleQuote || last == L'$' || last == L'%' || last == L'&' ||
        last == kMiddleDot) {
        return true;
    }
    const wchar_t first = FirstChar(nextFirst);
    if (first == kEllipsis || first == kMiddleDot || first == L'$' || first == L'%') return true;
    return nextFirst && nextFirst->text.find(kBullet) != std::wstring::npos;
}

const std::wstring& FontName(const CTextWord* word) {
    static const std::wstring none;
    return word ? word->font.sourceName.str() : none;
}

// The text of one line stands in a script's size against the other's (a label set over an arrow
// under a line of the text's size): one line spacing for both would keep only one of their
// baselines where the page has it, a group each keeps both.
bool InOtherSizes(const CTextBase* a, const CTextBase* b) {
    constexpr float kScriptShare = 0.9f;
    const CTextLine* lineA = AsLine(a);
    const CTextLine* lineB = AsLine(b);
    if (!lineA || !lineB) return false;
    const float sizeA = TextBaselineOf(*lineA).size;
    const float sizeB = TextBaselineOf(*lineB).size;
    if (!(sizeA > 0) || !(sizeB > 0)) return false;
    return std::min(sizeA, sizeB) <= kScriptShare * std::max(sizeA, sizeB);
}

// LibreOffice never breaks a line between a blank and a word starting with one of these (it
// breaks further back): a line that ends before one keeps its end only as a paragraph's end.
bool GluedToTheBlank(const CTextWord* word) {
    static const std::wstring glued = L"\\/)]},.:;!?";
    const wchar_t first = FirstChar(word);
    return first != 0 && glued.find(first) != std::wstring::npos;
}

// Lines stay one paragraph only if a margin fits between the widest and where a next word
// would have fitted, with room to spare on both sides: LibreOffice breaks a line whose letters
// come within half a point of the margin, and fits a page to a standard paper size up to
// 0.6 pt away.
constexpr float kLeastRoom = 2.4f;

// Right edge of the word plus one blank, not past the boundary.
float EdgeWithBlank(CTextWord& word, float boundary, MeasureTextFn measure) {
    const float right = word.x + word.w;
    float blank = MeasureSpace(word, measure).width;
    if (right + blank > boundary) blank = boundary - right;
    return right + blank;
}

class Grouper {
public:
    Grouper(MeasureTextFn measure, CTextLine& para, float right, float nextTop, FittedFonts& fonts)
        : measure_(measure),
          para_(para),
          right_(right),
          nextTop_(nextTop),
          fonts_(fonts),
          lines_(para.members.begin(), para.members.end()) {
        para.members.clear();
    }

    void Run() {
        size_t first = 0;
        while (first < lines_.size()) {
            size_t last = Extend(first);
            if (Line(first) && !IsTable(lines_[first])) last = Refine(first, last);
            if (last == first + 1 && SplitPair(first)) last = first;
            Emit(first, last);
            first = last + 1;
        }
    }

private:
    CTextLine* Line(size_t k) { return AsLine(lines_[k]); }

    // A line far lower than its text gets its text height, bounded by what follows it.
    void RepairHeight(size_t k) {
        CTextLine* line = Line(k);
        if (!line || IsTable(line)) return;
        const float text = LineTextHeight(*line, measure_);
        if (!(line->h < 0.4f * text)) return;
        const bool last = k + 1 == lines_.size();
        float height = text;
        if (!(last && nextTop_ <= 0)) {
            const float below = (last ? nextTop_ : lines_[k + 1]->y) - line->y;
            if (!(text < below)) height = below - 1;
        }
        line->h = height;
        if (CTextWord* word = FirstWord(line)) word->h = height;
    }

    // The line's height over its text height, with and without its scripts' reach; 0 when it
    // has no text height.
    struct HeightRatios {
        float withReach, body;
    };

    HeightRatios RatiosOf(size_t k) {
        const float text = LineTextHeight(*lines_[k], measure_);
        const float body = LineBodyHeight(*lines_[k], measure_);
        return {text > 0 ? lines_[k]->h / text : 0, body > 0 ? lines_[k]->h / body : 0};
    }

    static bool RatiosDiffer(float a, float b) { return a > 0 && b > 0 && std::fabs(a - b) > 0.3f; }

    // A line whose box the page cut to its text while a stacked script reaches past it still
    // matches its neighbours by its text alone.
    static bool HeightsDiffer(const HeightRatios& a, const HeightRatios& b) {
        return RatiosDiffer(a.withReach, b.withReach) && RatiosDiffer(a.body, b.body);
    }

    bool GapBelowSplits(size_t t, float d) {
        const CTextBase& r = *lines_[t];
        const float bottom = r.y + r.h;
        const bool last = t + 1 == lines_.size();
        float below = 0;
        if (!last) {
            below = lines_[t + 1]->y - bottom;
        } else if (nextTop_ > 0) {
            below = nextTop_ - bottom;
            if (d < below) below = d + 0.1f;
        } else {
            return false;
        }
        return d > below && std::fabs(std::fabs(d) - std::fabs(below)) > 2 && 1.1f * below < d;
    }

    // The lines that follow on by gaps, heights, alignment and fonts.
    size_t Extend(size_t first) {
        RepairHeight(first);
        const HeightRatios ratio = RatiosOf(first);
        size_t m = first;
        size_t w = first;
        float firstGap = 0;
        for (size_t t = first + 1; t < lines_.size(); ++t) {
            if (IsTable(lines_[t]) || IsTable(lines_[w])) break;
            RepairHeight(t);
            const CTextBase& r = *lines_[t];
            const CTextBase& prev = *lines_[w];
            const float d = r.y - (prev.y + prev.h);
            const float s = std::min(r.h, prev.h);
            if (std::fabs(r.h - prev.h) < 0.1f * r.h) {
                if (d > 1.1f * s) break;
            } else if (std::fabs(d) > 0.3f * s) {
                break;
            }
            if (GapBelowSplits(t, d)) break;
            if (w == first) {
                firstGap = std::fabs(d);
            } else {
                if (std::fabs(prev.x - r.x) > 2) break;
                if (std::fabs(d) > 0.3f * s && std::fabs(std::fabs(d) - firstGap) > 0.3f * firstGap)
                    break;
            }
            if (FontName(LastWord(lines_[w])) != FontName(FirstWord(lines_[t]))) break;
            if (HeightsDiffer(ratio, RatiosOf(t))) break;
            if (InOtherSizes(lines_[w], lines_[t])) break;
            if (StartsList(FirstWord(lines_[t]))) break;
            m = t;
            w = t;
        }
        return m;
    }

    // Cuts where a line ended early (a word would have fitted), at labels and after tabs.
    size_t Refine(size_t first, size_t m) {
        bool hasTab = false;
        AnalyzeLineSpacing(measure_, *Line(first), hasTab, 0, fonts_);
        // A leader line (a table-of-contents entry) runs to the margin like any full line, so
        // no width test can end its paragraph: it stands alone, as a tabbed line does, and so does
        // a line ending in an entry's page number.
        if (hasTab || HasLeaderRun(*Line(first)) || EndsInEntryNumber(*Line(first))) return first;
        float lowestFit = 10000;
        float widest = 0;
        for (size_t t = first; t < m; ++t) {
            if (!Line(t + 1) || HasLeaderRun(*Line(t + 1)) || EndsInEntryNumber(*Line(t))) return t;
            CTextLine& next = *Line(t + 1);
            CTextWord* prevLast = LastWord(lines_[t]);
            CTextWord* nextFirst = FirstWord(&next);
            CTextWord* nextLast = LastWord(&next);
            if (!prevLast || !nextFirst || EndsLabel(prevLast, nextFirst) ||
                GluedToTheBlank(nextFirst)) {
                return t;
            }
            const float join = EdgeWithBlank(*prevLast, right_, measure_);
            bool nextTab = false;
            const float scale = AnalyzeLineSpacing(measure_, next, nextTab, 0, fonts_);
            // A word processor draws up the word's first piece where the word may break.
            const float fit = join + scale * MeasureWord(*nextFirst, measure_).width *
                                         LeadingPieceShare(*nextFirst);
            if (fit < lowestFit) {
                lowestFit = fit;
                if (widest > fit - kLeastRoom) return t;
            }
            // The widest line is measured to its last letter: a blank may hang past the margin,
            // but the word tested must fit with the blank before it.
            if (t == first) widest = prevLast->x + prevLast->w;
            const float end = nextLast->x + nextLast->w;
            if (end > widest) {
                widest = end;
                if (end > lowestFit - kLeastRoom) return t;
            }
            if (nextTab) return t + 1;
        }
        return m;
    }

    // Two lines whose second starts right of the first, or whose first word hangs on
    // the first line's left edge, are two paragraphs.
    bool SplitPair(size_t first) {
        CTextLine* a = Line(first);
        CTextLine* b = Line(first + 1);
        if (!a || !b || IsTable(a) || IsTable(b)) return false;
        if (b->x - 3 > a->x) return true;
        CTextWord* lead = FirstWord(b);
        if (!lead) return false;
        if (lead->text.size() < 2) {
            if (b->children.size() < 2) return true;
            CTextWord* second = AsWord(*std::next(b->children.begin()));
            if (!second || second->charBoxes.empty()) return false;
            return std::fabs(second->charBoxes.front().x - a->x) <= 2;
        }
        if (lead->charBoxes.size() < 2) return false;
        const RectF& box = lead->charBoxes[1];
        return std::fabs(box.x + box.w - a->x) <= 2;
    }

    void Emit(size_t first, size_t last) {
        CTextLine* group = NewLayoutGroup(para_);
        for (size_t k = first; k <= last; ++k) group->members.push_back(lines_[k]);
        RecomputeBox(*group);
        para_.members.push_back(group);
    }

    MeasureTextFn measure_;
    CTextLine& para_;
    float right_;
    float nextTop_;
    FittedFonts& fonts_;
    std::vector<CTextBase*> lines_;
};

}  // namespace

CTextLine* NewLayoutGroup(const CTextLine& container) {
    const auto* copy = dynamic_cast<const CTextLineCopy*>(&container);
    if (!copy) return new CTextLine(kKindGroup);
    const CTextLine pattern(kKindGroup);
    auto* group = new CTextLineCopy(pattern);
    group->ownsWords = copy->ownsWords;
    return group;
}

void GroupFlowLines(MeasureTextFn measure, CTextLine& paragraph, float rightBoundary, float nextTop,
                    FittedFonts& fonts) {
    Grouper(measure, paragraph, rightBoundary, nextTop, fonts).Run();
}

}  // namespace nsPDFData
