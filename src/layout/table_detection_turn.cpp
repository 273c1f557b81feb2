// Areas drawn on a turned page, turned back onto the page.

#include <algorithm>
#include <cmath>

#include "layout/cell_borders.h"
#include "layout/table_detection.h"

namespace nsPDFData {

namespace {

// The rotation by a quarter turn followed by a translation.
struct QuarterTurn {
    double a, b, c, d, e, f;
    void Apply(double x, double y, double& outX, double& outY) const {
        outX = x * a + y * c + e;
        outY = x * b + y * d + f;
    }
};

void TurnLineBox(PageGraphic& line, const RectF& pageBox, int angle) {
    const IntBox box =
        TurnRect(pageBox, angle, line.ruling.x, line.ruling.y, line.ruling.w, line.ruling.h);
    line.ruling.x = static_cast<float>(box.x0);
    line.ruling.y = static_cast<float>(box.y0);
    line.ruling.w = static_cast<float>(box.x1 - box.x0);
    line.ruling.h = static_cast<float>(box.y1 - box.y0);
}

}  // namespace

// With angle 90 a point (x, y) goes to (pageH - y, x). On a page 800 high the box at 10, 20 with
// width 30 and height 40 has the corners (10, 20) and (40, 60), which become (780, 10) and (740,
// 40), so the result is 740, 10, 780, 40. An angle other than 90, 180 or 270 gives the truncated
// box unturned.
IntBox TurnRect(const RectF& pageBox, int angle, float x, float y, float width, float height) {
    // The far edge is truncated, not the width: x 10.6 with width 5.6 gives 10 and 16.
    IntBox box{TruncateToInt(x), TruncateToInt(y), TruncateToInt(static_cast<double>(x) + width),
               TruncateToInt(static_cast<double>(y) + height)};
    const double pageW = pageBox.w, pageH = pageBox.h;
    QuarterTurn turn{};
    switch (angle) {
        case 90:
            turn = {0, 1, -1, 0, pageH, 0};
            break;
        case 180:
            turn = {-1, 0, 0, -1, pageW, pageH};
            break;
        case 270:
            turn = {0, -1, 1, 0, 0, pageW};
            break;
        default:
            return box;
    }
    double ax = 0, ay = 0, bx = 0, by = 0;
    turn.Apply(box.x0, box.y0, ax, ay);
    turn.Apply(box.x1, box.y1, bx, by);
    // The engine's integer box transform truncates the turned corners toward zero.
    return IntBox{TruncateToInt(std::min(ax, bx)), TruncateToInt(std::min(ay, by)),
                  TruncateToInt(std::max(ax, bx)), TruncateToInt(std::max(ay, by))};
}

void TurnMarkedArea(CMarkedArea& area, const RectF& pageBox, int angle) {
    RectF box = pageBox;
    // TurnRect needs the size of the page the coordinates were drawn on, and a quarter turn
    // exchanges the sides of pageBox.
    if (angle == 90 || angle == 270) std::swap(box.w, box.h);
    const IntBox turned = TurnRect(box, angle, area.x, area.y, area.w, area.h);
    area.x = static_cast<float>(turned.x0);
    area.y = static_cast<float>(turned.y0);
    area.w = static_cast<float>(turned.x1 - turned.x0);
    area.h = static_cast<float>(turned.y1 - turned.y0);
    for (PageGraphic* line : area.horizontalLines) TurnLineBox(*line, box, angle);
    for (PageGraphic* line : area.verticalLines) TurnLineBox(*line, box, angle);
    // A quarter turn makes upright lines of level ones, so the lists change places to keep
    // matching the direction of their lines.
    if (angle == 90 || angle == 270) std::swap(area.horizontalLines, area.verticalLines);
}

}  // namespace nsPDFData
