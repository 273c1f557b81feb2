/*
 * Reshapes captured line work for the page model: a thick line becomes the outline of the
 * rectangle it covers, and a group is checked for size and, if made of a few straight pieces,
 * pulled inside the page. A piece's first two points are its ends, and a straight piece repeats
 * its start in the other two. The comparisons put groups and images in draw order by node number.
 */
#include "engine/capture/capture_geometry.h"

#include <algorithm>

#include "model/geometry.h"

using nsPDFData::CTextPage;
using nsPDFData::PageGraphic;
using nsPDFData::PageGraphicGroup;
using nsPDFData::PageImage;
using nsPDFData::PointF;

namespace {

PageGraphic* MakeSide(const PageGraphic& from, PointF a, PointF b, float x, float y, float w,
                      float h) {
    auto* side = new PageGraphic();
    side->points = {a, b, a, a};
    side->red = from.red;
    side->green = from.green;
    side->blue = from.blue;
    side->dashStyle = from.dashStyle;
    side->lineValue = 0;
    side->width = 1;
    side->curve = false;
    side->stroked = false;
    nsPDFData::SetLineBox(*side, {x, y, w, h});
    return side;
}

}  // namespace

// A line from (10,50) to (110,50) of width 6 covers y 47 to 53, so its top side gets the box
// 10,47,100,1 and its right side 110,47,1,6.
void OutlineThickLine(std::vector<PageGraphic*>& pieces) {
    if (pieces.size() != 1) return;
    PageGraphic* line = pieces.front();
    float x0 = std::min(line->points[0].x, line->points[1].x);
    float x1 = std::max(line->points[0].x, line->points[1].x);
    float y0 = std::min(line->points[0].y, line->points[1].y);
    float y1 = std::max(line->points[0].y, line->points[1].y);
    const float half = line->width / 2;
    // The longer extent decides the direction, and the width is added across it; equal extents
    // count as vertical.
    if (x1 - x0 > y1 - y0) {
        y0 -= half;
        y1 += half;
    } else {
        x0 -= half;
        x1 += half;
    }
    pieces.clear();
    pieces.push_back(MakeSide(*line, {x0, y0}, {x1, y0}, x0, y0, x1 - x0, 1));
    pieces.push_back(MakeSide(*line, {x1, y0}, {x1, y1}, x1, y0, 1, y1 - y0));
    pieces.push_back(MakeSide(*line, {x1, y1}, {x0, y1}, x0, y1, x1 - x0, 1));
    pieces.push_back(MakeSide(*line, {x0, y1}, {x0, y0}, x0, y0, 1, y1 - y0));
    // Deleted last, because MakeSide reads colour and dash style from it.
    nsPDFData::DeletePageGraphic(line);
}

bool ClampGroupToPage(const CTextPage& page, PageGraphicGroup& g) {
    const float right = page.x + page.w;
    const float bottom = page.y + page.h;
    // Both extents must be under 1, so a rule 200 long and 0.5 high stays.
    if (g.w < 1 && g.h < 1) return false;
    if (g.x < -100 && g.y < -100 && g.w > 10000 && g.h > 10000) return false;
    if (g.x >= 0 && g.y >= 0 && g.x + g.w <= right && g.y + g.h <= bottom) return true;
    // Groups with other piece counts, or with a curve, are kept unchanged even where they leave
    // the page.
    const size_t count = g.pieces.size();
    if (count != 1 && count != 4 && count != 5) return true;
    for (const PageGraphic* p : g.pieces)
        if (p->curve) return true;

    auto clamp = [&](PointF& pt) {
        pt.x = std::min(std::max(pt.x, 0.0f), right);
        pt.y = std::min(std::max(pt.y, 0.0f), bottom);
    };
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool first = true;
    for (PageGraphic* p : g.pieces) {
        clamp(p->points[0]);
        clamp(p->points[1]);
        p->points[2] = p->points[0];
        p->points[3] = p->points[0];
        for (int i = 0; i < 2; ++i) {
            const PointF& pt = p->points[i];
            if (first) {
                minX = maxX = pt.x;
                minY = maxY = pt.y;
                first = false;
            }
            minX = std::min(minX, pt.x);
            minY = std::min(minY, pt.y);
            maxX = std::max(maxX, pt.x);
            maxY = std::max(maxY, pt.y);
        }
    }
    // The box comes from the moved end points alone: on a page from 0 to 612, a level line from
    // -20 to 700 ends up with x 0, width 612 and height 0.
    g.x = minX;
    g.y = minY;
    g.w = maxX - minX;
    g.h = maxY - minY;
    return true;
}

bool CompareGroupsByNode(const PageGraphicGroup* a, const PageGraphicGroup* b) {
    return a->nodeCounter < b->nodeCounter;
}

bool CompareImagesByNode(const PageImage* a, const PageImage* b) {
    return a->nodeCounter < b->nodeCounter;
}
