#include "writers/pptx/stacked_lines.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "writers/pptx/row_baseline.h"

namespace {

using nsPDFData::CTextWord;
using Lines = std::vector<std::vector<const CTextWord*>>;

// A display formula stacks a numerator's and a denominator's scripts and limits over its line;
// more lines on one row are a table's or a plot's labels, which keep their row.
constexpr std::size_t kMostLines = 8;
// The share of the narrower of two words' widths they must share to stand at one x: a fraction's
// numerator is centred over its denominator, a line's words beside another's only touch it.
constexpr float kStackedShare = 0.5f;

bool StandAtOneX(const CTextWord& a, const CTextWord& b) {
    const float shared = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float narrower = std::min(a.w, b.w);
    return narrower > 0 && shared >= kStackedShare * narrower;
}

// Whether a word of one line stands at one x with a word of another. The words are swept by
// their left edges, each line's furthest reaching word kept: lines are few, words can be many.
bool AnyStacked(const Lines& lines) {
    struct Placed {
        const CTextWord* word;
        std::size_t line;
    };
    std::vector<Placed> placed;
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (const CTextWord* word : lines[i]) placed.push_back({word, i});
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.word->x < b.word->x; });
    std::vector<const CTextWord*> reach(lines.size(), nullptr);
    for (const Placed& p : placed) {
        for (std::size_t i = 0; i < reach.size(); ++i)
            if (i != p.line && reach[i] && StandAtOneX(*reach[i], *p.word)) return true;
        const CTextWord*& own = reach[p.line];
        if (!own || p.word->x + p.word->w > own->x + own->w) own = p.word;
    }
    return false;
}

}  // namespace

void RowLines::Add(const nsPDFData::CTextLine& line) {
    for (const nsPDFData::CTextBase* child : line.children) {
        const CTextWord* word = AsWord(child);
        if (!word || !std::isfinite(word->baseline + word->raise) || Holds(*word)) continue;
        if (lines_.size() == kMostLines) {
            full_ = true;
            continue;
        }
        lines_.push_back(word->baseline + word->raise);
    }
}

void RowLines::Clear() {
    lines_.clear();
    full_ = false;
}

bool RowLines::Holds(const CTextWord& word) const {
    const float line = word.baseline + word.raise;
    return std::any_of(lines_.begin(), lines_.end(),
                       [line](float own) { return std::fabs(own - line) <= 1; });
}

bool RowLines::Continues(const nsPDFData::CTextLine& line) const {
    if (lines_.size() < 2 || full_) return false;
    return std::any_of(line.children.begin(), line.children.end(),
                       [this](const nsPDFData::CTextBase* child) {
                           const CTextWord* word = AsWord(child);
                           return word && Holds(*word);
                       });
}

Lines StackedLines(const std::vector<const CTextWord*>& words) {
    if (words.empty() || std::isfinite(RowPageBaseline(words).baseline)) return {};
    std::vector<std::pair<float, std::vector<const CTextWord*>>> found;  // a line's baseline
    std::vector<const CTextWord*> rest = words;
    while (!rest.empty()) {
        if (found.size() == kMostLines) return {};
        const float baseline = RowMainBaseline(rest);
        if (!std::isfinite(baseline)) return {};
        std::vector<const CTextWord*> on;
        std::vector<const CTextWord*> off;
        for (const CTextWord* word : rest)
            (StandsOnLine(*word, baseline) ? on : off).push_back(word);
        if (on.empty() || !std::isfinite(RowPageBaseline(on).baseline)) return {};
        found.emplace_back(baseline, std::move(on));
        rest = std::move(off);
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    Lines lines;
    for (auto& line : found) {
        // Words of lines joined side by side are written left to right.
        std::stable_sort(line.second.begin(), line.second.end(),
                         [](const CTextWord* a, const CTextWord* b) { return a->x < b->x; });
        lines.push_back(std::move(line.second));
    }
    // Lines side by side (a raised number in its disc, a cell beside a cell of another pitch)
    // keep the row's reading order on one baseline.
    if (!AnyStacked(lines)) return {};
    return lines;
}
