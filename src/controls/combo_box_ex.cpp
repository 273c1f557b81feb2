/*
 * Replaces the painting of the closed box with a picture and the current entry's text, and leaves
 * the list itself to QComboBox. The setters store a look and request a repaint; paintEvent picks
 * the picture and text colour by the disabled look flag.
 */
#include "controls/combo_box_ex.h"

#include <QEvent>
#include <QPainter>

namespace {

// The arrow part at the right of the face.
constexpr int kArrowWidth = 14;

}  // namespace

ComboBoxEx::ComboBoxEx(QWidget* parent) : QComboBox(parent) {}

void ComboBoxEx::SetFaces(const QImage& normal, const QImage& disabled) {
    normalFace_ = normal;
    disabledFace_ = disabled;
    update();
}

void ComboBoxEx::SetTextColours(const QColor& normal, const QColor& disabled) {
    normalText_ = normal;
    disabledText_ = disabled;
    update();
}

void ComboBoxEx::SetTextFont(const QString& face, bool underline, int height) {
    font_ = std::make_unique<QFont>(face);
    font_->setPixelSize(height);
    font_->setWeight(QFont::Normal);
    font_->setUnderline(underline);
    update();
}

void ComboBoxEx::SetDisabledLook(bool disabled) {
    disabledLook_ = disabled;
    update();
}

void ComboBoxEx::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The flag decides, not isEnabled, so SetDisabledLook can grey a box that still works.
    const QImage& face = disabledLook_ ? disabledFace_ : normalFace_;
    if (!face.isNull()) painter.drawImage(QPoint(0, 0), face);
    painter.setFont(font_ ? *font_ : font());
    painter.setPen(disabledLook_ ? disabledText_ : normalText_);
    QRect text = rect().translated(0, 1);
    // In a box 100 pixels wide the right edge moves from 99 to 85, which centres the text left of
    // the arrow.
    text.setRight(text.right() - kArrowWidth);
    painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, currentText());
}

void ComboBoxEx::changeEvent(QEvent* event) {
    // Each change of the enabled state replaces a look set by hand.
    if (event->type() == QEvent::EnabledChange) SetDisabledLook(!isEnabled());
    QComboBox::changeEvent(event);
}
