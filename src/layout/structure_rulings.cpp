/*
 * Turns the white space between bands and columns of text into the area's horizontal and vertical
 * rulings. BuildStructureRulings collects column gaps, those shared by all bands and those beside
 * flowing or wrapped text, and the pairs of neighbouring bands that need a row line. The pairs
 * become row separators, snapped to existing edges where one fits. The merged gaps become column
 * separators, which take matching lines out of the area's list, fit them to the row groups and
 * finally hand them back. Row separators come first because they decide where a row group ends.
 */
#include "layout/structure_rulings.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "layout/page_tree.h"
#include "layout/rect_ops.h"
#include "layout/structure_lines.h"
#include "layout/table_grid.h"
#include "model/geometry.h"

namespace nsPDFData {

namespace {

// An empty list means that no ruling has been found or drawn at x yet; SetVerticalSegments then
// draws one in the first row group where no column is in the way.
struct ColumnSeparator {
    float x = 0;
    LineList lines;  // owned while the pass runs
};

std::vector<CTextLine*> Bands(const ItemList& textList) {
    std::vector<CTextLine*> bands;
    for (CTextBase* item : textList) {
        if (CTextLine* band = AsLine(item)) bands.push_back(band);
    }
    return bands;
}

std::vector<const CTextLine*> Columns(const CTextLine& band) {
    std::vector<const CTextLine*> columns;
    for (const CTextBase* member : band.members) {
        if (const CTextLine* column = AsLine(member)) columns.push_back(column);
    }
    return columns;
}

float Right(const CTextBase& item) {
    return item.x + item.w;
}
float Right(const RectF& r) {
    return r.x + r.w;
}

// Only the smallest and largest keys are kept: columns holding 3-5 and 8-9 give 3-9, and the hole
// between them goes unnoticed.
KeyRange ColumnsKeyRange(const std::vector<const CTextLine*>& columns) {
    KeyRange range;
    for (const CTextLine* column : columns) {
        for (const CTextBase* line : column->members) {
            const KeyRange own = LineKeyRange(*line);
            range.first = std::min(range.first, own.first);
            range.last = std::max(range.last, own.last);
        }
    }
    return range;
}

// Adds the gaps around text that flows from a band into the next one between two shared gaps;
// true when some text did.
bool AddFlowingTextGaps(const GapList& shared, const CTextLine& band, const CTextLine& next,
                        GapList& candidates) {
    bool joined = false;
    const std::vector<const CTextLine*> bandColumns = Columns(band), nextColumns = Columns(next);
    for (size_t j = 0; j + 1 < shared.size(); ++j) {
        const auto m = CollectColumnsBetweenGaps(shared[j], shared[j + 1], band);
        const auto o = CollectColumnsBetweenGaps(shared[j], shared[j + 1], next);
        if (!TextFlowsOn(m, o)) continue;
        // TextFlowsOn refuses empty lists, so front() and back() have an element here. A gap to
        // the left of the first column in both bands separates nothing and is not added; the same
        // holds on the right.
        if (m.front() != bandColumns.front() || o.front() != nextColumns.front()) {
            candidates.push_back(shared[j]);
        }
        if (m.back() != bandColumns.back() || o.back() != nextColumns.back()) {
            candidates.push_back(shared[j + 1]);
        }
        // The caller then records no row pair for these two bands, so the text flowing between
        // them gets no separator of its own.
        joined = true;
    }
    return joined;
}

// The white space beside each column holding wrapped lines.
void AddWrappedColumnGaps(const CTextLine& band, GapList& candidates) {
    const std::vector<const CTextLine*> columns = Columns(band);
    for (size_t k = 0; k < columns.size(); ++k) {
        if (!ColumnHasWrappedLines(*columns[k])) continue;
        const CTextLine& column = *columns[k];
        if (k > 0) {
            // Columns that overlap would give a negative width here, which MergeCandidateGaps
            // discards.
            const float left = Right(*columns[k - 1]);
            candidates.push_back(RectF{left, 1, column.x - left, 1});
        }
        if (k + 1 < columns.size()) {
            candidates.push_back(RectF{Right(column), 1, columns[k + 1]->x - Right(column), 1});
        }
    }
}

// Narrows each candidate to what it shares with the candidates overlapping it.
GapList MergeCandidateGaps(GapList candidates) {
    // With the gaps in order of their left edges, the inner loop can stop at the first one that
    // begins beyond the current gap.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const RectF& a, const RectF& b) { return a.x < b.x; });
    GapList final;
    for (size_t g = 0; g < candidates.size(); ++g) {
        if (!(candidates[g].y > 0)) continue;
        RectF current = candidates[g];
        for (size_t h = 0; h < candidates.size(); ++h) {
            if (h == g) continue;
            if (Right(current) < candidates[h].x) break;
            const RectF both = RectIntersection(candidates[h], current);
            if (both.w > 1) {
                current.x = both.x;
                current.w = both.w;
                // Here y serves as a mark: gaps arrive with y at 1, and -1 means that this result
                // already covers them. So 100-140 and 120-160 become the single gap 120-140. A
                // marked gap starts no result of its own but still narrows later ones: 150-170
                // then becomes 150-160.
                candidates[h].y = -1;
            }
        }
        if (current.w > 1) final.push_back(current);
    }
    return final;
}

std::vector<float> RowSeparators(const RowPairList& pairs, const std::vector<float>& rowEdges,
                                 CMarkedArea& area) {
    std::vector<float> separators;
    for (const RowPair& pair : pairs) {
        float edge = 0;
        if (FindRowEdge(rowEdges, pair, edge)) {
            separators.push_back(edge);
            StraightenLinesAt(area, true, edge);
        } else {
            // The row edges were collected beforehand, so a line added here is not an edge that a
            // later pair can snap to.
            const float middle = RowPairMiddle(pair);
            separators.push_back(middle);
            area.horizontalLines.push_back(NewUserLine(area.x, middle, area.w, 1));
            // Sorted again at once, because StraightenLinesAt may run for the next pair and needs
            // the list in order.
            SortLinesByTop(area.horizontalLines);
        }
    }
    // SetVerticalSegments takes the first separator inside its window, which has to be the
    // topmost.
    std::stable_sort(separators.begin(), separators.end(), LessFloat);
    return separators;
}

std::vector<ColumnSeparator> ColumnSeparators(const GapList& gaps,
                                              const std::vector<float>& columnEdges,
                                              CMarkedArea& area) {
    std::vector<ColumnSeparator> separators;
    for (const RectF& gap : gaps) {
        // The first edge from 4 points left of the gap onwards. For a gap 200-220 and edges 0, 205
        // and 500, it is 205. With only 0 and 500, the match 500 lies beyond 224, so the separator
        // goes to the middle of the gap, 210.
        auto match = std::find_if(columnEdges.begin(), columnEdges.end(),
                                  [&](float e) { return e >= gap.x - 4; });
        if (match == columnEdges.end() || *match > Right(gap) + 4) {
            separators.push_back({gap.x + 0.5f * gap.w, {}});
            continue;
        }
        // A gap on the table's outer border adds nothing.
        if (match == columnEdges.begin() || std::next(match) == columnEdges.end()) continue;
        ColumnSeparator separator{*match, {}};
        // The lines at this edge leave the area's list, and the separator alone holds them until
        // BuildStructureRulings splices them back.
        for (auto it = area.verticalLines.begin(); it != area.verticalLines.end();) {
            if (std::fabs((*it)->ruling.x - *match) <= 4) {
                separator.lines.push_back(*it);
                it = area.verticalLines.erase(it);
            } else {
                ++it;
            }
        }
        SortLinesByTop(separator.lines);
        separators.push_back(std::move(separator));
    }
    return separators;
}

// A column may reach 1 point over the line: one from 100 to 200 is crossed at 102 but not at 101.
bool CrossesColumn(float x, const std::vector<CTextLine*>& group) {
    for (const CTextLine* band : group) {
        for (const CTextBase* column : band->members) {
            if (column->x + 1 < x && x < Right(*column) - 1) return true;
        }
    }
    return false;
}

// Makes the separator's lines cover the row group from top to bottom exactly once.
void SetSegment(ColumnSeparator& separator, float top, float bottom, CMarkedArea& area) {
    LineList& lines = separator.lines;
    PageGraphic* upper = nullptr;
    PageGraphic* lower = nullptr;
    const float top4 = top + 4;
    for (auto it = lines.begin(); it != lines.end();) {
        PageGraphic* line = *it;
        const float t = line->ruling.y, l = LineBottom(*line) + 4;
        if (l < top) {
            ++it;
            continue;
        }
        // The lines are sorted by top, so the remaining ones start below the group too.
        if (bottom + 4 < t) break;
        const bool startsAbove = t<top4, startsInside = t> top4;
        const bool endsBelow = l > bottom, endsInside = l < bottom;
        bool drop = false;
        if (startsInside && endsInside) {
            drop = true;
        } else if (startsAbove && endsBelow) {
            // One line that spans the group fills both roles, and partial pieces met after it are
            // redundant and dropped.
            upper = lower = line;
        } else if (startsAbove && endsInside) {
            drop = upper && upper == lower;
            if (!drop) upper = line;
        } else if (startsInside && endsBelow) {
            drop = upper && upper == lower;
            if (!drop) lower = line;
        }
        // A line starting exactly at top + 4 or ending exactly at the bottom is passed over.
        if (drop) {
            it = lines.erase(it);
            DeleteAreaLine(area, line);
        } else {
            ++it;
        }
    }
    // A lone upper piece grows down to the end of the group. The next group starts there and can
    // find it as its upper piece again, so one line may grow through several rows.
    if (upper && !lower) {
        upper->ruling.h = bottom - upper->ruling.y;
    } else if (upper && lower && upper != lower) {
        // The lower line's bottom is read before that line is deleted.
        upper->ruling.h = LineBottom(*lower) - upper->ruling.y;
        lines.remove(lower);
        DeleteAreaLine(area, lower);
    } else if (lower && !upper) {
        // The height is worked out before the top moves, because LineBottom has to see the line as
        // it was.
        lower->ruling.h = LineBottom(*lower) - top;
        lower->ruling.y = top;
    } else if (!upper && !lower) {
        lines.push_back(NewUserLine(separator.x, top, 1, bottom - top));
        SortLinesByTop(lines);
    }
}

// The vertical segments of every row group: bands between two row separators.
void SetVerticalSegments(const std::vector<CTextLine*>& bands,
                         const std::vector<float>& rowSeparators,
                         std::vector<ColumnSeparator>& columnSeparators, CMarkedArea& area) {
    float top = area.y;
    size_t start = 0;
    while (start < bands.size()) {
        const CTextLine& first = *bands[start];
        // A separator ends the group when it lies between 40% down the group's first band and 60%
        // down a later one. For bands at 100 and 130, both 20 high, that is between 108 and 142.
        // Without such a separator the later band joins the group, and the last group runs to the
        // bottom of the area.
        const float lo = first.y + 0.4f * first.h;
        float bottom = area.y + area.h;
        size_t end = start + 1;
        for (; end < bands.size(); ++end) {
            const float hi = bands[end]->y + 0.6f * bands[end]->h;
            auto s = std::find_if(rowSeparators.begin(), rowSeparators.end(),
                                  [&](float y) { return lo < y && y < hi; });
            if (s != rowSeparators.end()) {
                bottom = *s;
                break;
            }
        }
        const std::vector<CTextLine*> group(bands.begin() + static_cast<long>(start),
                                            bands.begin() + static_cast<long>(end));
        for (ColumnSeparator& separator : columnSeparators) {
            // A separator that would cut through text is passed over for this group, and the lines
            // it already holds stay as they are.
            if (CrossesColumn(separator.x, group)) continue;
            if (separator.lines.empty()) {
                separator.lines.push_back(NewUserLine(separator.x, top, 1, bottom - top));
            } else {
                SetSegment(separator, top, bottom, area);
            }
        }
        top = bottom;
        start = end;
    }
}

}  // namespace

// Takes the columns lying between the two gaps, with less than half a point of overhang on either
// side. Between a gap ending at 100 and one starting at 200, a column from 99.6 to 200.4 counts,
// but one starting at 99 does not. Stopping early relies on the columns standing left to right.
std::vector<const CTextLine*> CollectColumnsBetweenGaps(const RectF& leftGap, const RectF& rightGap,
                                                        const CTextLine& band) {
    std::vector<const CTextLine*> columns;
    const float g = leftGap.x + leftGap.w;
    for (const CTextLine* column : Columns(band)) {
        if (g > column->x + 0.5f) continue;
        if (rightGap.x < Right(*column) - 0.5f) break;
        if (g < column->x + 0.5f && rightGap.x > Right(*column) - 0.5f) columns.push_back(column);
    }
    return columns;
}

// The last key of the upper columns must come right before the first key of the lower ones. An
// empty side flows into nothing.
bool TextFlowsOn(const std::vector<const CTextLine*>& upper,
                 const std::vector<const CTextLine*>& lower) {
    if (upper.empty() || lower.empty()) return false;
    return ColumnsKeyRange(upper).last + 1 == ColumnsKeyRange(lower).first;
}

// One pair of neighbouring lines is enough. They must overlap by less than half the smaller
// height, so pieces side by side on one line do not count: heights of 12 and 10 need an overlap
// below 5.
bool ColumnHasWrappedLines(const CTextLine& column) {
    for (auto it = column.members.begin(); it != column.members.end(); ++it) {
        auto next = std::next(it);
        if (next == column.members.end()) break;
        const CTextBase& u = **it;
        const CTextBase& l = **next;
        const float overlap = RectIntersection(RectOf(l), RectOf(u)).h;
        if (overlap < 0.5f * std::min(u.h, l.h) && LineFlowsOn(u, l)) return true;
    }
    return false;
}

void BuildStructureRulings(ItemList& textList, CMarkedArea& area) {
    const RectF box = RectOf(area);
    std::vector<CTextLine*> bands = Bands(textList);
    std::vector<GapList> bandGaps;
    for (const CTextLine* band : bands) bandGaps.push_back(BandColumnGaps(*band, box));

    // Starting from the area's own width clips off the 1000-point margins that BandColumnGaps
    // adds.
    GapList candidates{RectF{area.x, 1, area.w, 1}};
    for (const GapList& gaps : bandGaps) {
        IntersectGapsInX(candidates, gaps);
        if (candidates.empty()) break;
    }

    RowPairList pairs;
    GapList shared;
    if (bandGaps.size() >= 2) SharedGapsInX(shared, bandGaps[0], bandGaps[1]);
    for (size_t k = 0; k < bands.size(); ++k) {
        const CTextLine* next = k + 1 < bands.size() ? bands[k + 1] : nullptr;
        bool joined = false;
        if (next && shared.size() >= 2) {
            joined = AddFlowingTextGaps(shared, *bands[k], *next, candidates);
        }
        AddWrappedColumnGaps(*bands[k], candidates);
        if (next && !joined) pairs.push_back(MakeRowPair(*bands[k], *next));
    }
    const GapList finalGaps = MergeCandidateGaps(std::move(candidates));

    // The edges are read before rulings are moved, added or deleted, so separators are matched
    // against the lines the area came with.
    const std::vector<float> columnEdges = LineEdges(area.verticalLines, false);
    const std::vector<float> rowEdges = LineEdges(area.horizontalLines, true);
    textList.sort(LessByTop);
    SortLinesByTop(area.horizontalLines);
    SortLinesByLeft(area.verticalLines);
    // Collected anew because the sort may have changed the order, and row groups are built from
    // the top down.
    bands = Bands(textList);

    const std::vector<float> rowSeparators = RowSeparators(pairs, rowEdges, area);
    std::vector<ColumnSeparator> columnSeparators = ColumnSeparators(finalGaps, columnEdges, area);
    SetVerticalSegments(bands, rowSeparators, columnSeparators, area);
    // Hands back the lines taken by ColumnSeparators along with the newly drawn ones; without this
    // the area would lose them.
    for (ColumnSeparator& separator : columnSeparators) {
        area.verticalLines.splice(area.verticalLines.end(), separator.lines);
    }
    SortLinesByLeft(area.verticalLines);
}

}  // namespace nsPDFData
