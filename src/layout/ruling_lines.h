#pragma once

// Ruling lines of a page and the candidate table grids they form.

#include <list>
#include <memory>
#include <vector>

#include "model/geometry.h"
#include "model/page_model.h"

namespace nsPDFData {

using LineList = std::list<PageGraphic*>;
using GroupList = std::vector<PageGraphicGroup*>;
using ItemList = std::list<CTextBase*>;
using AreaList = std::list<CMarkedArea*>;

// The working box of a ruling line (set when the piece was taken as a ruling).
inline RectF LineBox(const PageGraphic& line) {
    return RectF{line.ruling.x, line.ruling.y, line.ruling.w, line.ruling.h};
}
inline float LineRight(const PageGraphic& line) {
    return line.ruling.x + line.ruling.w;
}
inline float LineBottom(const PageGraphic& line) {
    return line.ruling.y + line.ruling.h;
}

// Stable sort orders.
bool LessByLineTop(const PageGraphic* a, const PageGraphic* b);
bool LessByLineLeft(const PageGraphic* a, const PageGraphic* b);
bool LessByGroupTop(const PageGraphicGroup* a, const PageGraphicGroup* b);
void SortLinesByTop(LineList& lines);
void SortLinesByLeft(LineList& lines);

// Working record of the grid search; children are owned, lines are not.
struct LineCluster {
    std::vector<std::unique_ptr<LineCluster>> children;
    LineList lines;
    LineList verticalLines;
    RectF box = EmptyRect();
};

// Picks the thin straight pieces of the groups as ruling lines; false without groups.
bool SplitRulingLines(const GroupList& groups, LineList& horizontal, LineList& vertical,
                      float pageWidth, float pageHeight);
// Drops page-wide rules that no perpendicular rule frames (one end for horizontal rules,
// both ends for vertical ones).
void DropUnframedPageRules(LineList& horizontal, LineList& vertical, float pageWidth,
                           float pageHeight);
// Joins pieces that continue one another, then drops joined and tiny lines.
void JoinLineRuns(LineList& lines, bool horizontal);
void MergeCollinearLines(LineList run, bool horizontal);

// A line made by detection or the user, owned by the area whose lists hold it.
PageGraphic* NewUserLine(float x, float y, float width, float height);

// Appends a candidate area for every connected cluster of lines.
void FindCandidateGrids(AreaList& grids, const LineList& horizontal, const LineList& vertical,
                        const GroupList& groups);
CMarkedArea* MakeGridArea(LineCluster& grid, const GroupList& groups);
bool AreaHoldsCurvedGroup(const GroupList& groups, const RectF& rect);

// Gives an area with empty lists its frame and the page's lines inside it.
void TakeAreaLines(CMarkedArea& area, const LineList& horizontal, const LineList& vertical);
// Appends a copy of every top-level item lying more than half inside the rectangle.
void CollectAreaText(const CTextPage& page, const RectF& rect, ItemList& list);
// Fills the area's lists of page lines that come within 4 points of it.
void CollectAreaPageLines(CMarkedArea& area, const LineList& horizontal, const LineList& vertical);

}  // namespace nsPDFData
