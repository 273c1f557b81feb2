#include "writers/pptx/text_body.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "util/saturating_cast.h"
#include "writers/pptx/drawing_table.h"
#include "writers/pptx/row_baseline.h"
#include "writers/pptx/stacked_lines.h"
#include "writers/pptx/text_paragraphs.h"
#include "writers/pptx/text_pieces.h"

namespace {

using nsPDFData::CLogicTable;
using nsPDFData::CTextBase;
using nsPDFData::CTextLine;
using nsPDFData::LogicTableCell;

constexpr float kSpacerSize = 10.0f;
// Spacers only stand for gaps on the page; the cap keeps a line far off the page from making
// millions of them.
constexpr int32_t kMaxSpacers = 10000;
// The least share of its height the reader shows a line spaced by in every case: a sixth of it
// is hidden.
constexpr float kLeastShareShown = 0.35f;
// The least share of its height a line under a line set lower for its baseline is spaced by.
constexpr float kLeastShareUnderLowered = 0.1f;

// Lines side by side on the page: the later one starts right of the earlier one's end, on the
// same row. Paragraphs only stack, so the later one cannot be a paragraph of its own.
bool SideBySide(const CTextLine& earlier, const CTextLine& later) {
    const float overlap =
        std::min(earlier.y + earlier.h, later.y + later.h) - std::max(earlier.y, later.y);
    return later.x >= earlier.x + earlier.w - 1.0f &&
           overlap >= 0.5f * std::min(earlier.h, later.h) && overlap > 0;
}

// Lines in order, each row placed below the bottom of the row before it.
class LineFlow {
public:
    // `inCell`: the lines are a table cell's, which a reader wraps in its room.
    LineFlow(SlideContext& slide, float top, float left, bool inCell = false)
        : slide_(slide), previousBottom_(top), left_(left), inCell_(inCell) {}

    // A line beside the row joins it on either side: the page's order puts a line whose box
    // rises higher first (a right cell set in a taller font, an equation's right side
    // holding a script), and as a paragraph of its own it would stand below the row.
    void Add(const CTextLine& line) {
        if (!row_.empty() && (SideBySide(*row_.back(), line) || SideBySide(line, *leftmost_) ||
                              stacked_.Continues(line))) {
            Join(line);
            return;
        }
        Flush();
        Join(line);
    }

    void AddText(std::wstring paragraphs) {
        Flush();
        text_.Add(std::move(paragraphs));
    }

    // The paragraphs, or `empty` when there are none.
    std::wstring Take(const std::wstring& empty) {
        Flush();
        if (text_.empty()) return empty;
        return text_.Join();
    }

private:
    // The row's leftmost line is kept as lines join: a line ending left of it, on its row, joins.
    void Join(const CTextLine& line) {
        if (row_.empty() || line.x < leftmost_->x) leftmost_ = &line;
        if (!inCell_) stacked_.Add(line);
        row_.push_back(&line);
    }

    void Flush() {
        if (row_.empty()) return;
        stacked_.Clear();
        // The row is written left to right, as the page shows it.
        std::stable_sort(row_.begin(), row_.end(),
                         [](const CTextLine* a, const CTextLine* b) { return a->x < b->x; });
        float top = row_.front()->y;
        float bottom = row_.front()->y + row_.front()->h;
        for (const CTextLine* line : row_) {
            top = std::min(top, line->y);
            bottom = std::max(bottom, line->y + line->h);
        }
        const float gap = top - previousBottom_;
        float paragraphTop = previousBottom_;
        if (gap >= 0) {
            const int32_t n = std::min(TruncateToInt32(gap) / 10, kMaxSpacers);
            if (n > 0) text_.Add(WriteSpacerParagraphs(slide_, kSpacerSize, n));
            paragraphTop += 10.0f * static_cast<float>(n);
        }
        std::vector<const nsPDFData::CTextWord*> words;
        for (const CTextLine* line : row_)
            for (const nsPDFData::CTextBase* child : line->children)
                if (const auto* word = AsWord(child)) words.push_back(word);
        if (!inCell_) {
            const auto stacked = StackedLines(words);
            if (!stacked.empty()) {
                FlushStacked(stacked, paragraphTop);
                return;
            }
        }
        // A cell's height is the table's: its lines keep their boxes, and its words their own
        // raises (a reader wraps a cell's text, and a run written larger to be raised can come
        // out wider and wrap a line of the page's width).
        const RowPlace place = inCell_
                                   ? RowPlace{std::numeric_limits<float>::quiet_NaN(), {}}
                                   : PlaceRowOnBaseline(slide_, words, paragraphTop, top, bottom);
        // A line under one set lower to stand on its baseline (a script stacked under it, as a
        // line of its own) keeps its place however little room that leaves it: the reader
        // shows it.
        const float leastShare = lowered_ ? kLeastShareUnderLowered : 0.5f;
        const bool onBaseline = std::isfinite(place.spacing);
        lowered_ = onBaseline && paragraphTop + place.spacing > bottom;
        float spacing = onBaseline ? place.spacing
                                   : ShownSpacing(bottom - paragraphTop, bottom - top, leastShare);
        // Under lines stacked on a row, a row spaced by little of its height (a script stacked
        // under the row's raised one) would be hidden by the reader.
        if (afterStacked_ && onBaseline)
            spacing = std::max(spacing, kLeastShareShown * (bottom - top));
        afterStacked_ = false;
        text_.Add(WriteRowParagraph(slide_, row_, left_, spacing, inCell_,
                                    onBaseline ? 0.0f : leastShare, place.raise));
        // The next row starts where the reader ends one on its baseline. A row given its whole
        // height stands lower than the page has it, and the rows after it keep the page's pitch
        // from it: caught up, each would be short of room and given its whole height again.
        previousBottom_ = onBaseline ? paragraphTop + spacing : bottom;
        row_.clear();
    }

