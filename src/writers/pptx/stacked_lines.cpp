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
    return lines;
}
