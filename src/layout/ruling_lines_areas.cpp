// The lines and text of one table area, taken from its page.

#include <algorithm>
#include <cmath>

#include "layout/ruling_lines.h"
#include "model/geometry.h"

namespace nsPDFData {

namespace {

bool IsAtAreaTopOrBottom(const RectF& area, float y) {
    return std::fabs(y - area.y) < 4 || std::fabs(y - (area.y + area.h)) < 4;
}

bool IsAtAreaLeftOrRight(const RectF& area, float x) {
    return std::fabs(x - area.x) < 4 || std::fabs(x - (area.x + area.w)) < 4;
}

bool LiesInside(const RectF& line, const RectF& area) {
    return line.x >= area.x - 3 && line.y >= area.y - 3 && line.x + line.w <= area.x + area.w + 3 &&
           line.y + line.h <= area.y + area.h + 3;
}

void TakeHorizontalLine(const PageGraphic& page, const RectF& a, LineList& out) {
    const RectF l = LineBox(page);
    if (LiesInside(l, a)) {
        if (!IsAtAreaTopOrBottom(a, l.y)) out.push_back(NewUserLine(l.x, l.y, l.w, l.h));
        return;
    }
    if (!(a.y - 4 < l.y && l.y + l.h < a.y + a.h + 4) || IsAtAreaTopOrBottom(a, l.y)) return;
    const float right = a.x + a.w;
    if (l.x < a.x && a.x < l.x + l.w) {
        out.push_back(NewUserLine(a.x, l.y, std::min(l.x + l.w - a.x, a.w), 1));
    } else if (l.x < right && right < l.x + l.w) {
        out.push_back(NewUserLine(page.x, page.y, right - l.x, 1));
    }
}

void TakeVerticalLine(const PageGraphic& page, const RectF& a, LineList& out) {
    const RectF l = LineBox(page);
    if (LiesInside(l, a)) {
        if (!IsAtAreaLeftOrRight(a, l.x)) out.push_back(NewUserLine(l.x, l.y, l.w, l.h));
        return;
    }
    if (!(a.x - 4 < l.x && l.x + l.w < a.x + a.w + 4) || IsAtAreaLeftOrRight(a, l.x)) return;
    const float bottom = a.y + a.h;
    if (l.y < a.y && a.y < l.y + l.h) {
        out.push_back(NewUserLine(l.x, a.y, 1, std::min(l.y + l.h - a.y, a.h)));
    } else if (l.y < bottom && bottom < l.y + l.h) {
        out.push_back(NewUserLine(page.x, page.y, 1, bottom - l.y));
    }
}

}  // namespace

void TakeAreaLines(CMarkedArea& area, const LineList& horizontal, const LineList& vertical) {
    const RectF a = AreaRect(area);
    area.leftLine = NewUserLine(a.x, a.y, 1, a.h);
    area.rightLine = NewUserLine(a.x + a.w, a.y, 1, a.h);
    area.topLine = NewUserLine(a.x, a.y, a.w, 1);
    area.bottomLine = NewUserLine(a.x, a.y + a.h, a.w, 1);
    area.horizontalLines.push_back(area.topLine);
    area.verticalLines.push_back(area.leftLine);
    for (const PageGraphic* line : horizontal) TakeHorizontalLine(*line, a, area.horizontalLines);
    for (const PageGraphic* line : vertical) TakeVerticalLine(*line, a, area.verticalLines);
    area.horizontalLines.push_back(area.bottomLine);
    area.verticalLines.push_back(area.rightLine);
}

void CollectAreaText(const CTextPage& page, const RectF& rect, ItemList& list) {
    for (const CTextBase* item : page.items) {
        const auto* line = dynamic_cast<const CTextLine*>(item);
        if (!line) continue;
        const RectF inside = RectIntersection(RectF{item->x, item->y, item->w, item->h}, rect);
        if (inside.w > 0.5f * item->w && inside.h > 0.5f * item->h) {
            list.push_back(new CTextLineCopy(*line));
        }
    }
}

void CollectAreaPageLines(CMarkedArea& area, const LineList& horizontal, const LineList& vertical) {
    const RectF a = AreaRect(area);
    for (PageGraphic* line : horizontal) {
        if (RectIntersectionGrown(LineBox(*line), a, 4).h > 0) area.nearHorizontal.push_back(line);
    }
    for (PageGraphic* line : vertical) {
        if (RectIntersectionGrown(LineBox(*line), a, 4).w > 0) area.nearVertical.push_back(line);
    }
}

}  // namespace nsPDFData