    // Lines stacked on the row (a fraction's numerators over its denominators), each a
    // paragraph on its own baseline, from `paragraphTop` down: on one baseline the flat words
    // of the others would strike its line or stand far from their places.
    void FlushStacked(const std::vector<std::vector<const nsPDFData::CTextWord*>>& lines,
                      float paragraphTop) {
        for (const auto& line : lines) {
            float top = line.front()->y;
            float bottom = line.front()->y + line.front()->h;
            float x = line.front()->x;
            for (const nsPDFData::CTextWord* word : line) {
                top = std::min(top, word->y);
                bottom = std::max(bottom, word->y + word->h);
                x = std::min(x, word->x);
            }
            const RowPlace place = PlaceLineOnBaseline(slide_, line, paragraphTop, top, bottom);
            const bool onBaseline = std::isfinite(place.spacing);
            const float spacing = onBaseline
                                      ? place.spacing
                                      : ShownSpacing(bottom - paragraphTop, bottom - top, 0.5f);
            text_.Add(WriteWordsParagraph(slide_, line, x - left_, spacing, false, place.raise));
            lowered_ = onBaseline && paragraphTop + spacing > bottom;
            paragraphTop = onBaseline ? paragraphTop + spacing : bottom;
        }
        previousBottom_ = paragraphTop;
        afterStacked_ = true;
        row_.clear();
    }

    SlideContext& slide_;
    float previousBottom_;
    float left_;
    bool inCell_;
    bool lowered_ = false;
    bool afterStacked_ = false;  // the last row was written a paragraph a stacked line
    std::vector<const CTextLine*> row_;
    const CTextLine* leftmost_ = nullptr;  // of row_
    RowLines stacked_;                     // of row_
    CTextPieces text_;
};

std::wstring CellBody(SlideContext& slide, const CTextBase* content, float left, float top);

// A table inside a cell cannot be a table there: its cells' texts follow one another.
std::wstring NestedTableParagraphs(SlideContext& slide, const CLogicTable& table) {
    std::wstring text;
    for (const LogicTableCell* cell : table.cells) {
        if (!cell || !cell->content) continue;
        text += WriteCellText(slide, *cell, cell->content->x, cell->content->y);
    }
    return text;
}

std::wstring CellBody(SlideContext& slide, const CTextBase* content, float left, float top) {
    if (!content) return EmptyCellParagraph();
    LineFlow flow(slide, top, left, true);
    for (const CTextBase* entry : TextItemEntries(*content)) {
        if (const auto* table = AsTable(entry)) {
            flow.AddText(NestedTableParagraphs(slide, *table));
        } else if (const auto* line = AsLine(entry)) {
            flow.Add(*line);
        }
    }
    return flow.Take(EmptyCellParagraph());
}

}  // namespace

namespace {

// Containers nested in a text item give their own lines and tables in place.
void CollectEntries(const CTextLine& container, std::vector<const CTextBase*>& entries) {
    for (const CTextBase* member : container.members) {
        const auto* line = AsLine(member);
        if (line && !AsTable(line) && !line->members.empty()) {
            CollectEntries(*line, entries);
        } else if (member) {
            entries.push_back(member);
        }
    }
}

}  // namespace

std::vector<const CTextBase*> TextItemEntries(const CTextBase& item) {
    std::vector<const CTextBase*> entries;
    const auto* container = AsLine(&item);
    if (!container) return entries;
    if (container->members.empty()) {
        if (!container->children.empty()) entries.push_back(container);
        return entries;
    }
    CollectEntries(*container, entries);
    return entries;
}

std::wstring WriteLinesBody(SlideContext& slide, const std::vector<const CTextLine*>& lines,
                            float top, float left) {
    LineFlow flow(slide, top, left);
    for (const CTextLine* line : lines) flow.Add(*line);
    return flow.Take(EmptyParagraph());
}

std::wstring WriteCellText(SlideContext& slide, const LogicTableCell& cell, float left, float top) {
    if (!cell.content) return EmptyCellParagraph();
    return CellBody(slide, cell.content, left, top);
}

std::wstring WriteDrawingTable(SlideContext& slide, const CLogicTable& table) {
    return WriteDrawingTableXml(
        table,
        [&slide](const LogicTableCell& cell, float x, float y) {
            return WriteCellText(slide, cell, x, y);
        },
        slide.scale);
}
