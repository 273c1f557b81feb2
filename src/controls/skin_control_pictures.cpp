// The controls' own pictures: the scroll-bar skin (9 x 3 cells of 15 pixels), the progress
// bar's empty and filled bars, the format combo's two faces, the page-range radios and the
// check box icons, and the program's icon.

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>

#include "controls/skin_picture_kit.h"
#include "controls/skin_pictures.h"

namespace skinkit {
namespace {

// Thumb and Track also draw their edges with this length, so the cells passed to them must be
// exactly this size.
constexpr int kCell = 15;

// Scroll-bar skin: columns 0-3 vertical (up, down, thumb, track), 4-7 horizontal (left,
// right, thumb, track), 8 the corner squares; rows normal, hover, pressed.
QColor ArrowFill(int row) {
    // Row 1 is hover and row 2 pressed; anything else gets the normal colour.
    switch (row) {
        case 1:
            return QColor(196, 218, 246);
        case 2:
            return QColor(120, 160, 214);
        default:
            return QColor(226, 232, 240);
    }
}

// One upward triangle serves all four directions. The angle turns it clockwise: 0 is up, 90 right,
// 180 down and -90 left.
void Arrow(QPainter& painter, const QRectF& cell, int row, double angle) {
    painter.setPen(QPen(QColor(160, 174, 196), 1));
    painter.setBrush(ArrowFill(row));
    painter.drawRect(cell.adjusted(0.5, 0.5, -0.5, -0.5));
    // The move and rotation are undone by the restore below; otherwise they would add up and
    // displace the cells drawn next.
    painter.save();
    painter.translate(cell.center());
    painter.rotate(angle);
    painter.setPen(Qt::NoPen);
    painter.setBrush(row == 2 ? Qt::white : QColor(60, 84, 120));
    painter.drawPolygon(QPolygonF({QPointF(0, -3), QPointF(4, 2), QPointF(-4, 2)}));
    painter.restore();
}

// The thumb is inset by two pixels on its long sides but fills the cell along the bar, so repeated
// middle pieces join without gaps.
void Thumb(QPainter& painter, const QRectF& cell, int row, bool vertical) {
    const QColor fill = row == 2 ? QColor(112, 150, 204)
                                 : (row == 1 ? QColor(160, 190, 232) : QColor(186, 198, 216));
    // The caps are the outer three pixels; the middle tiles.
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRect(vertical ? cell.adjusted(2, 0, -2, 0) : cell.adjusted(0, 2, 0, -2));
    painter.setBrush(fill.darker(125));
    if (vertical) {
        painter.drawRect(QRectF(cell.left() + 2, cell.top(), kCell - 4, 1));
        painter.drawRect(QRectF(cell.left() + 2, cell.bottom() - 1, kCell - 4, 1));
        painter.drawRect(QRectF(cell.left() + 2, cell.top(), 1, kCell));
        // The fill ends two pixels before the cell's right side, so its last column starts at
        // right - 3: 12 in a cell that starts at 0.
        painter.drawRect(QRectF(cell.right() - 3, cell.top(), 1, kCell));
    } else {
        painter.drawRect(QRectF(cell.left(), cell.top() + 2, 1, kCell - 4));
        painter.drawRect(QRectF(cell.right() - 1, cell.top() + 2, 1, kCell - 4));
        painter.drawRect(QRectF(cell.left(), cell.top() + 2, kCell, 1));
        painter.drawRect(QRectF(cell.left(), cell.bottom() - 3, kCell, 1));
    }
}

// Only the long sides get an edge line. Lines across the bar would show up as stripes when the
// cell is tiled.
void Track(QPainter& painter, const QRectF& cell, bool vertical) {
    painter.fillRect(cell, QColor(240, 242, 246));
    const QColor edge(220, 224, 232);
    if (vertical) {
        painter.fillRect(QRectF(cell.left(), cell.top(), 1, kCell), edge);
        painter.fillRect(QRectF(cell.right() - 1, cell.top(), 1, kCell), edge);
    } else {
        painter.fillRect(QRectF(cell.left(), cell.top(), kCell, 1), edge);
        painter.fillRect(QRectF(cell.left(), cell.bottom() - 1, kCell, 1), edge);
    }
}

// Gives an image of 135 x 45 pixels. The track doesn't depend on the row, but it is drawn in all
// three so that every row is complete and a column can be read at any state.
QImage ScrollSkin() {
    QImage image = Blank(9 * kCell, 3 * kCell, kGround);
    QPainter painter(&image);
    for (int row = 0; row < 3; ++row) {
        auto cell = [row](int column) { return QRectF(column * kCell, row * kCell, kCell, kCell); };
        Arrow(painter, cell(0), row, 0);
        Arrow(painter, cell(1), row, 180);
        Thumb(painter, cell(2), row, true);
        Track(painter, cell(3), true);
        Arrow(painter, cell(4), row, -90);
        Arrow(painter, cell(5), row, 90);
        Thumb(painter, cell(6), row, false);
        Track(painter, cell(7), false);
        painter.fillRect(cell(8), row == 0 ? QColor(214, 220, 230) : QColor(206, 212, 224));
    }
    return image;
}

// Both versions have the same size and outline and differ only in the gradient. It runs from top
// to bottom, so between the rounded ends all columns look alike.
QImage Bar(bool filled) {
    QImage image = Blank(292, 10, kGround);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, 10);
    if (filled) {
        fill.setColorAt(0, QColor(150, 222, 120));
        fill.setColorAt(1, QColor(52, 160, 60));
    } else {
        fill.setColorAt(0, QColor(226, 228, 232));
        fill.setColorAt(1, QColor(242, 243, 245));
    }
    painter.setPen(QPen(QColor(132, 150, 180), 1));
    painter.setBrush(fill);
    // The half-pixel inset puts the one-pixel outline exactly on the outer pixels: the pen covers
    // 0 to 292 across and 0 to 10 down.
    painter.drawRoundedRect(QRectF(0.5, 0.5, 291, 9), 4, 4);
    return image;
}

QImage ComboFace(bool enabled) {
    QImage image = Blank(180, 23, kGround);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor edge = enabled ? QColor(132, 156, 190) : QColor(196, 196, 196);
    painter.setPen(QPen(edge, 1));
    painter.setBrush(enabled ? Qt::white : QColor(238, 238, 238));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 179, 22), 3, 3);
    // The arrow part: the right 14 pixels.
    painter.drawLine(QPointF(165.5, 3), QPointF(165.5, 20));
    painter.setPen(Qt::NoPen);
    painter.setBrush(enabled ? QColor(60, 84, 120) : QColor(180, 180, 180));
    // The arrow is centred on x 173, halfway between the divider's right side at 166 and the
    // image's edge at 180. Moving the divider means moving these points too.
    painter.drawPolygon(QPolygonF({QPointF(169, 10), QPointF(177, 10), QPointF(173, 15)}));
    return image;
}

