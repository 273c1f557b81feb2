#include "layout/paragraphs.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "layout/line_merging.h"
#include "layout/page_tree.h"
#include "layout/rect_ops.h"
#include "layout/text_measure.h"
#include "model/script_raise.h"
#include "util/safe_numbers.h"

namespace nsPDFData {

namespace {

using Iter = std::list<CTextBase*>::iterator;

// Joins V's words into U (in front when U lies to V's right) and destroys V.
Iter JoinLines(CTextLine& para, CTextLine& u, Iter v) {
    CTextLine& lineV = *AsLine(*v);
    const RectF box = RectUnion(RectOf(lineV), RectOf(u));
    u.children.splice(u.x > lineV.x ? u.children.begin() : u.children.end(), lineV.children);
    SetRect(u, box);
    return DestroyAt(para.members, v);
}

// The largest font size of the line's words, 0 without words.
float LargestSize(const CTextLine& line) {
    float size = 0;
    for (const CTextBase* child : line.children)
        if (const auto* word = AsWord(child)) size = std::max(size, word->font.size);
    return size;
}

// Words of their lines' own text size, of one size, that stand over one another at least half a
// size apart: a built-up fraction's numerator over its denominator, each a line of the page.
// A script stacked over another (smaller than its line's text) or a copy drawn a point off its
// original is none.
bool OverOneAnother(const CTextWord& a, float sizeA, const CTextWord& b, float sizeB) {
    constexpr float kSameSize = 1.1f;
    constexpr float kLeastStep = 0.5f;
    const float size = std::max(a.font.size, b.font.size);
    if (!(size > 0) || size > kSameSize * std::min(a.font.size, b.font.size)) return false;
    if (a.font.size * kSameSize < sizeA || b.font.size * kSameSize < sizeB) return false;
    if (!std::isfinite(a.baseline) || !std::isfinite(b.baseline)) return false;
    if (std::fabs(a.baseline - b.baseline) < kLeastStep * size) return false;
    const float overlap = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    return overlap > 0.5f * std::min(a.w, b.w);
}

// A line's words of its own text size (a script stacked on another is none), by left edge.
std::vector<const CTextWord*> TextSizeWordsByX(const CTextLine& line) {
    constexpr float kSameSize = 1.1f;
    const float size = LargestSize(line);
    std::vector<const CTextWord*> words;
    for (const CTextBase* child : line.children) {
        const auto* word = AsWord(child);
        if (word && word->font.size * kSameSize >= size && std::isfinite(word->x) &&
            std::isfinite(word->w))
            words.push_back(word);
    }
    std::sort(words.begin(), words.end(),
              [](const CTextWord* a, const CTextWord* b) { return a->x < b->x; });
    return words;
}

// Whether two lines stand over one another as lines of their own: joined, their words would
// be read interleaved by their places along the line ("2l + 1" over "l(l + 1)" read
// "l2(ll ++ 11)"). A sweep along x compares only words whose spans meet.
bool LinesOverOneAnother(const CTextLine& u, const CTextLine& v) {
    const float sizeU = LargestSize(u);
    const float sizeV = LargestSize(v);
    const std::vector<const CTextWord*> a = TextSizeWordsByX(u);
    const std::vector<const CTextWord*> b = TextSizeWordsByX(v);
    // Words of one line seldom overlap, so each word meets few of the other line's.
    std::vector<const CTextWord*> open;
    size_t j = 0;
    for (const CTextWord* word : a) {
        for (; j < b.size() && b[j]->x < word->x + word->w; ++j) open.push_back(b[j]);
        open.erase(std::remove_if(open.begin(), open.end(),
                                  [&](const CTextWord* o) { return o->x + o->w <= word->x; }),
                   open.end());
        for (const CTextWord* other : open)
            if (OverOneAnother(*word, sizeU, *other, sizeV)) return true;
    }
    return false;
}

// Reflowed output joins what overlaps and takes nothing out of the flow.
void ReflowOverlapPass(CTextLine& para, const StopToken& stop) {
    auto& members = para.members;
    members.sort(LessByTop);
    if (members.size() < 2) return;
    Iter u = members.begin();
    Iter v = std::next(u);
    // Each merge copies the words of a line: a stopped job joins no more.
    while (v != members.end() && !stop.Requested()) {
        const RectF i = RectIntersection(RectOf(**v), RectOf(**u));
        const float hmin = std::min((*u)->h, (*v)->h);
        const float wmin = std::min((*u)->w, (*v)->w);
        CTextLine* lineU = AsLine(*u);
        CTextLine* lineV = AsLine(*v);
        if (IsTable(*u) || IsTable(*v) || i.h <= 0.8 * hmin || !lineU || !lineV ||
            LinesOverOneAnother(*lineU, *lineV)) {
            u = v;
            ++v;
        } else if (i.w > 0.5 * wmin && MergeOwnedLineWords(*lineU, *lineV)) {
            v = DestroyAt(members, v);
        } else if (i.w > 0.8 * wmin) {
            u = v;
            ++v;
        } else {
            v = JoinLines(para, *lineU, v);
        }
    }
}

void OverlapPass(CTextPage& page, CTextLine& para) {
    auto& members = para.members;
    members.sort(LessByTop);
    if (members.size() < 2) return;
    Iter u = members.begin();
    Iter v = std::next(u);
    auto advance = [&] {
        u = v;
        ++v;
    };
    auto takeOut = [&](Iter it) {
        CTextBase* item = *it;
        Iter after = members.erase(it);
        AddTextBox(page, item);
        RecomputeBox(para);
        return after;
    };
    // Each merge copies the words of a line: a stopped job joins no more.
    while (v != members.end() && !page.stop.Requested()) {
        const RectF i = RectIntersection(RectOf(**v), RectOf(**u));
        const float hmin = std::min((*u)->h, (*v)->h);
        const float wmin = std::min((*u)->w, (*v)->w);
        if (i.h <= 0.2 * hmin) {
            advance();
        } else if (IsTable(*u)) {
            u = takeOut(u);
            ++v;
        } else if (IsTable(*v)) {
            v = takeOut(v);
        } else if (i.h <= 0.8 * hmin || !AsLine(*u) || !AsLine(*v)) {
            advance();
        } else if (i.w > 0.5 * wmin && MergeOwnedLineWords(*AsLine(*u), *AsLine(*v))) {
            v = DestroyAt(members, v);
        } else if (RatioAbove(std::max((*u)->h, (*v)->h), hmin, 2.5)) {
            // A line far taller than one it overlaps (a watermark, a display word over the
            // text) stands apart from the flow, whether it spans the other or sits beside it.
            if ((*v)->h < (*u)->h) {
                u = takeOut(u);
                ++v;
            } else {
                v = takeOut(v);
            }
        } else if (i.w > 0.8 * wmin) {
            advance();
        } else {
            v = JoinLines(para, *AsLine(*u), v);
        }
    }
}

void StackingPass(CTextPage& page, CTextLine& para, bool withTables, RunPitch pitch) {
    auto& members = para.members;
    members.sort(LessByTop);
    if (members.empty()) return;
    std::vector<CTextBase*> run;
    float top = -100;
    Iter u = members.begin();
    for (Iter v = std::next(u); v != members.end(); u = v, ++v) {
        CTextBase& itemU = **u;
        const float gap = RectIntersection(RectOf(**v), RectOf(itemU)).h;
        if (gap < 0) {
            if (!run.empty()) {
                run.push_back(&itemU);
                StackLines(run, top, itemU.y + itemU.h, page.measureText, pitch);
                run.clear();
                top = -100;
            }
        } else if (withTables && IsTable(&itemU)) {
            top = itemU.y + itemU.h;
            run.push_back(*v);
        } else if (withTables && IsTable(*v)) {
            run.push_back(&itemU);
            if (run.size() >= 2) StackLines(run, top, itemU.y + itemU.h, page.measureText, pitch);
            run.clear();
            top = -100;
        } else {
            if (run.empty()) top = itemU.y;
            run.push_back(&itemU);
        }
    }
    if (!run.empty()) {
        CTextBase& last = *members.back();
        run.push_back(&last);
        StackLines(run, top, last.y + last.h, page.measureText, pitch);
    }
}

struct TextReach {
    float above = -1;  // -1: no word
    float below = 0;
};

// The tallest part of the line's text above its baseline and the deepest below it; with
// `reach`, a raised or lowered script reaches as far as its offset takes it.
TextReach ReachOf(CTextLine& line, MeasureTextFn measure, bool reach) {
    TextReach extent;
    for (CTextBase* child : line.children) {
        if (CTextWord* word = AsWord(child)) {
            const float height = MeasureWordHeight(*word, measure);
            const float depth = std::min(MeasureWordDepth(*word, measure), std::max(height, 0.0f));
            const float offset = reach && word->raise != 0 && word->font.size > 0
                                     ? word->raise * height / word->font.size
                                     : 0;
            extent.above = std::max(extent.above, height - depth + offset);
            extent.below = std::max(extent.below, depth - offset);
        }
    }
    return extent;
}

// As tall as its tallest part above the baseline and its deepest below it.
float TextHeight(CTextBase& item, MeasureTextFn measure, bool reach) {
    if (IsTable(&item)) return item.h;
    CTextLine* line = AsLine(&item);
    if (!line) return -1;
    const TextReach extent = ReachOf(*line, measure, reach);
    return extent.above < 0 ? extent.above : extent.above + extent.below;
}

// Where each line of the run starts when it keeps the page's baselines: as far above its
// baseline as its text reaches (not its scripts), every run alike, so a word processor that
// sets each line's baseline at one depth in it sets them as the page does. A line the page set
// wider for a footnote mark or an exponent, or an item's extra space, widens only its own line,
// where the run spread evenly would widen every line alike. Empty where a line tells no
// baseline, the lines' heights differ, the first would start above `top` by its height or more,
// or a line would get less than half its height (lines taken as one, an entry standing twice).
std::vector<float> BaselineTops(const std::vector<CTextBase*>& run,
                                const std::vector<float>& heights, float top, float bottom,
                                MeasureTextFn measure) {
    const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
    if (!(*low > 0) || *high > 1.1f * *low) return {};
    std::vector<float> tops;
    tops.reserve(run.size());
    for (CTextBase* entry : run) {
        CTextLine* line = AsLine(entry);
        const float baseline = LineTextBaseline(*entry);
        if (!line || !std::isfinite(baseline)) return {};
        tops.push_back(baseline - ReachOf(*line, measure, false).above);
    }
    if (!(tops.front() > top - heights.front())) return {};
    for (size_t k = 0; k < tops.size(); ++k) {
        const float next = k + 1 < tops.size() ? tops[k + 1] : bottom;
        if (!(next - tops[k] >= 0.5f * heights[k])) return {};
    }
    return tops;
}

// Lays the run out at `tops`, each line as tall as its text or the room down to the next one.
void PlaceAtTops(const std::vector<CTextBase*>& run, const std::vector<float>& heights,
                 const std::vector<float>& tops, float bottom) {
    for (size_t k = 0; k < run.size(); ++k) {
        CTextBase& entry = *run[k];
        const float room = (k + 1 < run.size() ? tops[k + 1] : bottom) - tops[k];
        const float scale = std::min(1.0f, room / heights[k]);
        entry.y = tops[k];
        entry.h = heights[k] * scale;
        if (CTextLine* line = AsLine(&entry)) ShiftLineWords(*line, room, scale, entry.y + entry.h);
    }
}

}  // namespace

// LibreOffice sets a script's offset as a share of its font height (its line height), not of
// its size: the line it stands in is as tall as that reach.
float LineTextHeight(CTextBase& item, MeasureTextFn measure) {
    return TextHeight(item, measure, true);
}

float LineBodyHeight(CTextBase& item, MeasureTextFn measure) {
    return TextHeight(item, measure, false);
}

float LineTextBaseline(const CTextBase& item) {
    const CTextLine* line = AsLine(&item);
    const LineBaseline text = line && !IsTable(line) ? TextBaselineOf(*line) : LineBaseline{};
    return text.size > 0 ? text.baseline : std::numeric_limits<float>::quiet_NaN();
}

void ShiftLineWords(CTextLine& line, float shift, float scale, float limit) {
    for (CTextBase* child : line.children) {
        CTextWord* word = AsWord(child);
        if (!word) continue;
        word->y = word->y + shift;
        word->h = word->measuredHeight * scale;
        if (word->y + word->h > limit) word->y = limit - word->h;
    }
}

void StackLines(const std::vector<CTextBase*>& run, float top, float bottom, MeasureTextFn measure,
                RunPitch pitch) {
    if (run.empty()) return;
    if (top < 0) top = 0;
    std::vector<float> heights;
    heights.reserve(run.size());
    float sum = 0;
    for (CTextBase* entry : run) {
        // The page's lines share its room by their text: a footnote mark's reach, which the
        // page's leading already holds, does not push the line down off its neighbours.
        const float height = TextHeight(*entry, measure, false);
        if (CTextLine* line = AsLine(entry)) line->naturalHeight = LineTextHeight(*entry, measure);
        heights.push_back(height);
        sum += height;
    }
    // Lines that measure to nothing give no proportions to lay out by.
    if (!(sum > 0)) return;
    float g = (bottom - top) / sum;
    const CTextBase& first = *run.front();
    if (g > 1 && first.h > heights.front()) {
        top = (first.y + first.h) - g * heights.front();
        g = (bottom - top) / sum;
    }
    const CTextBase& last = *run.back();
    if (g <= 1 && last.h > heights.back()) {
        bottom = last.y + heights.back();
        g = (bottom - top) / sum;
    }
    if (const std::vector<float> tops = pitch == RunPitch::kPageBaselines
                                            ? BaselineTops(run, heights, top, bottom, measure)
                                            : std::vector<float>{};
        !tops.empty()) {
        PlaceAtTops(run, heights, tops, bottom);
        return;
    }
    float pos = top;
    for (size_t k = 0; k < run.size(); ++k) {
        CTextBase& entry = *run[k];
        entry.y = pos;
        entry.h = heights[k] * g;
        const float next = pos + entry.h;
        float scale = g;
        if (g > 1) {
            entry.h = heights[k];
            scale = 1;
        }
        if (CTextLine* line = AsLine(&entry)) {
            ShiftLineWords(*line, next - entry.y, scale, entry.y + entry.h);
        }
        pos = next;
    }
}

void BuildParagraphs(CTextPage& page) {
    for (CTextBase* item : page.items) {
        CTextLine* block = AsLine(item);
        if (!block || IsTable(block)) continue;
        for (CTextBase* member : block->members) {
            CTextLine* para = AsLine(member);
            if (para && !IsTable(para)) OverlapPass(page, *para);
        }
        for (CTextBase* member : block->members) {
            CTextLine* para = AsLine(member);
            if (para && !IsTable(para)) StackingPass(page, *para, true, RunPitch::kPageBaselines);
        }
        RecomputeBox(*block);
    }
}

void BuildReflowParagraphs(CTextPage& page) {
    for (CTextBase* item : page.items) {
        CTextLine* block = AsLine(item);
        if (!block || IsTable(block)) continue;
        for (CTextBase* member : block->members) {
            CTextLine* para = AsLine(member);
            if (para && !IsTable(para)) ReflowOverlapPass(*para, page.stop);
        }
        for (CTextBase* member : block->members) {
            CTextLine* para = AsLine(member);
            if (para && !IsTable(para)) StackingPass(page, *para, false, RunPitch::kEven);
        }
        RecomputeBox(*block);
    }
}

}  // namespace nsPDFData
