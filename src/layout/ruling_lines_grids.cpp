// Candidate grids: connected clusters of ruling lines turned into framed table areas.

#include <cmath>
#include <iterator>

#include "layout/ruling_lines.h"
#include "model/geometry.h"

namespace nsPDFData {

namespace {

using Split = bool (*)(const RectF& line, const RectF& cluster);

bool JoinsVertically(const RectF& line, const RectF& cluster) {
    return RectIntersectionGrown(line, cluster, 4).h > 0;
}

bool JoinsHorizontally(const RectF& line, const RectF& cluster) {
    return RectIntersectionGrown(line, cluster, 4).w > 0;
}

// Cuts sorted lines into clusters whose boxes stay within 4 points of each next line.
void SplitIntoClusters(const LineList& lines, Split joins, LineCluster& parent) {
    LineCluster* current = nullptr;
    for (PageGraphic* line : lines) {
        const RectF box = LineBox(*line);
        if (current && joins(box, current->box)) {
            current->box = RectUnion(current->box, box);
        } else {
            parent.children.push_back(std::make_unique<LineCluster>());
            current = parent.children.back().get();
            current->box = box;
        }
        current->lines.push_back(line);
    }
}

// A grid keeps its horizontal and vertical lines apart.
void SeparateGridLines(LineCluster& grid) {
    LineList horizontal;
    for (PageGraphic* line : grid.lines) {
        (line->ruling.horizontal ? horizontal : grid.verticalLines).push_back(line);
    }
    grid.lines.swap(horizontal);
}

bool Near(float a, float b) {
    return std::fabs(a - b) < 4;
}

// Lines on the frame are skipped because the area already has its own frame lines there. The rest
// are copied, so deleting an area's inner line later leaves the page's graphics alone.
void CopyInnerLines(const LineList& from, LineList& to, bool horizontal, const RectF& frame) {
    for (const PageGraphic* line : from) {
        const RectF box = LineBox(*line);
        const bool onFrame = horizontal
                                 ? Near(box.y, frame.y) || Near(box.y + box.h, frame.y + frame.h)
                                 : Near(box.x, frame.x) || Near(box.x + box.w, frame.x + frame.w);
        if (!onFrame) to.push_back(NewUserLine(box.x, box.y, box.w, box.h));
    }
}

// Compares pointers, not positions, so an inner line that runs close to the frame is not taken for
// it.
bool IsFrameLine(const CMarkedArea& area, const PageGraphic* line) {
    return line == area.leftLine || line == area.rightLine || line == area.topLine ||
           line == area.bottomLine;
}

struct BoxSides {
    PageGraphic* left = nullptr;   // vertical starting at K's left end
    PageGraphic* right = nullptr;  // vertical starting at K's right end
};

// Needs the vertical lines sorted by left edge, as the loop stops at the first one past K's right
// end. A side must also start level with K, within 5, so a vertical that merely crosses K does not
// count.
BoxSides FindBoxSides(const CMarkedArea& area, const PageGraphic& k) {
    BoxSides sides;
    for (PageGraphic* v : area.verticalLines) {
        if (IsFrameLine(area, v)) continue;
        if (k.ruling.x > v->ruling.x + 5) continue;
        if (LineRight(*v) > LineRight(k) + 5) break;
        const bool level = std::fabs(v->ruling.y - k.ruling.y) < 5;
        if (level && std::fabs(v->ruling.x - k.ruling.x) < 5) {
            sides.left = v;
        } else if (level && std::fabs(LineRight(*v) - LineRight(k)) < 5) {
            sides.right = v;
        }
        if (sides.left && sides.right) break;
    }
    return sides;
}

// The line closing a box under K; never K itself nor a frame line.
PageGraphic* FindBoxBottom(const CMarkedArea& area, LineList::const_iterator k,
                           const BoxSides& sides) {
    // Both sides must be set, which the caller checks first. With sides ending at 80 and 83, a
    // line at 84 closes the box, while one at 86 ends the search, as later lines lie no higher.
    const float bottomLeft = LineBottom(*sides.left), bottomRight = LineBottom(*sides.right);
    for (auto it = std::next(k); it != area.horizontalLines.end(); ++it) {
        PageGraphic* s = *it;
        if (s->ruling.y - bottomLeft > 5 || s->ruling.y - bottomRight > 5) break;
        if (IsFrameLine(area, s)) continue;
        if (std::fabs(s->ruling.y - bottomLeft) < 5) return s;
    }
    return nullptr;
}

void RemoveLine(LineList& lines, PageGraphic* line) {
    lines.remove(line);
    delete line;
}

// A drawn four-line box inside a grid is a shape, not part of the table.
void RemoveInnerBoxes(CMarkedArea& area) {
    auto& horizontal = area.horizontalLines;
    // The four lines of a box are distinct: the bottom is searched for after K, and one vertical
    // cannot be both sides. So none is deleted twice.
    for (auto k = horizontal.begin(); k != horizontal.end();) {
        PageGraphic* line = *k;
        if (IsFrameLine(area, line)) {
            ++k;
            continue;
        }
        const BoxSides sides = FindBoxSides(area, *line);
        PageGraphic* bottom = nullptr;
        if (sides.left && sides.right &&
            std::fabs(LineBottom(*sides.left) - LineBottom(*sides.right)) <= 5) {
            bottom = FindBoxBottom(area, k, sides);
        }
        if (!bottom) {
            ++k;
            continue;
        }
        k = horizontal.erase(k);
        delete line;
        // The erase above leaves k on the following line, which may be the box's bottom. Stepping
        // past it first keeps k valid when that line is removed.
        if (k != horizontal.end() && *k == bottom) ++k;
        RemoveLine(horizontal, bottom);
        RemoveLine(area.verticalLines, sides.left);
        RemoveLine(area.verticalLines, sides.right);
    }
}

// The counts include the frame lines, which are never removed, so neither divisor is zero. A
// height of 60 passes with 8 horizontal lines (7.5 each) and fails with 9 (about 6.7).
bool TooDense(const CMarkedArea& area) {
    const auto rows = static_cast<float>(area.horizontalLines.size());
    const auto columns = static_cast<float>(area.verticalLines.size());
    return area.h / rows < 7 || area.w / columns < 10;
}

}  // namespace

void FindCandidateGrids(AreaList& grids, const LineList& horizontal, const LineList& vertical,
                        const GroupList& groups) {
    // Sorting works on a copy of the pointers, so the caller's lists keep their order.
    LineList all(horizontal);
    all.insert(all.end(), vertical.begin(), vertical.end());
    SortLinesByTop(all);
    LineCluster bands;
    SplitIntoClusters(all, JoinsVertically, bands);
    for (auto& band : bands.children) {
        SortLinesByLeft(band->lines);
        SplitIntoClusters(band->lines, JoinsHorizontally, *band);
        for (auto& column : band->children) {
            SortLinesByTop(column->lines);
            // A second vertical cut is needed because a neighbour can bridge a gap: two grids at
            // heights 0 to 100 and 200 to 300 beside a tall one from 0 to 300 form one band, and
            // come apart only once the tall one is in its own column.
            SplitIntoClusters(column->lines, JoinsVertically, *column);
            for (auto& grid : column->children) {
                SeparateGridLines(*grid);
                if (CMarkedArea* area = MakeGridArea(*grid, groups)) grids.push_back(area);
            }
        }
    }
}

// Gives null for a cluster that cannot be a table: one direction missing, fewer than three lines,
// a side under 20, a curved drawing inside, or lines too close together. Otherwise the caller
// takes over the new area.
CMarkedArea* MakeGridArea(LineCluster& grid, const GroupList& groups) {
    const RectF box = grid.box;
    if (grid.lines.empty() || grid.verticalLines.empty()) return nullptr;
    if (grid.lines.size() + grid.verticalLines.size() < 3) return nullptr;
    if (box.w < 20 || box.h < 20) return nullptr;

    auto area = std::make_unique<CMarkedArea>();
    SetRect(*area, box);
    SortLinesByTop(grid.lines);
    SortLinesByLeft(grid.verticalLines);
    area->leftLine = NewUserLine(box.x, box.y, 1, box.h);
    area->rightLine = NewUserLine(box.x + box.w, box.y, 1, box.h);
    area->verticalLines = {area->leftLine, area->rightLine};
    CopyInnerLines(grid.verticalLines, area->verticalLines, false, box);
    area->topLine = NewUserLine(box.x, box.y, box.w, 1);
    area->bottomLine = NewUserLine(box.x, box.y + box.h, box.w, 1);
    area->horizontalLines = {area->topLine, area->bottomLine};
    CopyInnerLines(grid.lines, area->horizontalLines, true, box);

    if (AreaHoldsCurvedGroup(groups, box)) return nullptr;
    // The frame lines were put in ahead of the inner ones, so the right and bottom lines are out
    // of place until this sort. RemoveInnerBoxes stops its searches early and would miss boxes
    // without it.
    SortLinesByTop(area->horizontalLines);
    SortLinesByLeft(area->verticalLines);
    RemoveInnerBoxes(*area);
    // Measured after the inner boxes are gone, so their lines do not count towards the density.
    if (TooDense(*area)) return nullptr;
    return area.release();
}

// One curved piece marks the whole group, and the group's full box must fit within the rectangle
// grown by 6. A curved drawing that only overlaps the grid, or surrounds it, does not rule it out.
bool AreaHoldsCurvedGroup(const GroupList& groups, const RectF& rect) {
    for (const PageGraphicGroup* group : groups) {
        bool curved = false;
        for (const PageGraphic* piece : group->pieces) curved = curved || piece->curve;
        if (!curved) continue;
        if (group->x >= rect.x - 6 && group->y >= rect.y - 6 &&
            group->x + group->w <= rect.x + rect.w + 6 &&
            group->y + group->h <= rect.y + rect.h + 6) {
            return true;
        }
    }
    return false;
}

}  // namespace nsPDFData
