// The preview's tool buttons: four 28 x 32 images side by side on the tool bar's ground, each
// with a small drawing of what the tool does.

#include <QPainterPath>

#include "controls/skin_picture_kit.h"

namespace skinkit {
namespace {

// Each value needs a branch in DrawTool(), which draws nothing for one it does not handle, and a
// number in ToolPicture().
enum class Tool {
    kRotateLeft,
    kRotateRight,
    kHelp,
    kDeleteGrid,
    kRecognize,
    kClearGrid,
    kDrawTable,
    kDrawImage,
    kDeleteLine,
    kAddRow,
    kMerge,
    kSplit,
    kAddColumn,
};

// A 3 x 3 grid in the square (x, y, 14 x 14).
void Grid(QPainter& painter, double x, double y, const QColor& ink) {
    // The white brush and thin ink pen stay set in the painter, so callers choose their own for
    // what follows. The inner lines fall at about 4.67 and 9.33.
    painter.setPen(QPen(ink, 1.2));
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(x, y, 14, 14));
    for (double d : {14.0 / 3, 28.0 / 3}) {
        painter.drawLine(QPointF(x + d, y), QPointF(x + d, y + 14));
        painter.drawLine(QPointF(x, y + d), QPointF(x + 14, y + d));
    }
}

// `r` is half the side of the square the cross spans: 3.5 gives a 7 x 7 mark, a little more with
// the round caps.
void Cross(QPainter& painter, const QPointF& c, double r, const QColor& ink) {
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(c + QPointF(-r, -r), c + QPointF(r, r));
    painter.drawLine(c + QPointF(-r, r), c + QPointF(r, -r));
}

// Three quarters of a circle with the arrow head at one end, pointing the way the page turns.
void Turn(QPainter& painter, const QPointF& c, bool clockwise, const QColor& ink) {
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // drawArc() counts in sixteenths of a degree, hence the factor 16; a negative span runs
    // clockwise.
    const QRectF circle(c.x() - 6, c.y() - 6, 12, 12);
    // Qt's angles run counter-clockwise from three o'clock; the head sits at the arc's start
    // and points down, into the open quarter.
    painter.drawArc(circle, clockwise ? 0 : 180 * 16, clockwise ? 270 * 16 : -270 * 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    // For a cell centre of (14, 16), clockwise gives x = 20 and a head with corners (16, 15), (24,
    // 15) and (20, 20).
    const double x = clockwise ? c.x() + 6 : c.x() - 6;
    painter.drawPolygon(
        QPolygonF({QPointF(x - 4, c.y() - 1), QPointF(x + 4, c.y() - 1), QPointF(x, c.y() + 4)}));
}

// `c` is the centre of the drawing. Pens, brushes and fonts are left as they end up, since
// FourStates() restores the painter after each cell.
void DrawTool(QPainter& painter, Tool tool, const QPointF& c, const QColor& ink) {
    // The state is not passed in, so the disabled look is recognised by its ink; its marks then
    // take the same grey.
    const QColor accent = ink == InkFor(kDisabled) ? ink : QColor(204, 60, 40);
    // Top-left of a 14 x 14 square centred on `c`: (7, 9) for a centre of (14, 16).
    const double x = c.x() - 7;
    const double y = c.y() - 7;
    switch (tool) {
        case Tool::kRotateLeft:
        case Tool::kRotateRight:
            Turn(painter, c, tool == Tool::kRotateRight, ink);
            break;
        case Tool::kHelp:
            painter.setPen(ink);
            painter.setFont(Arial(18, true));
            painter.drawText(QRectF(c.x() - 10, c.y() - 10, 20, 20), Qt::AlignCenter,
                             QStringLiteral("?"));
            break;
        case Tool::kDeleteGrid:
            // Moved 2 up and left, the grid ends 5 right of and below `c`, and the cross is
            // centred on that corner.
            Grid(painter, x - 2, y - 2, ink);
            Cross(painter, c + QPointF(5, 5), 3.5, accent);
            break;
        case Tool::kRecognize:
            Grid(painter, x - 2, y - 2, ink);
            painter.setPen(QPen(accent, 2));
            // Grid() left a white brush, which would fill the circle and hide the grid under it.
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(c + QPointF(4, 4), 4, 4);
            painter.drawLine(c + QPointF(7, 7), c + QPointF(10, 10));
            break;
        case Tool::kClearGrid:
            Grid(painter, x, y, ink);
            painter.setPen(QPen(accent, 2));
            painter.drawLine(QPointF(x - 1, y + 15), QPointF(x + 15, y - 1));
            break;
        case Tool::kDrawTable:
            Grid(painter, x - 2, y - 2, ink);
            painter.setPen(QPen(accent, 2.4, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(c + QPointF(2, 9), c + QPointF(9, 2));
            break;
        case Tool::kDrawImage:
            painter.setPen(QPen(ink, 1.2));
            painter.setBrush(QColor(220, 236, 252));
            painter.drawRect(QRectF(x - 2, y, 18, 14));
            // No pen, so the filled shapes have no outline. They come after the frame, whose brush
            // would cover them.
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(60, 150, 70));
            painter.drawPolygon(
                QPolygonF({QPointF(x, y + 13), QPointF(x + 6, y + 5), QPointF(x + 11, y + 13)}));
            painter.setBrush(QColor(240, 180, 30));
            painter.drawEllipse(QPointF(x + 11, y + 4), 2, 2);
            break;
        case Tool::kDeleteLine:
            painter.setPen(QPen(ink, 2));
            painter.drawLine(QPointF(x - 2, c.y()), QPointF(x + 16, c.y()));
            Cross(painter, c + QPointF(0, -5), 3, accent);
            break;
        case Tool::kAddRow:
        case Tool::kAddColumn: {
            const bool row = tool == Tool::kAddRow;
            painter.setPen(QPen(ink, 1.2));
            painter.setBrush(Qt::white);
            painter.drawRect(QRectF(x, y, 14, 14));
            painter.setPen(QPen(accent, 2));
            if (row) {
                // Runs 2 pixels past the box at both ends, as the column's line does upright.
                painter.drawLine(QPointF(x - 2, c.y()), QPointF(x + 16, c.y()));
            } else {
                painter.drawLine(QPointF(c.x(), y - 2), QPointF(c.x(), y + 16));
            }
            break;
        }
        case Tool::kMerge:
        case Tool::kSplit: {
            painter.setPen(QPen(ink, 1.2));
            painter.setBrush(Qt::white);
            painter.drawRect(QRectF(x - 2, y + 1, 18, 12));
            // The divider still uses the ink pen; the accent pen is set only after it.
            if (tool == Tool::kSplit)
                painter.drawLine(QPointF(c.x(), y + 1), QPointF(c.x(), y + 13));
            painter.setPen(QPen(accent, 1.6));
            const double d = tool == Tool::kMerge ? 1 : -1;
            for (double side : {-1.0, 1.0}) {
                const double tip = c.x() + side * (tool == Tool::kMerge ? 1 : 7);
                painter.drawLine(QPointF(tip - side * d * 5, c.y()), QPointF(tip, c.y()));
            }
            break;
        }
    }
}

// The strip is 112 x 32. Its 32 rows use the whole 0 to 31 range of ToolbarColour(), so a button
// carries the bar's own ground.
QImage ToolStrip(Tool tool) {
    return FourStates(28, 32, ToolbarColour,
                      [tool](QPainter& painter, const QRectF& cell, int state) {
                          // Normal and disabled buttons lie flat on the bar; only pressed and
                          // hover get a body.
                          if (state != kNormal && state != kDisabled) {
                              ButtonBody(painter, cell.adjusted(1, 2, -1, -2), state, 3);
                          }
                          // A pressed drawing moves one pixel right and down: in the second cell
                          // the centre (42, 16) becomes (43, 17).
                          const QPointF shift = state == kPressed ? QPointF(1, 1) : QPointF();
                          DrawTool(painter, tool, cell.center() + shift, InkFor(state));
                      });
}

}  // namespace

// The strip is drawn anew at each call and not kept here, so a caller that paints often does well
// to hold on to it. Gaps in the numbers, such as 262 to 266, give a null image.
QImage ToolPicture(int id) {
    switch (id) {
        case 241:
            return ToolStrip(Tool::kRotateLeft);
        case 242:
            return ToolStrip(Tool::kRotateRight);
        case 256:
            return ToolStrip(Tool::kHelp);
        case 257:
            return ToolStrip(Tool::kDeleteGrid);
        case 258:
            return ToolStrip(Tool::kRecognize);
        case 259:
            return ToolStrip(Tool::kClearGrid);
        case 260:
            return ToolStrip(Tool::kDrawTable);
        case 261:
            return ToolStrip(Tool::kDrawImage);
        case 267:
            return ToolStrip(Tool::kDeleteLine);
        case 268:
            return ToolStrip(Tool::kAddRow);
        case 269:
            return ToolStrip(Tool::kMerge);
        case 270:
            return ToolStrip(Tool::kSplit);
        case 271:
            return ToolStrip(Tool::kAddColumn);
        default:
            return {};
    }
}

}  // namespace skinkit
