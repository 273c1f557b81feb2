/*
 * Draws the pieces the skin's bitmaps are made of: fonts, blank images, colour ramps, button
 * bodies and four-state strips. FourStates() assembles a strip: it fills the ground row by row
 * from a colour function, then calls a painter callback once per state. The callback can use
 * ButtonBody() for the face and InkFor() for the glyph on it. The functions share only the
 * header's constants, so they can be called in any order.
 */
#include "controls/skin_picture_kit.h"

#include <QLinearGradient>

#include <algorithm>

namespace skinkit {

// The size is in pixels, not points, so text drawn into a bitmap does not change with the screen's
// resolution.
QFont Arial(int pixels, bool bold) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QImage Blank(int width, int height, const QColor& ground) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(ground);
    return image;
}

QPainterPath FoldedSheet(const QRectF& rect, qreal fold) {
    QPainterPath sheet;
    sheet.moveTo(rect.left(), rect.top());
    sheet.lineTo(rect.right() - fold, rect.top());
    sheet.lineTo(rect.right(), rect.top() + fold);
    sheet.lineTo(rect.right(), rect.bottom());
    sheet.lineTo(rect.left(), rect.bottom());
    sheet.closeSubpath();
    return sheet;
}

// Adding 0.5 before the cut to int rounds to the nearest value. TopBandColour(15) has t = 15/31,
// so red goes from 56 towards 28 and comes to 42.45, stored as 42.
QColor Mix(const QColor& a, const QColor& b, double t) {
    auto channel = [t](int x, int y) { return int(x + (y - x) * t + 0.5); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()));
}

QColor TopBandColour(int y) {
    return Mix(kBandLight, kBandDark, std::clamp(y, 0, 31) / 31.0);
}

QColor ToolbarColour(int y) {
    return Mix(QColor(252, 253, 255), QColor(218, 226, 237), std::clamp(y, 0, 31) / 31.0);
}

QImage FourStates(int cellWidth, int cellHeight, const std::function<QColor(int y)>& ground,
                  const CellPainter& draw) {
    QImage image = Blank(cellWidth * 4, cellHeight, kGround);
    for (int y = 0; y < cellHeight; ++y) {
        const QRgb colour = ground(y).rgb();
        // This relies on Blank() making Format_RGB32, where a pixel is one 32-bit QRgb.
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) line[x] = colour;
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (int state = 0; state < 4; ++state) {
        const QRectF cell(state * cellWidth, 0, cellWidth, cellHeight);
        // The clip, pens and brushes of one state must not reach the next cell.
        painter.save();
        painter.setClipRect(cell);
        draw(painter, cell, state);
        painter.restore();
    }
    return image;
}

void ButtonBody(QPainter& painter, const QRectF& rect, int state, double radius) {
    QColor top(255, 255, 255);
    QColor bottom(214, 224, 238);
    QColor edge(132, 156, 190);
    switch (state) {
        case kPressed:
            top = QColor(176, 198, 228);
            bottom = QColor(214, 226, 244);
            edge = QColor(58, 96, 152);
            break;
        case kHover:
            top = QColor(255, 255, 255);
            bottom = QColor(188, 214, 250);
            edge = QColor(70, 120, 196);
            break;
        case kDisabled:
            top = QColor(246, 246, 246);
            bottom = QColor(230, 230, 230);
            edge = QColor(196, 196, 196);
            break;
        default:
            break;
    }
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(fill);
    // A 1-pixel pen is centred on the path, so the half-pixel inset puts the edge on whole pixels
    // inside `rect`.
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// DrawTool() recognises the disabled state by its colour here, so no other state may share it.
QColor InkFor(int state) {
    switch (state) {
        case kPressed:
            return QColor(20, 52, 100);
        case kHover:
            return QColor(24, 78, 160);
        case kDisabled:
            return QColor(168, 168, 168);
        default:
            return QColor(44, 70, 110);
    }
}

}  // namespace skinkit
