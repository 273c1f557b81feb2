// The command buttons' four-state strips: the list buttons (108 x 58 each), the window buttons
// on the top band (20 x 20), the page navigation (32 x 30 and 26 x 30) and the option and
// folder buttons (78 x 28).

#include <QPainterPath>

#include "controls/skin_picture_kit.h"

namespace skinkit {
namespace {

// The argument goes unused: FourStates takes its ground as a function of an int, which
// WindowButton needs for its varying band colour.
QColor Ground(int) {
    return kGround;
}

QColor NavGround(int) {
    return QColor(232, 237, 244);
}

// The list buttons: a glyph over a caption.
enum class ListGlyph { kAdd, kConvert, kClear, kRemove, kCancel };

// Offsets are relative to the centre `c`. The pen and brush stay changed on return, so the caller
// must set its own before it draws anything else.
void DrawListGlyph(QPainter& painter, ListGlyph glyph, const QPointF& c, const QColor& ink) {
    painter.setPen(QPen(ink, 3.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    switch (glyph) {
        case ListGlyph::kAdd:
            painter.drawLine(c + QPointF(-9, 0), c + QPointF(9, 0));
            painter.drawLine(c + QPointF(0, -9), c + QPointF(0, 9));
            break;
        case ListGlyph::kRemove:
            painter.drawLine(c + QPointF(-9, 0), c + QPointF(9, 0));
            break;
        case ListGlyph::kClear:
            painter.drawLine(c + QPointF(-7, -7), c + QPointF(7, 7));
            painter.drawLine(c + QPointF(-7, 7), c + QPointF(7, -7));
            break;
        case ListGlyph::kCancel:
            // Filled and outlined with the 3.2 pen, so the 14-pixel square comes out about 17
            // pixels wide.
            painter.setBrush(ink);
            painter.drawRoundedRect(QRectF(c.x() - 7, c.y() - 7, 14, 14), 2, 2);
            break;
        case ListGlyph::kConvert: {
            QPainterPath arrow;
            arrow.moveTo(c + QPointF(-10, -4));
            arrow.lineTo(c + QPointF(2, -4));
            arrow.lineTo(c + QPointF(2, -9));
            arrow.lineTo(c + QPointF(11, 0));
            arrow.lineTo(c + QPointF(2, 9));
            arrow.lineTo(c + QPointF(2, 4));
            arrow.lineTo(c + QPointF(-10, 4));
            arrow.closeSubpath();
            // The outline is switched off because the 3.2 pen would swell the arrow and blunt its
            // corners; the path alone gives an 8-pixel shaft and an 18-pixel head.
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            painter.drawPath(arrow);
            break;
        }
    }
}

QImage ListButton(ListGlyph glyph, const char* caption) {
    // The lambda captures by reference, so FourStates must be done with it before ListButton
    // returns.
    return FourStates(108, 58, Ground, [&](QPainter& painter, const QRectF& cell, int state) {
        const QRectF body = cell.adjusted(1, 1, -1, -1);
        ButtonBody(painter, body, state, 6);
        // A pressed button moves its glyph and caption by one pixel right and down, while the body
        // stays in place.
        const QPointF shift = state == kPressed ? QPointF(1, 1) : QPointF();
        const QColor ink = InkFor(state);
        // The glyph's centre lies 20 pixels below the body's top and the caption's box starts at
        // 34. The tallest glyphs reach 9 pixels down from the centre plus half a pen, to about 31,
        // so the two don't touch.
        DrawListGlyph(painter, glyph, QPointF(body.center().x(), body.top() + 20) + shift, ink);
        // Needed after the glyph: kConvert leaves the painter without a pen, and text is drawn
        // with the pen, so the caption would vanish.
        painter.setPen(ink);
        painter.setFont(Arial(13, true));
        painter.drawText(QRectF(body.left(), body.top() + 34, body.width(), 18).translated(shift),
                         Qt::AlignCenter, QString::fromUtf8(caption));
    });
}

// The window buttons on the top band.
enum class WindowGlyph { kHelp, kMinimise, kMaximise, kRestore, kClose };

QImage WindowButton(WindowGlyph glyph) {
    // They sit at y 6 of the band.
    auto ground = [](int y) { return TopBandColour(y + 6); };
    // ground(0) is the band's colour at 6 and ground(19) that at 25, so the button continues the
    // band's shading. A button placed at another height needs another offset.
    return FourStates(20, 20, ground, [glyph](QPainter& painter, const QRectF& cell, int state) {
        const QRectF box = cell.adjusted(1, 1, -1, -1);
        // The other states get no box, so the bare band shows behind the glyph.
        if (state == kHover || state == kPressed) {
            // The close button lights up red, the others blue; in both cases hover is the brighter
            // shade and pressed the darker.
            const QColor fill = glyph == WindowGlyph::kClose
                                    ? (state == kHover ? QColor(216, 64, 56) : QColor(160, 36, 30))
                                    : (state == kHover ? QColor(96, 146, 210) : QColor(20, 46, 86));
            painter.setPen(Qt::NoPen);
            painter.setBrush(fill);
            painter.drawRoundedRect(box, 3, 3);
        }
        const QColor ink = state == kDisabled ? QColor(130, 150, 180) : QColor(255, 255, 255);
        // Set after the box, which was drawn without a pen. The question mark takes its colour
        // from this pen too.
        painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        // Clears the box's fill, which would otherwise fill the maximise and restore squares as
        // well.
        painter.setBrush(Qt::NoBrush);
        const QPointF c = box.center();
        switch (glyph) {
            case WindowGlyph::kHelp:
                painter.setFont(Arial(14, true));
                painter.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
                break;
            case WindowGlyph::kMinimise:
                painter.drawLine(c + QPointF(-5, 4), c + QPointF(5, 4));
                break;
            case WindowGlyph::kMaximise:
                painter.drawRect(QRectF(c.x() - 5, c.y() - 5, 10, 10));
                // A second line one pixel below the top edge thickens it into a title bar.
                painter.drawLine(c + QPointF(-5, -4), c + QPointF(5, -4));
                break;
            case WindowGlyph::kRestore:
                painter.drawRect(QRectF(c.x() - 5, c.y() - 2, 7, 7));
                // The front square covers x -5 to 2 and y -2 to 5. Only the visible part of the
                // rear window is traced, from the front's top edge at (-2, -2) round to its right
                // edge at (2, 2), so no line crosses the front square.
                painter.drawPolyline(
                    QPolygonF({c + QPointF(-2, -2), c + QPointF(-2, -5), c + QPointF(5, -5),
                               c + QPointF(5, 2), c + QPointF(2, 2)}));
                break;
            case WindowGlyph::kClose:
                painter.drawLine(c + QPointF(-4.5, -4.5), c + QPointF(4.5, 4.5));
                painter.drawLine(c + QPointF(-4.5, 4.5), c + QPointF(4.5, -4.5));
                break;
        }
    });
}

// Page navigation: an arrow or a magnifier with a sign.
enum class NavGlyph { kPrev, kNext, kZoomOut, kZoomIn };

// Only the width varies: ButtonPicture asks for 32 for the arrows and 26 for the magnifiers. The
// glyphs are placed from the body's centre, so they follow the width.
QImage NavButton(NavGlyph glyph, int width) {
    return FourStates(
        width, 30, NavGround, [glyph](QPainter& painter, const QRectF& cell, int state) {
            const QRectF body = cell.adjusted(1, 1, -1, -1);
            ButtonBody(painter, body, state, 4);
            const QColor ink = InkFor(state);
            const QPointF c = body.center() + (state == kPressed ? QPointF(1, 1) : QPointF());
            painter.setPen(Qt::NoPen);
            painter.setBrush(ink);
            if (glyph == NavGlyph::kPrev || glyph == NavGlyph::kNext) {
                // The sign mirrors one triangle: for kNext the tip is at x 6 and the base at -5,
                // for kPrev the tip is at -6 and the base at 5.
                const double d = glyph == NavGlyph::kNext ? 1 : -1;
                painter.drawPolygon(QPolygonF(
                    {c + QPointF(d * 6, 0), c + QPointF(-d * 5, -7), c + QPointF(-d * 5, 7)}));
                // Leaves only the lambda, for this one state; the magnifier below is for the zoom
                // glyphs.
                return;
            }
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(ink, 2));
            painter.drawEllipse(c + QPointF(-1.5, -1.5), 6, 6);
            painter.setPen(QPen(ink, 3, Qt::SolidLine, Qt::RoundCap));
            // The handle starts at (3, 3), just outside the lens: a radius of 6 round (-1.5, -1.5)
            // reaches about 2.7 on the diagonal.
            painter.drawLine(c + QPointF(3, 3), c + QPointF(8, 9));
            painter.setPen(QPen(ink, 1.6));
            // The minus is centred on the lens, not on the button. Zooming in adds an upright
            // stroke of the same length, which makes it a plus.
            painter.drawLine(c + QPointF(-4.5, -1.5), c + QPointF(1.5, -1.5));
            if (glyph == NavGlyph::kZoomIn)
                painter.drawLine(c + QPointF(-1.5, -4.5), c + QPointF(-1.5, 1.5));
        });
}

QImage TextButton(const char* caption) {
    // The callback's state picks both the ink and the one-pixel shift of a pressed caption, as in
    // ListButton; with no glyph, the caption is centred in the whole body.
    return FourStates(78, 28, Ground, [caption](QPainter& painter, const QRectF& cell, int state) {
        const QRectF body = cell.adjusted(1, 1, -1, -1);
        ButtonBody(painter, body, state, 4);
        painter.setPen(InkFor(state));
        painter.setFont(Arial(12, true));
        painter.drawText(body.translated(state == kPressed ? QPointF(1, 1) : QPointF()),
                         Qt::AlignCenter, QString::fromUtf8(caption));
    });
}

}  // namespace

// An id that isn't listed gives a null image, which SkinBitmap takes as the sign to ask the next
// family. A new id must therefore not be used by another family as well.
QImage ButtonPicture(int id) {
    switch (id) {
        case 165:
            return ListButton(ListGlyph::kAdd, "Add Files");
        case 166:
            return ListButton(ListGlyph::kClear, "Clear");
        case 167:
            return ListButton(ListGlyph::kConvert, "Convert");
        case 168:
            return ListButton(ListGlyph::kRemove, "Remove");
        case 202:
            return ListButton(ListGlyph::kCancel, "Cancel");
        case 153:
            return WindowButton(WindowGlyph::kMinimise);
        case 173:
            return WindowButton(WindowGlyph::kClose);
        case 174:
            return WindowButton(WindowGlyph::kHelp);
        case 175:
            return WindowButton(WindowGlyph::kRestore);
        case 176:
            return WindowButton(WindowGlyph::kMaximise);
        case 169:
            return NavButton(NavGlyph::kNext, 32);
        case 170:
            return NavButton(NavGlyph::kPrev, 32);
        case 171:
            return NavButton(NavGlyph::kZoomIn, 26);
        case 172:
            return NavButton(NavGlyph::kZoomOut, 26);
        case 177:
            return TextButton("Font");
        case 178:
            return TextButton("Browse");
        case 179:
            return TextButton("Open");
        case 180:
            return TextButton("Option");
        case 238:
            return TextButton("OCR Option");
        default:
            return {};
    }
}

}  // namespace skinkit
