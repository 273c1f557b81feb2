/*
 * Evens out font sizes by rewriting the size stored in each word. Sizes are truncated to whole
 * numbers and counted in a histogram, and the most frequent one stands for a line or a whole
 * table. Tables pool the words of their cells and take one size. Paragraphs are cut into runs of
 * lines of similar size, and each run takes one size. Both paths write through SetWordsFontSize,
 * so fractions of a size are lost.
 */
#include "layout/font_sizes.h"

#include <algorithm>
#include <vector>

#include "layout/page_tree.h"
#include "layout/rect_ops.h"
#include "util/safe_numbers.h"

namespace nsPDFData {

namespace {

// Adds to the histogram without clearing it, so a caller can pool several lines. Each word counts
// once whatever its length, and 11.9 counts as 11.
void CountWordSizes(const CTextLine& line, SizeHistogram& histogram) {
    for (CTextBase* child : line.children) {
        if (const CTextWord* word = AsWord(child)) ++histogram[TruncateToInt(word->font.size)];
    }
}

// The lines that hold a cell's words: the content itself when it is a line, and its members.
std::vector<CTextLine*> CellLines(LogicTableCell& cell) {
    std::vector<CTextLine*> lines;
    CTextLine* content = AsLine(cell.content);
    if (!content) return lines;
    lines.push_back(content);
    // Goes one level down only: lines nested deeper in a member are not collected.
    for (CTextBase* member : content->members) {
        if (CTextLine* line = AsLine(member)) lines.push_back(line);
    }
    return lines;
}

void LevelParagraph(CTextLine& para, int32_t& prev) {
    auto& members = para.members;
    members.sort(LessByTop);
    int32_t runMax = 0;
    int32_t runMin = 512;
    auto runStart = members.begin();
    for (auto it = members.begin(); it != members.end(); ++it) {
        const CTextLine* line = AsLine(*it);
        // A table or a line without words counts as 0, which ends a run of ordinary sizes.
        const int32_t size = (line && !IsTable(line)) ? DominantFontSize(*line) : 0;
        runMax = std::max(runMax, size);
        runMin = std::min(runMin, size);
        // Sizes are whole numbers, so a run breaks at a spread of 3. With 10, 12, 13 the third
        // line breaks it: the first two become 12 and a new run starts at 13.
        if (static_cast<double>(runMax) - static_cast<double>(runMin) > 2.1) {
            SetLineFontSize(para, runStart, it, prev);
            runStart = it;
            runMax = size;
            runMin = size;
        }
        // Set after the check, so at a break it still holds the largest size before the current
        // line joined.
        prev = runMax;
    }
    SetLineFontSize(para, runStart, members.end(), runMax);
}

}  // namespace

int32_t MostFrequentSize(const SizeHistogram& histogram) {
    int32_t bestKey = 0;
    int32_t bestCount = 0;
    for (const auto& [key, count] : histogram) {
        if (count > bestCount) {
            bestKey = key;
            bestCount = count;
        } else if (count == bestCount && key < bestKey) {
            bestKey = key;
        }
    }
    return bestKey;
}

int32_t DominantFontSize(const CTextLine& line) {
    SizeHistogram histogram;
    CountWordSizes(line, histogram);
    return MostFrequentSize(histogram);
}

void SetWordsFontSize(CTextBase& line, int32_t size) {
    CTextLine* container = AsLine(&line);
    if (!container) return;
    for (CTextBase* child : container->children) {
        if (CTextWord* word = AsWord(child)) word->font.size = static_cast<float>(size);
    }
}

void SetLineFontSize(CTextLine& paragraph, std::list<CTextBase*>::iterator first,
                     std::list<CTextBase*>::iterator end, int32_t size) {
    // An empty paragraph arrives here with both iterators at the end, which must not be
    // dereferenced.
    if (first == end) {
        if (first != paragraph.members.end()) SetWordsFontSize(**first, size);
        return;
    }
    for (auto it = first; it != end; ++it) SetWordsFontSize(**it, size);
}

void NormaliseTableFontSize(CLogicTable& table) {
    SizeHistogram histogram;
    for (LogicTableCell* cell : table.cells) {
        if (!cell) continue;
        for (CTextLine* line : CellLines(*cell)) CountWordSizes(*line, histogram);
    }
    // Needs the counts of all cells, so no size is written before this point.
    const int32_t size = MostFrequentSize(histogram);
    for (LogicTableCell* cell : table.cells) {
        if (!cell) continue;
        for (CTextLine* line : CellLines(*cell)) SetWordsFontSize(*line, size);
    }
}

void LevelParagraphFontSizes(CTextPage& page) {
    int32_t prev = 0;
    for (CTextBase* item : page.items) {
        CTextLine* block = AsLine(item);
        if (!block || IsTable(block)) continue;
        // Sorts the page's own list, so the new order remains afterwards.
        block->members.sort(LessByLeft);
        for (CTextBase* member : block->members) {
            CTextLine* para = AsLine(member);
            if (para && !IsTable(para)) LevelParagraph(*para, prev);
        }
    }
}

}  // namespace nsPDFData
