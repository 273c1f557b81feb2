/*
 * Paints the list's icons and header strips in code, so no image files are loaded. The icons start
 * from a transparent pixmap, while the strips are one pixel wide and computed row by row, each
 * colour depending only on the height.
 */
#include "controls/list_pictures.h"

#include <QPainter>
#include <QPainterPath>

#include "controls/skin_picture_kit.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kStripHeight = 32;

QPixmap BlankIcon() {
    QPixmap pixmap(kFileListIconSize, kFileListIconSize);
    // A new pixmap has undefined content, so it must be cleared before anything is painted on it.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}  // namespace

QPixmap FileIcon24() {
    QPixmap pixmap = BlankIcon();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // A sheet with a folded corner and a red band, as PDF files are shown.
    const QPainterPath sheet =
        skinkit::FoldedSheet(QRectF(QPointF(5.5, 2.5), QPointF(19.5, 21.5)), 4);
    painter.setPen(QPen(QColor(120, 120, 120), 1));
    painter.setBrush(Qt::white);
    painter.drawPath(sheet);
    painter.drawLine(QPointF(15.5, 2.5), QPointF(15.5, 6.5));
    painter.drawLine(QPointF(15.5, 6.5), QPointF(19.5, 6.5));
    painter.fillRect(QRectF(3, 12, 14, 6), QColor(200, 40, 40));
    painter.setPen(QPen(QColor(170, 170, 170), 1));
    for (double y : {9.5, 19.5}) painter.drawLine(QPointF(8, y), QPointF(17, y));
    return pixmap;
}

QPixmap LockIcon24() {
    QPixmap pixmap = BlankIcon();
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shackle, then the body with its keyhole.
    painter.setPen(QPen(QColor(110, 110, 110), 2.2));
    painter.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree, so this is the upper half of the ellipse. It ends
    // at y = 9, where the two legs start; they run to 11, under the body that begins at 10.5.
    painter.drawArc(QRectF(7, 3, 10, 12), 0, 180 * 16);
    painter.drawLine(QPointF(7, 9), QPointF(7, 11));
    painter.drawLine(QPointF(17, 9), QPointF(17, 11));
    painter.setPen(QPen(QColor(150, 105, 20), 1));
    painter.setBrush(QColor(230, 175, 40));
    painter.drawRoundedRect(QRectF(4.5, 10.5, 15, 11), 2, 2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(90, 60, 10));
    painter.drawEllipse(QPointF(12, 15), 1.8, 1.8);
    painter.drawRect(QRectF(11.3, 15, 1.4, 4));
    return pixmap;
}

QImage HeaderStrip(int id) {
    if (id < 132 || id > 134) return {};
    QImage strip(1, kStripHeight, QImage::Format_RGB32);
    for (int y = 0; y < kStripHeight; ++y) {
        QColor colour;
        if (id == 133) {
            // White fading to light grey, closed by a blue edge.
            const int grey = 255 - (255 - 226) * y / (kStripHeight - 2);
            colour = y >= kStripHeight - 2 ? QColor(120, 160, 210)
                                           : QColor(grey, grey, std::min(grey + 4, 255));
        } else {
            // The separators: blue-grey, lighter at the ends.
            const int fade = std::abs(2 * y - kStripHeight) * 40 / kStripHeight;
            colour = id == 134 ? QColor(150 + fade, 170 + fade, 195 + fade / 2)
                               : QColor(130 + fade, 150 + fade, 180 + fade / 2);
        }
        strip.setPixel(0, y, colour.rgb());
    }
    return strip;
}
