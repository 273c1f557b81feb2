/*
 * Draws pictures in memory with QPainter, loading no image files. ButtonStripPicture sets four
 * cells of equal width side by side, and NormalStateOf cuts out the first by dividing the width by
 * four, so both must keep the same count and order.
 */
#include "update/update_pictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

QImage ProductBoxPicture() {
    QImage image(150, 280, QImage::Format_RGB32);
    image.fill(QColor(244, 244, 244));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The box: front, side and top faces.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(149, 39, 37));
    painter.drawRect(30, 60, 70, 120);
    painter.setBrush(QColor(110, 28, 27));
    // The side and the top are the front's edges moved 20 right and 15 up, so corner (100, 60)
    // goes to (120, 45). Moving one face means moving all three.
    painter.drawPolygon(
        QPolygon({QPoint(100, 60), QPoint(120, 45), QPoint(120, 165), QPoint(100, 180)}));
    painter.setBrush(QColor(186, 70, 66));
    painter.drawPolygon(
        QPolygon({QPoint(30, 60), QPoint(50, 45), QPoint(120, 45), QPoint(100, 60)}));
    painter.setBrush(Qt::white);
    painter.drawRect(40, 90, 50, 36);
    painter.setPen(QColor(149, 39, 37));
    QFont small(QStringLiteral("Arial"));
    small.setPixelSize(14);
    small.setBold(true);
    painter.setFont(small);
    painter.drawText(QRect(40, 90, 50, 36), Qt::AlignCenter, QStringLiteral("PDF"));
    painter.setPen(QColor(103, 92, 92));
    QFont name(QStringLiteral("Arial"));
    name.setPixelSize(18);
    name.setBold(true);
    painter.setFont(name);
    painter.drawText(QRect(0, 200, 150, 30), Qt::AlignCenter, QStringLiteral("Paginor"));
    return image;
}

QImage ButtonStripPicture(int cellWidth, const QString& words) {
    QImage strip(cellWidth * 4, 23, QImage::Format_ARGB32);
    // The corners outside the rounded outline stay clear, so the widget's ground shows through.
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor faces[] = {QColor(226, 226, 226), QColor(238, 238, 238), QColor(200, 200, 200),
                            QColor(236, 236, 236)};
    QFont font(QStringLiteral("Arial"));
    // The words fit their cell.
    for (int size = 12; size > 7; --size) {
        // Sizes run from 12 down to 8, and 8 stays when none fits. A 56-pixel cell takes words up
        // to 50 wide.
        font.setPixelSize(size);
        if (QFontMetrics(font).horizontalAdvance(words) <= cellWidth - 6) break;
    }
    painter.setFont(font);
    for (int state = 0; state < 4; ++state) {
        // The half pixel centres the thin outline on whole pixels. With cells of 56, state 1 runs
        // from 56.5 to 111.5 and stays clear of its neighbours.
        const QRectF cell(state * cellWidth + 0.5, 0.5, cellWidth - 1, 22);
        painter.setPen(QColor(160, 160, 160));
        painter.setBrush(faces[state]);
        painter.drawRoundedRect(cell, 3, 3);
        painter.setPen(state == 3 ? QColor(170, 170, 170) : QColor(103, 92, 92));
        // The pressed state's words move one pixel right and down.
        painter.drawText(cell.translated(state == 2 ? 1 : 0, state == 2 ? 1 : 0), Qt::AlignCenter,
                         words);
    }
    return strip;
}

QImage NormalStateOf(const QImage& strip) {
    return strip.copy(0, 0, strip.width() / 4, strip.height());
}
