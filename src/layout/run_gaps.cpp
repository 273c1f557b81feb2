#include "layout/run_gaps.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "model/blank_gap.h"
#include "model/page_walk.h"

namespace nsPDFData {

namespace {

// A gap no wider than this many ems is kerning, whatever else holds.
constexpr float kLeastRunGapEm = 0.03f;
// A word space is at least this share of the line's narrowest blank: a justified line
// stretches its blanks alike, and a letter-spaced line's blanks still hold a space's advance.
constexpr float kShareOfLineBlank = 0.6f;
// Blanks narrower than this many ems say nothing of the line's spacing (a drawn blank the next
// word was kerned back over).
constexpr float kLeastCountedBlankEm = 0.1f;
// Two words sharing less than this share of the lower one's height stand on two baselines
// that the layout put in one line: no gap along it joins them.
constexpr float kLeastSharedHeight = 0.5f;
// How far, in ems, pieces of one word may stand off each other's baseline.
constexpr float kMostBaselineShiftEm = 0.15f;
// How close two words' left edges stand to open one column, in points.
constexpr float kColumnEdgeSlack = 0.25f;
// How many line heights apart the two lines may stand.
constexpr float kColumnReachLines = 4.0f;
// How many edges of one stretch of the page a word looks at: a page of thousands of lines
// opening at one place costs no more per word.
constexpr int kMostEdgesLooked = 32;

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// A group of three digits after a word ending in a digit: a number printed with its thousands
// set apart, however narrow the gap (a thin space), whose blank is part of how it reads.
bool ContinuesDigitGroups(const CTextWord& previous, const CTextWord& word) {
    const std::wstring& text = word.text;
    if (previous.text.empty() || !IsDigit(previous.text.back()) || text.size() < 3) return false;
    if (!IsDigit(text[0]) || !IsDigit(text[1]) || !IsDigit(text[2])) return false;
    return text.size() == 3 || !IsDigit(text[3]);
}

float GapBefore(const CTextWord& previous, const CTextWord& word) {
    return word.x - (previous.x + previous.w);
}

float SizeOf(const CTextWord& a, const CTextWord& b) {
    return std::max(a.font.size, b.font.size);
}

// Pieces of one word share their baseline; a piece set off it (a stacked fraction's digit
// beside a whole number) or a word of another line is another word.
bool OnOneBaseline(const CTextWord& a, const CTextWord& b) {
    if (std::isfinite(a.baseline) && std::isfinite(b.baseline) &&
        std::fabs(a.baseline - b.baseline) > kMostBaselineShiftEm * SizeOf(a, b))
        return false;
    const float shared = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return shared >= kLeastSharedHeight * std::min(a.h, b.h);
}

// The left edge of a word that stands apart from the word before it in its line (or begins
// the line): a column a word of another line may open too.
struct ColumnEdge {
    int64_t bin = 0;  // its x in steps of the slack
    float x = 0;
    float top = 0;
    float bottom = 0;
};

int64_t BinOf(float x) {
    const float steps = std::isfinite(x) ? std::clamp(x / kColumnEdgeSlack, -1e9f, 1e9f) : 0;
    return static_cast<int64_t>(std::floor(steps));
}

bool ByBinAndBottom(const ColumnEdge& a, const ColumnEdge& b) {
    return a.bin != b.bin ? a.bin < b.bin : a.bottom < b.bottom;
}

std::vector<CTextWord*> WordsOf(const CTextLine& line) {
    std::vector<CTextWord*> words;
    for (CTextBase* child : line.children)
        if (CTextWord* word = AsWord(child)) words.push_back(word);
    return words;
}

// The narrowest blank of the line wide enough to count, 0 when it has none.
float NarrowestBlank(const std::vector<CTextWord*>& words) {
    float narrowest = 0;
    for (size_t k = 1; k < words.size(); ++k) {
        const float gap = GapBefore(*words[k - 1], *words[k]);
        const float size = SizeOf(*words[k - 1], *words[k]);
        const bool blank =
            PageHasBlank(gap, words[k]->followsSpace, words[k]->font.size, words[k - 1]->font.size);
        if (!blank || gap < kLeastCountedBlankEm * size) continue;
        if (narrowest == 0 || gap < narrowest) narrowest = gap;
    }
    return narrowest;
}

class RunParter {
public:
    explicit RunParter(CTextPage& page) {
        PageWalker walker;
        walker.enter = [this](const CTextLine& line) {
            if (line.kind == kKindLine) lines_.push_back(&line);
        };
        WalkPage(page, walker);
        for (const CTextLine* line : lines_) CollectEdges(*line);
        std::sort(edges_.begin(), edges_.end(), ByBinAndBottom);
    }

    void Run() {
        for (const CTextLine* line : lines_) PartLine(*line);
    }

private:
    void CollectEdges(const CTextLine& line) {
        const std::vector<CTextWord*> words = WordsOf(line);
        for (size_t k = 0; k < words.size(); ++k) {
            const CTextWord& word = *words[k];
            const bool apart =
                k == 0 || PageHasBlank(GapBefore(*words[k - 1], word), word.followsSpace,
                                       word.font.size, words[k - 1]->font.size);
            if (apart) edges_.push_back({BinOf(word.x), word.x, word.y, word.y + word.h});
        }
    }

    // Whether a word set apart in another line near this one opens a column where `word`
    // begins.
    bool OpensColumn(const CTextWord& word) const {
        const float reach = kColumnReachLines * word.h;
        const int64_t bin = BinOf(word.x);
        for (int64_t near = bin - 1; near <= bin + 1; ++near) {
            const ColumnEdge from{near, 0, 0, word.y - reach};
            auto it = std::lower_bound(edges_.begin(), edges_.end(), from, ByBinAndBottom);
            for (int looked = 0; it != edges_.end() && it->bin == near && looked < kMostEdgesLooked;
                 ++it, ++looked) {
                if (it->top > word.y + word.h + reach) continue;
                if (std::fabs(it->x - word.x) > kColumnEdgeSlack) continue;
                const bool sameLine = it->bottom > word.y && it->top < word.y + word.h;
                if (!sameLine) return true;
            }
        }
        return false;
    }

    void PartLine(const CTextLine& line) const {
        const std::vector<CTextWord*> words = WordsOf(line);
        const float narrowest = NarrowestBlank(words);
        for (size_t k = 1; k < words.size(); ++k) {
            CTextWord* word = words[k];
            if (!word->startsRun || word->followsSpace) continue;
            const float gap = GapBefore(*words[k - 1], *word);
            if (!(gap > kLeastRunGapEm * SizeOf(*words[k - 1], *word))) continue;
            const bool wordSpace = narrowest > 0 && gap >= kShareOfLineBlank * narrowest;
            if (wordSpace || !OnOneBaseline(*words[k - 1], *word) ||
                ContinuesDigitGroups(*words[k - 1], *word) || OpensColumn(*word))
                word->followsSpace = true;
        }
    }

    std::vector<const CTextLine*> lines_;
    std::vector<ColumnEdge> edges_;
};

}  // namespace

void PartRunsSetApart(CTextPage& page) {
    RunParter(page).Run();
}

}  // namespace nsPDFData
