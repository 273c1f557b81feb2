/*
 * Draws a check box entirely from its own icons, colours and font, leaving the checked state and
 * clicks to Qt. Event handlers keep the hover flag and request repaints; paintEvent combines that
 * flag with the pressed, checked, focused and enabled states to choose the background, the icon
 * through IconShown, and the text style. Colours start from the palette and are taken from it
 * again on a theme or application palette change, so an owner's own colours must then be set anew.
 */
#include "controls/button_st.h"

#include <QEvent>
#include <QPainter>

#include "controls/skin_pictures.h"

namespace {

constexpr int kIconMargin = 3;

}  // namespace

CButtonST::CButtonST(QWidget* parent) : QCheckBox(parent) {
    ResetColours();
}

void CButtonST::ResetColours() {
    const QColor face = palette().color(QPalette::Button);
    const QColor text = palette().color(QPalette::ButtonText);
    hoverColours = {face, text};
    normalColours = {face, text};
    focusColours = {face, text};
    update();
}

void CButtonST::LoadStateIcons() {
    SetIcons(SkinIcon(227), SkinIcon(226), SkinIcon(229), SkinIcon(228));
}

void CButtonST::SetIcons(const QImage& active, const QImage& inactive,
                         const QImage& disabledUnchecked, const QImage& disabledChecked) {
    // Clearing first means that a null active icon removes the whole set, and IconShown, which
    // tests only that one, then answers -1.
    for (QImage& icon : icons_) icon = QImage();
    if (!active.isNull()) {
        icons_[kIconActive] = active;
        icons_[kIconInactive] = inactive;
        icons_[kIconDisabledUnchecked] = disabledUnchecked;
        icons_[kIconDisabledChecked] = disabledChecked;
    }
    update();
}

void CButtonST::SetTextFont(const QString& face, int height, bool underline, bool italic) {
    font_ = std::make_unique<QFont>(face);
    font_->setPixelSize(height);
    font_->setWeight(QFont::Normal);
    font_->setUnderline(underline);
    font_->setItalic(italic);
    update();
}

int CButtonST::IconShown() const {
    if (icons_[kIconActive].isNull()) return -1;
    if (!isEnabled()) return isChecked() ? kIconDisabledChecked : kIconDisabledUnchecked;
    const bool pressed = isDown() || isChecked();
    return pressed ? kIconActive : kIconInactive;
}

void CButtonST::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool pressed = isDown() || isChecked();
    // Hover, pressed and checked win over focus, so a checked button keeps the hover background
    // even while focused.
    const Colours& ground =
        hover_ || pressed ? hoverColours : (hasFocus() ? focusColours : normalColours);
    painter.fillRect(rect(), ground.background);

    const QString words = caption.isEmpty() ? text() : caption;
    QRect textRect = rect();
    const int icon = IconShown();
    if (icon >= 0 && !icons_[icon].isNull()) {
        const QImage& image = icons_[icon];
        QPoint at;
        if (words.isEmpty()) {
            at = QPoint((width() - image.width()) / 2, (height() - image.height()) / 2);
        } else {
            at = QPoint(kIconMargin, (height() - image.height()) / 2);
            // The text area starts just after the icon: one 16 pixels wide covers columns 3 to 18,
            // and the text may begin at 19.
            textRect.setLeft(image.width() + kIconMargin);
        }
        painter.drawImage(at, image);
    }
    if (words.isEmpty()) return;
    painter.setFont(font_ ? *font_ : font());
    const int flags = Qt::TextWordWrap | Qt::AlignCenter;
    // Measures the wrapped text first, so that the block can be centred as a whole in the space
    // left.
    const QRect block = painter.boundingRect(textRect, flags, words);
    QRect centred = block;
    centred.moveCenter(textRect.center());
    if (!isEnabled()) {
        // A light copy one pixel right and down, under the darker text, gives the engraved
        // disabled look.
        painter.setPen(palette().color(QPalette::Light));
        painter.drawText(centred.translated(1, 1), flags, words);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawText(centred, flags, words);
        return;
    }
    // The text keeps the hover-or-pressed colour in every look.
    painter.setPen(hoverColours.text);
    painter.drawText(centred, flags, words);
}

void CButtonST::enterEvent(QEnterEvent* event) {
    hover_ = true;
    update();
    QCheckBox::enterEvent(event);
}

void CButtonST::leaveEvent(QEvent* event) {
    EndHover();
    QCheckBox::leaveEvent(event);
}

void CButtonST::focusOutEvent(QFocusEvent* event) {
    EndHover();
    QCheckBox::focusOutEvent(event);
}

// Also runs on focus loss, disabling and window deactivation, when the pointer may still be over
// the button; the hover look then returns only with the next enter event.
void CButtonST::EndHover() {
    hover_ = false;
    update();
}

void CButtonST::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::EnabledChange:
            if (!isEnabled()) {
                EndHover();
                if (hasFocus()) MoveFocusOn();
            }
            break;
        case QEvent::ThemeChange:
        case QEvent::ApplicationPaletteChange:
            // The system's colours come back in place of the owner's.
            ResetColours();
            break;
        case QEvent::ActivationChange:
            if (!isActiveWindow()) EndHover();
            break;
        default:
            break;
    }
    QCheckBox::changeEvent(event);
}

// The focus chain is a ring, so the walk ends at the latest when it is back at this button.
// Widgets that are hidden, disabled or not reachable by Tab are passed over.
void CButtonST::MoveFocusOn() {
    // To the next tab stop, or to the parent when there is none.
    for (QWidget* next = nextInFocusChain(); next && next != this;
         next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisible()) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    if (parentWidget()) parentWidget()->setFocus();
}

bool CButtonST::hitButton(const QPoint& point) const {
    // The whole face takes clicks; the standard check box area follows the style's own indicator
    // and label, which are not what is drawn here.
    return rect().contains(point);
}
