// The window frame's pieces: the top band and its corners, the borders, the bottom bands with
// the size grip, the divider colour, the page-navigation band, the preview tool bar, the
// options panel and the corner bitmap that shapes the window.

#include <QPainterPath>

#include "controls/skin_picture_kit.h"
#include "controls/skin_pictures.h"

namespace skinkit {
namespace {

const QColor kDivider(178, 190, 208);
const QColor kNavGround(232, 237, 244);

QImage Colour(const QColor& colour) {
    return Blank(1, 1, colour);
}

// A column of `height` rows coloured by `colour`, `width` wide.
QImage Rows(int width, int height, QColor (*colour)(int)) {
    QImage image = Blank(width, height, kGround);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) line[x] = colour(y).rgb();
    }
    return image;
}

QImage TopLeft() {
    QImage image = Rows(240, 32, TopBandColour);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(10, 6, 20, 20), SkinIcon(128));
    painter.setPen(Qt::white);
    painter.setFont(Arial(16, true));
    painter.drawText(QRectF(38, 0, 200, 32), Qt::AlignVCenter | Qt::AlignLeft,
                     QStringLiteral("Paginor"));
    return image;
}

QImage BottomLeft() {
    // The left border and the bottom band, round the ground under the options panel.
    QImage image = Blank(464, 27, kBandDark);
    QPainter painter(&image);
    painter.fillRect(6, 0, 458, 5, kGround);
    return image;
}

QImage SizeGrip() {
    QImage image = Blank(20, 22, kBandDark);
    QPainter painter(&image);
    // Six dots in a triangle towards the corner.
    for (int row = 0; row < 3; ++row) {
        for (int column = 2 - row; column < 3; ++column) {
            const int x = 6 + column * 4;
            const int y = 8 + row * 4;
            painter.fillRect(x + 1, y + 1, 2, 2, kBandDark.darker(140));
            painter.fillRect(x, y, 2, 2, QColor(170, 190, 220));
        }
    }
    return image;
}

QImage NavPanel() {
    QImage image = Blank(278, 62, kNavGround);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kDivider, 1));
    painter.setBrush(QColor(244, 247, 251));
    painter.drawRoundedRect(QRectF(110.5, 14.5, 110, 33), 5, 5);
    return image;
}

QImage OptionsPanel() {
    QImage image = Blank(458, 283, kGround);
    QPainter painter(&image);
    painter.fillRect(0, 0, 458, 1, Qt::white);
    return image;
}

QImage ShapeCorners() {
    // Cyan outside the rounded top corners; the left corner at (0, 0), the right at (5, 0).
    QImage image = Blank(10, 5, Qt::black);
    const int outside[5] = {3, 2, 1, 1, 0};
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < outside[y]; ++x) {
            image.setPixel(x, y, kShapeOutside);
            image.setPixel(9 - x, y, kShapeOutside);
        }
    }
    return image;
}

QColor ToolbarRow(int y) {
    return ToolbarColour(y);
}

QColor BandRow(int y) {
    return TopBandColour(y);
}

}  // namespace

QImage FramePicture(int id) {
    switch (id) {
        case 156:
            return BottomLeft();
        case 157:
        case 158:
        case 163:
            return Colour(kBandDark);
        case 159:
            return Colour(kBandDark);
        case 160:
            return Colour(kDivider);
        case 161:
            return Rows(1, 32, BandRow);
        case 162:
            return SizeGrip();
        case 164:
            return Rows(100, 32, BandRow);
        case 181:
            return Colour(kNavGround);
        case 182:
            return Colour(kGround);
        case 183:
            return NavPanel();
        case 184:
            return OptionsPanel();
        case 205:
            return ShapeCorners();
        case 243:
            return TopLeft();
        case 253:
            return Rows(1, 32, ToolbarRow);
        default:
            return {};
    }
}

}  // namespace skinkit
