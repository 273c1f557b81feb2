/*
 * Draws a push button from a strip of four equal images and picks one from the button's live state
 * at each paint. Loading a strip sets the image size, which StateImage uses as the sign that there
 * is a picture; the state changes then only ask for a repaint.
 */
#include "controls/hover_button_ex.h"

#include <QPainter>

#include "controls/skin_pictures.h"

CHoverButtonEx::CHoverButtonEx(QWidget* parent) : QPushButton(parent) {
    setCursor(Qt::PointingHandCursor);
}

bool CHoverButtonEx::LoadStateBitmap(int id) {
    return LoadStateImage(SkinBitmap(id));
}

bool CHoverButtonEx::LoadStateImage(const QImage& strip) {
    strip_ = strip;
    // A strip 400 pixels wide gives images of 100; one narrower than 4 gives width 0 and counts as
    // not loaded.
    imageSize_ = strip.isNull() ? QSize() : QSize(strip.width() / 4, strip.height());
    if (!imageSize_.isEmpty()) resize(imageSize_);
    update();
    return !imageSize_.isEmpty();
}

void CHoverButtonEx::SetToolTipText(const QString& text, bool activate) {
    if (text.isEmpty()) return;
    setToolTip(activate ? text : QString());
}

void CHoverButtonEx::EnableButton(bool enable) {
    setEnabled(enable);
    update();
}

void CHoverButtonEx::SetHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    update();
}

int CHoverButtonEx::StateImage() const {
    // The order is the priority: disabled beats pressed, and pressed beats hover, highlight and
    // check.
    if (imageSize_.isEmpty()) return -1;
    if (!isEnabled()) return 3;
    if (isDown()) return 1;
    if (hover_ || highlighted_ || isChecked()) return 2;
    return 0;
}

void CHoverButtonEx::paintEvent(QPaintEvent* event) {
    const int image = StateImage();
    if (image < 0) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect source(image * imageSize_.width(), 0, imageSize_.width(), imageSize_.height());
    painter.drawImage(rect(), strip_, source);
}

void CHoverButtonEx::enterEvent(QEnterEvent* event) {
    hover_ = true;
    update();
    QPushButton::enterEvent(event);
}

void CHoverButtonEx::leaveEvent(QEvent* event) {
    hover_ = false;
    update();
    QPushButton::leaveEvent(event);
}
