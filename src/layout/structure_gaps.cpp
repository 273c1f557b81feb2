// Gap lists of the text-structure builders and the order-key tests they share.

#include "layout/cell_text.h"
#include "layout/page_tree.h"
#include "layout/rect_ops.h"
#include "layout/structure_tables.h"
#include "model/geometry.h"

namespace nsPDFData {

namespace {

// Each gap of one list meets each gap of the other, so a wide gap can yield several pieces: 0-10
// and 20-30 against 5-25 give 5-10 and 20-25. The result is a fresh list, so callers may assign it
// over an input.
template <typename Keep>
GapList Intersect(const GapList& first, const GapList& second, Keep keep) {
    GapList out;
    for (const RectF& a : first) {
        for (const RectF& b : second) {
            const RectF both = RectIntersection(b, a);
            if (keep(both)) out.push_back(both);
        }
    }
    return out;
}

// Gaps that merely touch share a width of 0 and are dropped.
bool Wide(const RectF& r) {
    return r.w > 0;
}
bool High(const RectF& r) {
    return r.h > 0;
}

// Top and height are fixed at 1, so intersections in x keep a positive y, which MergeCandidateGaps
// reads as "still in use".
RectF ColumnGap(float left, float right) {
    return RectF{left, 1, right - left, 1};
}

}  // namespace

void IntersectGapsInY(GapList& gaps, const GapList& other) {
    gaps = Intersect(gaps, other, High);
}

void IntersectGapsInX(GapList& gaps, const GapList& other) {
    gaps = Intersect(gaps, other, Wide);
}

void SharedGapsInX(GapList& out, const GapList& first, const GapList& second) {
    out = Intersect(first, second, Wide);
}

// Columns must stand left to right. The outer gaps start from 1000 beyond the area, so a column
// overhanging its edge still has a gap beside it.
GapList BandColumnGaps(const CTextLine& band, const RectF& area) {
    const float farLeft = area.x - 1000, farRight = area.x + area.w + 1000;
    std::vector<const CTextBase*> columns(band.members.begin(), band.members.end());
    // A band without columns blocks nothing.
    if (columns.empty()) return {ColumnGap(farLeft, farRight)};
    GapList gaps{ColumnGap(farLeft, columns.front()->x)};
    for (size_t k = 0; k + 1 < columns.size(); ++k) {
        const float right = columns[k]->x + columns[k]->w;
        if (right < columns[k + 1]->x) gaps.push_back(ColumnGap(right, columns[k + 1]->x));
    }
    gaps.push_back(ColumnGap(columns.back()->x + columns.back()->w, farRight));
    return gaps;
}

// The strip is as tall as the lower band's first line only, so a tall band does not widen
// FindRowEdge's window.
RowPair MakeRowPair(const CTextBase& band, const CTextLine& below) {
    return RowPair{RectOf(band), RectF{below.x, below.y, below.w, FirstLineHeight(below)}};
}

bool LineFlowsOn(const CTextBase& upper, const CTextBase& lower) {
    const KeyRange above = LineKeyRange(upper), next = LineKeyRange(lower);
    // A line without words continues nothing and is continued by nothing.
    if (above.first > above.last || next.first > next.last) return false;
    // Keys 3 to 7 above and 8 to 12 below flow on; with 9 to 12 below they do not.
    return next.first == above.last + 1;
}

void MarkLineWordsTaken(CTextLine& line) {
    for (CTextBase* child : line.children) {
        if (auto* word = AsWord(child)) word->orderKey = -1;
    }
}

}  // namespace nsPDFData
