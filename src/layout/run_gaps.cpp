#include "layout/run_gaps.h"

#include <algorithm>

#include "model/page_walk.h"

namespace nsPDFData {

namespace {

// A gap wider than this many ems parts two runs; glyphs of one run stand a little apart only
// by kerning, which the run keeps as one word.
constexpr float kLeastRunGapEm = 0.03f;

void PartRunsOfLine(const CTextLine& line) {
    CTextWord* previous = nullptr;
    for (CTextBase* child : line.children) {
        CTextWord* word = AsWord(child);
        if (!word) {
            previous = nullptr;
            continue;
        }
        if (previous && word->startsRun && !word->followsSpace) {
            const float gap = word->x - (previous->x + previous->w);
            const float size = std::max(word->font.size, previous->font.size);
            if (gap > kLeastRunGapEm * size) word->followsSpace = true;
        }
        previous = word;
    }
}

}  // namespace

void PartRunsSetApart(CTextPage& page) {
    PageWalker walker;
    walker.enter = [](const CTextLine& line) {
        if (line.kind == kKindLine) PartRunsOfLine(line);
    };
    WalkPage(page, walker);
}

}  // namespace nsPDFData
