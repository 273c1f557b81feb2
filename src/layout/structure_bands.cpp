// The area text arranged into bands, columns and lines, and bands cut into rows.

#include <iterator>

#include "layout/page_tree.h"
#include "layout/paragraphs.h"
#include "layout/rect_ops.h"
#include "layout/structure_tables.h"
#include "model/geometry.h"

namespace nsPDFData {

namespace {

// A new empty container that borrows the words it will be given.
CTextLine* NewBorrowingContainer(int32_t kind) {
    const CTextLine pattern(kind);
    return new CTextLineCopy(pattern);
}

// Moves the members of `from` to the end of `into`'s members and grows `into`'s box.
void TakeMembers(CTextLine& into, CTextLine& from) {
    into.members.splice(into.members.end(), from.members);
    SetRect(into, RectUnion(RectOf(from), RectOf(into)));
}

RectF RowGap(float top, float height) {
    return RectF{0, top, 0, height};
}

float Bottom(const CTextBase& item) {
    return item.y + item.h;
}

// The row gap between two lines of a column, if any.
bool GapBetweenLines(CTextBase& upper, CTextBase& lower, MeasureTextFn measure,
                     bool keepFlowingLines, RectF& gap) {
    if (keepFlowingLines && LineFlowsOn(upper, lower)) return false;
    const float overlap = RectIntersection(RectOf(lower), RectOf(upper)).h;
    if (overlap < -2) {
        gap = RowGap(Bottom(upper), lower.y - Bottom(upper));
        return true;
    }
    if (overlap < 0) {
        const float middle = lower.y - (lower.y - Bottom(upper)) * 0.5f;
        gap = RowGap(middle - 1, 2);
        return true;
    }
    // Overlapping lines still stand apart when their boxes are taller than their text. Table
    // cells may still cut these words' text, and a word keeps the width measured first: widths
    // are measured with the heights.
    const float heights =
        LineTextHeight(upper, measure.ExtentOnly()) + LineTextHeight(lower, measure.ExtentOnly());
    if (heights * 0.8f < Bottom(lower) - upper.y) {
        const float middle = lower.y + (Bottom(upper) - lower.y) * 0.5f;
        gap = RowGap(middle - 1, 2);
        return true;
    }
    return false;
}

GapList ColumnRowGaps(const CTextLine& column, const CTextLine& band, MeasureTextFn measure,
                      bool keepFlowingLines) {
    GapList gaps;
    if (column.members.empty()) return gaps;
    const CTextBase& first = *column.members.front();
    if (first.y > band.y + 4) gaps.push_back(RowGap(band.y + 4, first.y - (band.y + 4)));
    for (auto it = column.members.begin(); std::next(it) != column.members.end(); ++it) {
        RectF gap;
        if (GapBetweenLines(**it, **std::next(it), measure, keepFlowingLines, gap)) {
            gaps.push_back(gap);
        }
    }
    const CTextBase& last = *column.members.back();
    const float floor = Bottom(band) - 4;
    if (Bottom(last) < floor) gaps.push_back(RowGap(Bottom(last), floor - Bottom(last)));
    return gaps;
}

// The row gaps that run across every column of the band; empty when some column has none.
GapList SharedRowGaps(const CTextLine& band, MeasureTextFn measure, bool keepFlowingLines) {
    GapList shared;
    bool first = true;
    for (const CTextBase* member : band.members) {
        const CTextLine* column = AsLine(member);
        if (!column) continue;
        GapList gaps = ColumnRowGaps(*column, band, measure, keepFlowingLines);
        if (gaps.empty()) return {};
        if (first) {
            shared = std::move(gaps);
            first = false;
        } else {
            IntersectGapsInY(shared, gaps);
        }
        if (shared.empty()) return {};
    }
    return shared;
}

// Moves the leading lines of each column whose middle lies above `cut` into a new band.
CTextLine* CutBandAbove(CTextLine& band, float cut) {
    CTextLine* upper = NewBorrowingContainer(kKindBlock);
    for (CTextBase* member : band.members) {
        CTextLine* column = AsLine(member);
        if (!column) continue;
        CTextLine* piece = nullptr;
        while (!column->members.empty()) {
            CTextBase* line = column->members.front();
            if (!(line->y + 0.5f * line->h < cut)) break;
            if (!piece) {
                piece = NewBorrowingContainer(kKindParagraph);
                upper->members.push_back(piece);
            }
            column->members.pop_front();
            piece->members.push_back(line);
        }
    }
    RecomputeBox(*upper);
    return upper;
}

// Appends the item to the list, or deletes it when it holds no column any more.
void KeepUnlessEmpty(CTextLine* band, ItemList& list) {
    if (band->members.empty()) {
        delete band;
        return;
    }
    list.push_back(band);
}

void SplitBand(CTextLine* band, ItemList& list, MeasureTextFn measure, bool keepFlowingLines) {
    const GapList gaps = SharedRowGaps(*band, measure, keepFlowingLines);
    if (gaps.empty()) {
        list.push_back(band);
        return;
    }
    for (const RectF& gap : gaps) {
        KeepUnlessEmpty(CutBandAbove(*band, gap.y + 0.5f * gap.h), list);
    }
    for (auto it = band->members.begin(); it != band->members.end();) {
        const CTextLine* column = AsLine(*it);
        it = column && column->members.empty() ? DestroyAt(band->members, it) : std::next(it);
    }
    RecomputeBox(*band);
    KeepUnlessEmpty(band, list);
}

}  // namespace

void MergeOverlappingBands(ItemList& textList) {
    textList.sort(LessByTop);
    auto current = textList.begin();
    if (current == textList.end()) return;
    for (auto next = std::next(current); next != textList.end();) {
        CTextLine* c = AsLine(*current);
        CTextLine* n = AsLine(*next);
        if (c && n && RectIntersection(RectOf(*n), RectOf(*c)).h > 0) {
            TakeMembers(*c, *n);
            next = DestroyAt(textList, next);
        } else {
            current = next++;
        }
    }
}

void MergeBandColumns(ItemList& textList) {
    for (CTextBase* item : textList) {
        CTextLine* band = AsLine(item);
        if (!band || band->members.empty()) continue;
        band->members.sort(LessByLeft);
        auto current = band->members.begin();
        for (auto next = std::next(current); next != band->members.end();) {
            CTextLine* c = AsLine(*current);
            CTextLine* n = AsLine(*next);
            if (c && n && RectIntersection(RectOf(*n), RectOf(*c)).w > 0) {
                TakeMembers(*c, *n);
                next = DestroyAt(band->members, next);
            } else {
                if (c) c->members.sort(LessByTop);
                current = next++;
            }
        }
        if (CTextLine* last = AsLine(*current)) last->members.sort(LessByTop);
        RecomputeBox(*band);
    }
}

void SplitBandsIntoRows(ItemList& textList, MeasureTextFn measure, bool keepFlowingLines) {
    ItemList pending;
    pending.swap(textList);
    while (!pending.empty()) {
        CTextBase* item = pending.front();
        pending.pop_front();
        CTextLine* band = AsLine(item);
        if (!band || band->members.empty()) {
            delete item;
        } else if (band->members.size() == 1) {
            textList.push_back(band);
        } else {
            SplitBand(band, textList, measure, keepFlowingLines);
        }
    }
}

}  // namespace nsPDFData
