/*
 * Paints a group box by hand: a ground strip behind the caption, the frame, then the caption over
 * the frame's top line. The constructor picks the caption colour and font, and each paint measures
 * the caption through a cached size, from which the frame's position follows. The last frame drawn
 * is remembered so that a paint at another size can cover it first.
 */
#include "controls/xgroup_box.h"

#include <QFontMetrics>
#include <QPainter>
#include <QScreen>

#include "controls/theme_library.h"

namespace {

// A paint of one box runs while no other box paints.
bool g_painting = false;

}  // namespace

CXGroupBox::CXGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {
    setFlat(true);
    ThemeLibrary& themes = ThemeLibrary::Instance();
    // The chain stops at the first zero, so the button theme is opened only after both queries
    // agree.
    themed_ = themes.IsThemeActive() && themes.IsAppThemed() && themes.OpenButtonTheme();
    unsigned themeColour = 0;
    constexpr int kTextColour = 3803;
    if (themed_ && themes.GetThemeColor(nullptr, 4, 1, kTextColour, &themeColour) == 0 &&
        themeColour) {
        // The colour is packed with red in the lowest byte: 0x00332211 gives red 0x11, green 0x22
        // and blue 0x33.
        captionColour_ =
            QColor(themeColour & 0xFF, (themeColour >> 8) & 0xFF, (themeColour >> 16) & 0xFF);
    } else {
        captionColour_ =
            themed_ ? palette().color(QPalette::Highlight) : palette().color(QPalette::ButtonText);
    }
    font_ = font();
}

void CXGroupBox::SetDefaultFont() {
    const int dpi = logicalDpiY() > 0 ? logicalDpiY() : 96;
    font_ = QFont(QStringLiteral("Arial"));
    // Points to pixels, where adding 36, half of 72, rounds to the nearest: 96 dpi gives 900 / 72
    // = 12, and 100 dpi gives 936 / 72 = 13.
    font_.setPixelSize((9 * dpi + 36) / 72);
    // An empty size makes CaptionSize measure with the new font at the next paint.
    captionSize_ = QSize();
    update();
}

QColor CXGroupBox::FrameColour() const {
    if (!isEnabled() || !frameColour_.isValid()) return palette().color(QPalette::Mid);
    return frameColour_;
}

QSize CXGroupBox::CaptionSize() {
    // A width of zero or less marks a missing measurement, so an empty title is measured on every
    // call.
    if (captionSize_.width() <= 0) {
        const QFontMetrics metrics(font_);
        captionSize_ = QSize(metrics.horizontalAdvance(title()), metrics.height());
    }
    return captionSize_;
}

QRect CXGroupBox::FrameRect() const {
    const QFontMetrics metrics(font_);
    // Must agree with half in paintEvent, or the reported frame parts from the drawn one. A text
    // height of 15 gives 8 in both.
    const int half = (metrics.height() + 1) / 2;
    return QRect(0, half, width(), height() - half);
}

void CXGroupBox::paintEvent(QPaintEvent*) {
    // The flag is shared by all boxes: a paint begun inside another returns without drawing. Code
    // added below must still reach the reset at the end.
    if (g_painting) return;
    g_painting = true;
    QPainter painter(this);
    const QSize caption = CaptionSize();
    const int header = caption.height() + 1;
    const int half = header / 2;
    // The header row takes the ground; below it the dialog shows through.
    painter.fillRect(QRect(0, 0, width(), 2 * half), background);
    const QRect frame(0, half, width(), height() - half);

    // The 5-pixel pen runs two pixels inside the old edge, so it covers both the frame line and
    // the light line. The comparison has to come before lastFrame_ is replaced.
    if (!lastFrame_.isEmpty() && lastFrame_ != frame) {
        painter.setPen(QPen(background, 5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(lastFrame_.adjusted(2, 2, -2, -2));
    }
    lastFrame_ = frame;

    ThemeLibrary& themes = ThemeLibrary::Instance();
    // The draw call stands last because it paints: a frame colour set by the caller, a missing
    // theme or useTheme off must stop it first.
    const bool drewTheme = !frameColour_.isValid() && themes.HasTheme() && useTheme &&
                           themes.DrawGroupBoxBackground(painter, frame) == 0;
    if (!drewTheme) {
        // Win32 rectangles leave out their right and bottom edges.
        const QRect reduced = frame.adjusted(0, 0, -1, -1);
        painter.setBrush(Qt::NoBrush);
        if (etched) {
            painter.setPen(QPen(palette().color(QPalette::Light), 1));
            const QRect light = reduced.translated(1, 1);
            painter.drawRect(light.adjusted(0, 0, -1, -1));
        }
        painter.setPen(QPen(FrameColour(), 1));
        // With a 1-pixel pen drawRect reaches one pixel past the width, hence the second
        // reduction. In a box 100 wide the frame lines fall at x 0 and 98, the light ones at 1 and
        // 99.
        painter.drawRect(reduced.adjusted(0, 0, -1, -1));
    }

    if (!title().isEmpty()) {
        // The extra 6 leaves 3 pixels of ground on either side of the text. This fill cuts the gap
        // in the top line, so it must follow the frame.
        const QRect captionRect(frame.left() + captionIndent_, captionOffset_, caption.width() + 6,
                                header);
        painter.fillRect(captionRect, background);
        const QColor ink = !isEnabled() && greyWhenDisabled
                               ? palette().color(QPalette::Disabled, QPalette::WindowText)
                               : captionColour_;
        const QRect textRect(captionRect.left() + 3, captionRect.top(), caption.width(),
                             captionRect.height());
        painter.fillRect(textRect, palette().color(QPalette::Button));
        painter.setFont(font_);
        painter.setPen(ink);
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, title());
    }
    g_painting = false;
}