QImage RadioStrip(int cellWidth, const char* caption) {
    return FourStates(
        cellWidth, 16, [](int) { return kGround; },
        [caption](QPainter& painter, const QRectF& cell, int image) {
            // The index means something else here than in the button strips: odd images are
            // checked and the upper two disabled, the order CRadioButton expects.
            const bool checked = image == 1 || image == 3;
            const bool disabled = image >= 2;
            const QColor ink = disabled ? QColor(170, 170, 170) : QColor(60, 64, 72);
            painter.setPen(QPen(disabled ? QColor(190, 190, 190) : QColor(110, 130, 160), 1.2));
            painter.setBrush(disabled ? QColor(236, 236, 236) : Qt::white);
            const QPointF c(cell.left() + 7, cell.top() + 8);
            // With half the pen the ring spans about 0.9 to 13.1 across, clear of the caption,
            // which starts at 15.
            painter.drawEllipse(c, 5.5, 5.5);
            if (checked) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(disabled ? QColor(170, 170, 170) : QColor(36, 96, 190));
                painter.drawEllipse(c, 3, 3);
            }
            // The caption fits its image: a smaller size when it must.
            const QRectF room = cell.adjusted(15, 0, 0, 0);
            const QString text = QString::fromUtf8(caption);
            int pixels = 12;
            // Starts at 12 pixels and shrinks one at a time until the text fits: a 66-pixel cell
            // leaves 51 for it, a 132-pixel cell 117. The loop stops at 8 whatever the width.
            while (pixels > 8 &&
                   QFontMetricsF(Arial(pixels)).horizontalAdvance(text) > room.width())
                --pixels;
            // Has to come after the dot, which switches the pen off when the button is checked;
            // the text would not be drawn.
            painter.setPen(ink);
            painter.setFont(Arial(pixels));
            painter.drawText(room, Qt::AlignVCenter | Qt::AlignLeft, text);
        });
}

