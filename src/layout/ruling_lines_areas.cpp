// The lines and text of one table area, taken from its page.

#include <algorithm>
#include <cmath>

#include "layout/ruling_lines.h"
#include "model/geometry.h"

namespace nsPDFData {

namespace {

// Lines this close to the border are left out because TakeAreaLines adds its own frame line there.
// For a transposed vertical line these are the area's left and right sides.
bool IsAtAreaTopOrBottom(const RectF& area, float y) {
    return std::fabs(y - area.y) < 4 || std::fabs(y - (area.y + area.h)) < 4;
}

bool LiesInside(const RectF& line, const RectF& area) {
    return line.x >= area.x - 3 && line.y >= area.y - 3 && line.x + line.w <= area.x + area.w + 3 &&
           line.y + line.h <= area.y + area.h + 3;
}

// Takes one page line into the area's list. The work is written for a horizontal line: a
// vertical one comes in transposed, and what it gives is transposed back.
void TakeLine(const PageGraphic& page, const RectF& area, bool vertical, LineList& out) {
    const auto flip = [vertical](const RectF& r) { return vertical ? Transposed(r) : r; };
    const auto add = [&](const RectF& r) {
        const RectF box = flip(r);
        out.push_back(NewUserLine(box.x, box.y, box.w, box.h));
    };
    const RectF l = flip(LineBox(page));
    const RectF a = flip(area);
    const RectF origin = flip(RectF{page.x, page.y, 0, 0});
    // A line may stick out by up to 3 and is still copied whole, not cut at the border.
    if (LiesInside(l, a)) {
        if (!IsAtAreaTopOrBottom(a, l.y)) add(l);
        return;
    }
    if (!(a.y - 4 < l.y && l.y + l.h < a.y + a.h + 4) || IsAtAreaTopOrBottom(a, l.y)) return;
    const float right = a.x + a.w;
    // With an area from 100 to 300, a line from 50 to 150 is cut to 100 to 150, and one from 50 to
    // 400 to the full width of 200. A line that starts at or after the left edge falls to the next
    // branch.
    if (l.x < a.x && a.x < l.x + l.w) {
        add({a.x, l.y, std::min(l.x + l.w - a.x, a.w), 1});
    } else if (l.x < right && right < l.x + l.w) {
        add({origin.x, origin.y, right - l.x, 1});
    }
}

}  // namespace

// The top and left lines go in first and the bottom and right ones last, so page lines that arrive
// sorted leave the area's lists in order too. The four frame members point to the same objects as
// the lists, so a frame line must not be freed through both.
void TakeAreaLines(CMarkedArea& area, const LineList& horizontal, const LineList& vertical) {
    const RectF a = RectOf(area);
    area.leftLine = NewUserLine(a.x, a.y, 1, a.h);
    area.rightLine = NewUserLine(a.x + a.w, a.y, 1, a.h);
    area.topLine = NewUserLine(a.x, a.y, a.w, 1);
    area.bottomLine = NewUserLine(a.x, a.y + a.h, a.w, 1);
    area.horizontalLines.push_back(area.topLine);
    area.verticalLines.push_back(area.leftLine);
    for (const PageGraphic* line : horizontal) TakeLine(*line, a, false, area.horizontalLines);
    for (const PageGraphic* line : vertical) TakeLine(*line, a, true, area.verticalLines);
    area.horizontalLines.push_back(area.bottomLine);
    area.verticalLines.push_back(area.rightLine);
}

void CollectAreaText(const CTextPage& page, const RectF& rect, ItemList& list) {
    for (const CTextBase* item : page.items) {
        const auto* line = AsLine(item);
        if (!line) continue;
        const RectF inside = RectIntersection(RectOf(*item), rect);
        // Both directions must pass: an item 100 wide with exactly 50 inside is left out, and so
        // is one with no width or height.
        if (inside.w > 0.5f * item->w && inside.h > 0.5f * item->h) {
            list.push_back(new CTextLineCopy(*line));
        }
    }
}

// Unlike TakeAreaLines, this stores the page's own line pointers, not copies, so the near lists
// must not outlive or free those lines.
void CollectAreaPageLines(CMarkedArea& area, const LineList& horizontal, const LineList& vertical) {
    const RectF a = RectOf(area);
    for (PageGraphic* line : horizontal) {
        if (RectIntersectionGrown(LineBox(*line), a, 4).h > 0) area.nearHorizontal.push_back(line);
    }
    for (PageGraphic* line : vertical) {
        if (RectIntersectionGrown(LineBox(*line), a, 4).w > 0) area.nearVertical.push_back(line);
    }
}

}  // namespace nsPDFData
