#include "layout/consumed_rulings.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "model/geometry.h"

namespace nsPDFData {

namespace {

float AxisStart(const PageGraphic& piece) {
    return piece.ruling.horizontal ? piece.x : piece.y;
}

float AxisLength(const PageGraphic& piece) {
    return piece.ruling.horizontal ? piece.w : piece.h;
}

float& AxisOf(PointF& point, bool horizontal) {
    return horizontal ? point.x : point.y;
}

// The piece keeps only what lies at or after `start` along its axis. Clamping every point
// keeps the right end whichever way the piece was drawn.
void StartPieceAt(PageGraphic& piece, float start) {
    const bool horizontal = piece.ruling.horizontal;
    const float end = AxisStart(piece) + AxisLength(piece);
    for (PointF& point : piece.points) {
        float& at = AxisOf(point, horizontal);
        at = std::max(at, start);
    }
    (horizontal ? piece.x : piece.y) = start;
    (horizontal ? piece.w : piece.h) = end - start;
}

// The piece keeps only what lies at or before `end` along its axis.
void EndPieceAt(PageGraphic& piece, float end) {
    const bool horizontal = piece.ruling.horizontal;
    for (PointF& point : piece.points) {
        float& at = AxisOf(point, horizontal);
        at = std::min(at, end);
    }
    (horizontal ? piece.w : piece.h) = end - AxisStart(piece);
}

// A group of its own for the part of a piece before a covered stretch; it keeps the
// colour of the path it was cut from, as writers draw a path in its group's colour.
PageGraphicGroup* GroupForPiece(PageGraphic* piece, const PageGraphicGroup& source) {
    auto* group = new PageGraphicGroup;
    SetRect(*group, RectOf(*piece));
    group->filled = false;
    group->lineValue = 0;
    group->red = source.red;
    group->green = source.green;
    group->blue = source.blue;
    group->stamp = piece->stamp;
    group->pieces.push_back(piece);
    return group;
}

// Used pieces go; cut pieces are split. True when the group's pieces changed. The pieces
// kept are gathered afresh: taking them out one by one would move the rest of a path of many
// thousands of pieces each time.
bool ConsumePieces(PageGraphicGroup& group, GroupList& newGroups) {
    bool changed = false;
    std::vector<PageGraphic*> kept;
    kept.reserve(group.pieces.size());
    for (PageGraphic* piece : group.pieces) {
        bool gone = piece->usedByTable;
        changed = changed || gone || !piece->cutPoints.empty();
        while (!gone && !piece->cutPoints.empty())
            gone = !CutPieceAtStretch(*piece, group, newGroups);
        if (gone) {
            delete piece;
        } else {
            kept.push_back(piece);
        }
    }
    group.pieces.swap(kept);
    return changed;
}

}  // namespace

void MarkLineUsedByTable(PageGraphic& line, const CMarkedArea& area) {
    for (PageGraphic* piece : line.ruling.pieces) MarkLineUsedByTable(*piece, area);
    const bool horizontal = line.ruling.horizontal;
    const float s = horizontal ? line.x : line.y;
    const float e = s + (horizontal ? line.w : line.h);
    const float lo = horizontal ? area.x : area.y;
    const float hi = lo + (horizontal ? area.w : area.h);
    const bool startsInside = lo - 4 < s;
    const bool endsInside = e < hi + 4;
    if (startsInside && endsInside) {
        line.usedByTable = true;
    } else if (startsInside) {
        if (s < hi) AddCutInterval(line, s, hi);
    } else if (endsInside) {
        if (lo < e) AddCutInterval(line, lo, e);
    } else {
        AddCutInterval(line, lo, hi);
    }
}

void AddCutInterval(PageGraphic& line, float start, float end) {
    auto& cuts = line.cutPoints;
    auto it = cuts.begin();
    while (it != cuts.end() && it->end + 4 < start) ++it;
    if (it == cuts.end() || end + 4 < it->start) {
        cuts.insert(it, CutPoint{start, end});
        return;
    }
    it->start = std::min(it->start, start);
    it->end = std::max(it->end, end);
    // A widened stretch may now reach the ones after it.
    for (auto next = std::next(it); next != cuts.end() && next->start <= it->end + 4;) {
        it->end = std::max(it->end, next->end);
        next = cuts.erase(next);
    }
}

bool CutPieceAtStretch(PageGraphic& piece, const PageGraphicGroup& group, GroupList& newGroups) {
    const CutPoint cut = piece.cutPoints.front();
    const float s = AxisStart(piece), e = s + AxisLength(piece);
    const bool atStart = std::fabs(cut.start - s) <= 0.1f;
    const bool atEnd = std::fabs(cut.end - e) <= 0.1f;
    if (atStart && atEnd) return false;
    if (atEnd) {
        EndPieceAt(piece, cut.start);
        piece.cutPoints.clear();
        return true;
    }
    if (!atStart) {
        PageGraphic* before = PageGraphic::CopyFrom(piece);
        EndPieceAt(*before, cut.start);
        newGroups.push_back(GroupForPiece(before, group));
    }
    StartPieceAt(piece, cut.end);
    piece.cutPoints.pop_front();
    return true;
}

void RemoveConsumedGraphics(GroupList& pageGroups) {
    GroupList newGroups;
    for (auto it = pageGroups.begin(); it != pageGroups.end();) {
        PageGraphicGroup* group = *it;
        if (group->decoration) {
            delete group;
            it = pageGroups.erase(it);
            continue;
        }
        const bool changed = ConsumePieces(*group, newGroups);
        if (group->pieces.empty()) {
            delete group;
            it = pageGroups.erase(it);
            continue;
        }
        if (changed) RecomputeGroupBox(*group);
        ++it;
    }
    pageGroups.insert(pageGroups.end(), newGroups.begin(), newGroups.end());
}

void RecomputeGroupBox(PageGraphicGroup& group) {
    if (group.pieces.empty()) return;
    RectF box = RectOf(*group.pieces.front());
    for (const PageGraphic* piece : group.pieces) box = RectUnion(box, RectOf(*piece));
    SetRect(group, box);
}

}  // namespace nsPDFData