// Unlike the strips, which are painted on a ground colour, the icon is transparent outside its
// box.
QImage CheckIcon(bool checked, bool disabled) {
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before drawing with antialiasing,
    // which blends with what is there.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(disabled ? QColor(190, 190, 190) : QColor(110, 130, 160), 1));
    painter.setBrush(disabled ? QColor(236, 236, 236) : Qt::white);
    painter.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
    if (checked) {
        painter.setPen(QPen(disabled ? QColor(160, 160, 160) : QColor(36, 96, 190), 2.2,
                            Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // drawPolyline neither closes nor fills the shape, so the box's brush, still set, has no
        // effect on the tick.
        painter.drawPolyline(QPolygonF({QPointF(4.5, 8), QPointF(7, 10.8), QPointF(11.8, 5)}));
    }
    return image;
}

}  // namespace

QImage ControlPicture(int id) {
    switch (id) {
        case 131:
            return ScrollSkin();
        case 145:
            return Bar(false);
        case 146:
            return Bar(true);
        case 217:
            return ComboFace(false);
        case 219:
            return ComboFace(true);
        case 230:
            return RadioStrip(66, "All Pages");
        case 234:
            return RadioStrip(132, "Page Range");
        default:
            return {};
    }
}

}  // namespace skinkit

namespace {

QImage DrawProgramIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 32.0, size / 32.0);
    // A page with a folded corner and text lines, and an arrow turning it into another form.
    const QPainterPath page = skinkit::FoldedSheet(QRectF(QPointF(6, 2), QPointF(27, 30)), 7);
    painter.setPen(QPen(QColor(28, 64, 116), 1.4));
    painter.setBrush(Qt::white);
    painter.drawPath(page);
    // Repeats the fold of 7 given to FoldedSheet: 27 - 7 = 20 and 2 + 7 = 9. Change the two
    // together.
    painter.drawPolyline(QPolygonF({QPointF(20, 2), QPointF(20, 9), QPointF(27, 9)}));
    painter.setPen(QPen(QColor(120, 150, 190), 1.6));
    for (double y : {13.0, 17.0, 21.0}) painter.drawLine(QPointF(10, y), QPointF(23, y));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(232, 110, 40));
    // Drawn last so that it covers the page's lower left part.
    painter.drawPolygon(
        QPolygonF({QPointF(2, 22), QPointF(12, 22), QPointF(12, 18), QPointF(19, 25),
                   QPointF(12, 32), QPointF(12, 28), QPointF(2, 28)}));
    return image;
}

}  // namespace

// Asks the families in order and returns the first image that isn't null, so an id known to two of
// them gets the earlier one's picture. Nothing is cached here; a call draws the picture anew.
QImage SkinBitmap(int id) {
    for (auto family : {skinkit::ButtonPicture, skinkit::ToolPicture, skinkit::FramePicture,
                        skinkit::ControlPicture}) {
        QImage image = family(id);
        if (!image.isNull()) return image;
    }
    return {};
}

// These ids are looked up apart from SkinBitmap's. The disabled check boxes come checked first
// (228), then unchecked (229), the reverse of the radio strips' order.
QImage SkinIcon(int id) {
    switch (id) {
        case 128:
            return DrawProgramIcon(32);
        case 226:
            return skinkit::CheckIcon(false, false);
        case 227:
            return skinkit::CheckIcon(true, false);
        case 228:
            return skinkit::CheckIcon(true, true);
        case 229:
            return skinkit::CheckIcon(false, true);
        default:
            return {};
    }
}

// Draws each size from the shapes instead of scaling one bitmap, which keeps the small icon
// sharper. QPixmap requires the GUI application object to exist before this is called.
QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48}) icon.addPixmap(QPixmap::fromImage(DrawProgramIcon(size)));
    return icon;
}
