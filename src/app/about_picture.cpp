/*
 * Paints the picture from shapes and text at fixed pixel positions, so no image file is loaded.
 * The painter works from back to front: ground, sheets and arrow, then the two lines of text and
 * the bottom bar. The helpers leave their own pen and brush set on the shared painter, so each
 * later step sets what it needs. Drawing text needs the Qt GUI application to exist already.
 */
#include "app/about_picture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kGroundTop(37, 84, 160);
const QColor kGroundBottom(18, 44, 96);
const QColor kPaper(250, 250, 250);
const QColor kFold(200, 210, 228);
const QColor kAccent(61, 90, 254);

// A sheet with a folded corner and a few lines of text.
void DrawPage(QPainter& painter, const QRectF& sheet, const QColor& band) {
    const qreal fold = sheet.width() * 0.28;
    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    outline.lineTo(sheet.right() - fold, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + fold);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPaper);
    painter.drawPath(outline);
    QPainterPath corner;
    corner.moveTo(sheet.right() - fold, sheet.top());
    corner.lineTo(sheet.right() - fold, sheet.top() + fold);
    corner.lineTo(sheet.right(), sheet.top() + fold);
    corner.closeSubpath();
    painter.setBrush(kFold);
    painter.drawPath(corner);
    painter.setBrush(band);
    painter.drawRect(QRectF(sheet.left(), sheet.bottom() - sheet.height() * 0.22, sheet.width(),
                            sheet.height() * 0.22));
    painter.setBrush(kFold);
    // Bars and gaps are both one line height: on the 96-pixel sheet 4.8, so bars start 9.6 apart.
    // The last ends 61.5 below the top, clear of the band, which starts at 74.9.
    const qreal lineHeight = sheet.height() * 0.05;
    for (int i = 0; i < 4; ++i) {
        const qreal y = sheet.top() + fold + lineHeight * (1.5 + 2 * i);
        const qreal width = (sheet.width() - 16) * (i == 3 ? 0.6 : 1.0);
        painter.drawRect(QRectF(sheet.left() + 8, y, width, lineHeight));
    }
}

// The head has fixed offsets and points right whatever the line's direction. Its tip lies 8 pixels
// past the end point: a line to x = 170 gets its tip at 178.
void DrawArrow(QPainter& painter, QPointF from, QPointF to) {
    painter.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    QPainterPath head;
    head.moveTo(to + QPointF(8, 0));
    head.lineTo(to + QPointF(-6, -9));
    head.lineTo(to + QPointF(-6, 9));
    head.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(head);
}

}  // namespace

QImage DrawAboutPicture() {
    QImage picture(kAboutPictureWidth, kAboutPictureHeight, QImage::Format_RGB888);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, kAboutPictureHeight);
    ground.setColorAt(0, kGroundTop);
    ground.setColorAt(1, kGroundBottom);
    // A new QImage holds undefined pixels; this opaque fill covers them all.
    painter.fillRect(picture.rect(), ground);

    DrawPage(painter, QRectF(40, 40, 74, 96), QColor(214, 48, 49));
    DrawArrow(painter, QPointF(128, 88), QPointF(170, 88));
    DrawPage(painter, QRectF(192, 30, 58, 76), QColor(43, 87, 154));
    DrawPage(painter, QRectF(262, 30, 58, 76), QColor(33, 115, 70));
    // Drawn last to overlap the lower parts of the two sheets above, centred between them at x =
    // 256.
    DrawPage(painter, QRectF(227, 76, 58, 76), QColor(183, 71, 42));

    QFont name(QStringLiteral("Arial"));
    name.setPixelSize(30);
    name.setBold(true);
    painter.setFont(name);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 172, kAboutPictureWidth, 40), Qt::AlignCenter,
                     QStringLiteral("Quorvel Paginor"));
    QFont line(QStringLiteral("Arial"));
    line.setPixelSize(14);
    painter.setFont(line);
    painter.setPen(kFold);
    painter.drawText(QRect(0, 212, kAboutPictureWidth, 24), Qt::AlignCenter,
                     QStringLiteral("PDF to Word, Excel, PowerPoint, EPUB and more"));
    // Without this the bar would be outlined in the text's pen.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kAccent);
    painter.drawRect(QRect(0, kAboutPictureHeight - 6, kAboutPictureWidth, 6));
    return picture;
}
