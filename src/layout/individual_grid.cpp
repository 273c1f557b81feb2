/*
 * Builds a regular table grid from bands of text in two steps. The first finds the boundaries
 * between neighbouring bands and the column gaps that run through all of them; the second turns
 * these into row and column edges. An existing line close to a boundary or gap is straightened and
 * reused, otherwise a new line is drawn through the middle. The outermost edges then give the
 * table its box.
 */
#include "layout/individual_grid.h"

#include <algorithm>
#include <iterator>

#include "layout/page_tree.h"
#include "layout/rect_ops.h"
#include "layout/structure_lines.h"
#include "layout/table_grid.h"

namespace nsPDFData {

namespace {

void AddRowEdges(const RowPairList& rowPairs, CMarkedArea& area, std::vector<float>& rowEdges) {
    // New edges wait here until the loop ends, so a pair is matched only against edges the area
    // had before.
    std::vector<float> added;
    for (const RowPair& pair : rowPairs) {
        float edge = 0;
        if (FindRowEdge(rowEdges, pair, edge)) {
            StraightenLinesAt(area, true, edge);
        } else {
            const float middle = RowPairMiddle(pair);
            added.push_back(middle);
            area.horizontalLines.push_back(NewUserLine(area.x, middle, area.w, 1));
        }
    }
    rowEdges.insert(rowEdges.end(), added.begin(), added.end());
    std::stable_sort(rowEdges.begin(), rowEdges.end(), LessFloat);
}

void AddColumnEdges(const GapList& gaps, CMarkedArea& area, std::vector<float>& columnEdges) {
    std::vector<float> added;
    for (const RectF& gap : gaps) {
        const float right = gap.x + gap.w;
        // A gap from 100 to 110 accepts an edge from 96 to 114. Only the first edge not left of 96
        // is tried; if it lies beyond 114, a new line is drawn at 105.
        const auto match = std::find_if(columnEdges.begin(), columnEdges.end(), [&](float e) {
            return gap.x - 4 <= e;  // edges left of the gap are passed over
        });
        if (match != columnEdges.end() && *match <= right + 4) {
            StraightenLinesAt(area, false, *match);
        } else {
            const float middle = gap.x + 0.5f * gap.w;
            added.push_back(middle);
            area.verticalLines.push_back(NewUserLine(middle, area.y, 1, area.h));
        }
    }
    columnEdges.insert(columnEdges.end(), added.begin(), added.end());
    std::stable_sort(columnEdges.begin(), columnEdges.end(), LessFloat);
}

}  // namespace

void CollectGapsAndRowPairs(const ItemList& textList, const CMarkedArea& area,
                            RowPairList& rowPairs, GapList& commonGaps) {
    const RectF box = RectOf(area);
    // Starts as one gap over the full width, to be narrowed band by band. A list without bands
    // leaves it whole.
    commonGaps = {RectF{area.x, 1, area.w, 1}};
    for (const CTextBase* item : textList) {
        const CTextLine* band = AsLine(item);
        if (!band) continue;
        IntersectGapsInX(commonGaps, BandColumnGaps(*band, box));
        // An empty set cannot grow again by intersection.
        if (commonGaps.empty()) break;
    }
    rowPairs.clear();
    // Neighbours are taken in list order, not by position, so four bands in a row give three
    // pairs.
    for (auto it = textList.begin(); it != textList.end(); ++it) {
        auto next = std::next(it);
        if (next == textList.end()) break;
        const CTextLine* below = AsLine(*next);
        if (below) rowPairs.push_back(MakeRowPair(**it, *below));
    }
}

CLogicTable* BuildIndividualDataGrid(ItemList& textList, CMarkedArea& area,
                                     const RowPairList& rowPairs, const GapList& commonGaps) {
    std::vector<float> columnEdges = LineEdges(area.verticalLines, false);
    std::vector<float> rowEdges = LineEdges(area.horizontalLines, true);
    textList.sort(LessByTop);
    SortLinesByTop(area.horizontalLines);
    AddRowEdges(rowPairs, area, rowEdges);
    SortLinesByLeft(area.verticalLines);
    AddColumnEdges(commonGaps, area, columnEdges);
    // Without an edge in each direction the table has no box.
    if (rowEdges.empty() || columnEdges.empty()) return nullptr;
    auto* table = new CLogicTable;
    // The box is read before the edge vectors are moved into the table. It relies on both being
    // sorted; a single edge in a direction gives a size of 0 there.
    table->x = columnEdges.front();
    table->y = rowEdges.front();
    table->w = columnEdges.back() - columnEdges.front();
    table->h = rowEdges.back() - rowEdges.front();
    table->columnEdges = std::move(columnEdges);
    table->rowEdges = std::move(rowEdges);
    return table;
}

}  // namespace nsPDFData
