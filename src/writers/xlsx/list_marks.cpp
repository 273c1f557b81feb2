#include "writers/xlsx/list_marks.h"

#include <algorithm>
#include <cmath>

namespace nsPDFData {

namespace {

// A blank of a proportional font in ems, and the widest word space in blanks (as the cuts
// count them).
constexpr float kMarkBlankEm = 0.278f;
constexpr float kMostMarkGap = 1.8f;
// A mark may touch its item's first letter, or stand a hair over it.
constexpr float kMostMarkOverlap = 0.1f;
// Lines looked at for each mark: a page of many lines on one row costs no more per mark.
constexpr size_t kMostMarkLooks = 256;

bool IsListMark(const std::wstring& text) {
    static const std::wstring kMarks = L"\u2022\u25E6\u25AA\u2023\u25CF\u25CB\u25A0\u25A1\u2219";
    return text.size() == 1 && kMarks.find(text[0]) != std::wstring::npos;
}

// A line's place on the page, kept apart from the line: a mark's line is dropped once joined.
struct Band {
    float top = 0;
    float height = 0;

    float Middle() const { return top + height / 2; }
};

bool SameRow(const Band& a, const Band& b) {
    const float overlap = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return overlap > 0.5f * std::min(a.height, b.height);
}

// The item line a mark's line marks: on its row, its first word a word space or less after
// the mark; the nearest.
size_t ItemOf(const std::vector<LineCuts>& lines, const std::vector<Band>& bands,
              const std::vector<size_t>& byMiddle, size_t mark) {
    const Band& own = bands[mark];
    const CTextWord& bullet = *lines[mark].words.front();
    const float right = bullet.x + bullet.w;
    const auto first =
        std::lower_bound(byMiddle.begin(), byMiddle.end(), own.Middle() - own.height,
                         [&](size_t i, float middle) { return bands[i].Middle() < middle; });
    size_t best = lines.size();
    float bestGap = 0;
    size_t looks = 0;
    for (auto it = first; it != byMiddle.end() && looks < kMostMarkLooks; ++it, ++looks) {
        const LineCuts& other = lines[*it];
        if (bands[*it].Middle() > own.Middle() + own.height) break;
        if (*it == mark || other.words.empty() || !SameRow(own, bands[*it])) continue;
        const CTextWord& word = *other.words.front();
        const float gap = word.x - right;
        const float most = kMostMarkGap * kMarkBlankEm * word.font.size;
        if (gap < -kMostMarkOverlap || gap > most || IsListMark(word.text)) continue;
        if (best == lines.size() || gap < bestGap) {
            best = *it;
            bestGap = gap;
        }
    }
    return best;
}

}  // namespace

void JoinListMarks(std::vector<LineCuts>& lines) {
    std::vector<size_t> byMiddle;
    std::vector<size_t> marks;
    std::vector<Band> bands(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].words.empty() || lines[i].line == nullptr) continue;
        bands[i] = {lines[i].line->y, lines[i].line->h};
        byMiddle.push_back(i);
        if (lines[i].words.size() == 1 && IsListMark(lines[i].words.front()->text))
            marks.push_back(i);
    }
    if (marks.empty()) return;
    std::stable_sort(byMiddle.begin(), byMiddle.end(),
                     [&](size_t a, size_t b) { return bands[a].Middle() < bands[b].Middle(); });
    for (size_t mark : marks) {
        if (lines[mark].words.empty()) continue;
        const size_t item = ItemOf(lines, bands, byMiddle, mark);
        if (item == lines.size()) continue;
        LineCuts& target = lines[item];
        target.words.insert(target.words.begin(), lines[mark].words.front());
        target.cutBefore.insert(target.cutBefore.begin(), 0);
        target.joined = true;
        lines[mark].words.clear();
        lines[mark].cutBefore.clear();
        lines[mark].line = nullptr;
    }
}

}  // namespace nsPDFData
