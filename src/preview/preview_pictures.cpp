/*
 * Paints four small pictures from code, so no image files have to be loaded. Each function fills a
 * blank image of fixed size, draws on it with antialiasing in back-to-front order, and returns it
 * by value. The coordinates are absolute pixels tied to those sizes, so resizing a picture means
 * reworking its numbers.
 */
#include "preview/preview_pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include "controls/skin_picture_kit.h"

namespace {

using skinkit::Arial;
using skinkit::Blank;

// A padlock centred on (cx, top), body 60 x 46.
void DrawPadlock(QPainter& painter, int cx, int top) {
    // The shackle is drawn first: an arc over the upper half of its box, since Qt counts angles in
    // sixteenths of a degree. The arc ends at half the box height, top + 22, where the two
    // straight legs take over and run down to the body at top + 34.
    painter.setPen(QPen(Qt::white, 8));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRect(cx - 20, top, 40, 44), 0, 180 * 16);
    painter.drawLine(cx - 20, top + 22, cx - 20, top + 34);
    painter.drawLine(cx + 20, top + 22, cx + 20, top + 34);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(QRect(cx - 30, top + 34, 60, 46), 6, 6);
    // The keyhole uses the same RGB as kLockedGround, so it looks cut through the white body.
    // Change both together.
    painter.setBrush(QColor(149, 39, 37));
    painter.drawEllipse(QPoint(cx, top + 52), 6, 6);
    painter.drawRect(cx - 2, top + 54, 4, 14);
}

}  // namespace

QImage LockedHintPicture() {
    QImage image = Blank(306, 370, kLockedGround);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // 153 is half the width of 306. With top 30 the body spans y 64 to 110, which leaves 20 pixels
    // before the heading's box at 130.
    DrawPadlock(painter, 153, 30);
    painter.setPen(Qt::white);
    painter.setFont(Arial(20, true));
    painter.drawText(QRect(10, 130, 286, 60), Qt::AlignCenter | Qt::TextWordWrap,
                     QStringLiteral("This PDF is password protected"));
    painter.setFont(Arial(14, false));
    painter.drawText(QRect(16, 200, 274, 150), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     QStringLiteral("Click the lock icon in the file list and enter the "
                                    "correct password to open it."));
    return image;
}

QImage MakerLogoPicture() {
    QImage image = Blank(180, 55, Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 102, 178));
    // Both circles are centred on (23, 27), so the smaller white one turns the disc into an even
    // ring.
    painter.drawEllipse(QRect(4, 8, 38, 38));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRect(14, 18, 18, 18));
    painter.setPen(QColor(60, 60, 60));
    painter.setFont(Arial(22, true));
    painter.drawText(QRect(48, 0, 132, 55), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Quorvel"));
    return image;
}

QImage ProductIconPicture() {
    QImage image = Blank(128, 128, Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A page with a folded corner over a coloured arrow.
    const QPainterPath page = skinkit::FoldedSheet(QRectF(QPointF(24, 8), QPointF(108, 120)), 24);
    painter.setPen(QPen(QColor(90, 90, 90), 3));
    painter.setBrush(QColor(250, 250, 250));
    painter.drawPath(page);
    painter.setBrush(QColor(200, 200, 200));
    // The flap has to match the fold size of 24 given to the page: 108 - 24 = 84 across and 8 + 24
    // = 32 down.
    painter.drawPolygon(QPolygon({QPoint(84, 8), QPoint(84, 32), QPoint(108, 32)}));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(204, 40, 40));
    painter.drawRect(36, 50, 44, 10);
    painter.drawRect(36, 68, 60, 10);
    painter.setBrush(QColor(0, 102, 178));
    // The arrow is symmetric about y = 98: the shaft runs from 88 to 108, the head from 80 to 116,
    // with its tip at x = 96.
    painter.drawPolygon(QPolygon({QPoint(40, 88), QPoint(76, 88), QPoint(76, 80), QPoint(96, 98),
                                  QPoint(76, 116), QPoint(76, 108), QPoint(40, 108)}));
    return image;
}

QImage CloseButtonPicture() {
    QImage image = Blank(20, 20, QColor(230, 230, 230));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(128, 128, 128), 2.5));
    // The two diagonals cross at (10, 10) and keep 5 pixels from each edge.
    painter.drawLine(5, 5, 15, 15);
    painter.drawLine(15, 5, 5, 15);
    return image;
}
