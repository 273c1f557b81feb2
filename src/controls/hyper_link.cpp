/*
 * Shows a line of text as a link and passes its address to the opener on a left press. The text is
 * kept twice, in the label for its own size and in text_ for the painting done here. The hover
 * state changes through SetHover alone, which keeps the cursor in step with it.
 */
#include "controls/hyper_link.h"

#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

HyperLink::HyperLink(QWidget* parent) : QLabel(parent) {
    // Mouse moves arrive without a pressed button, so the hover follows the pointer.
    setMouseTracking(true);
}

HyperLink::~HyperLink() = default;

void HyperLink::SetLinkText(const QString& text) {
    text_ = text;
    setText(text);
    update();
}

void HyperLink::SetUrl(const QString& url) {
    url_ = url;
}

void HyperLink::SetLinkFont(const QFont& font) {
    font_ = std::make_unique<QFont>(font);
    update();
}

// Strict parsing rejects malformed addresses instead of repairing them, and the host test turns
// down "https:" with nothing after it.
bool HyperLink::IsOpenableAddress(const QString& url) {
    const QUrl address(url, QUrl::StrictMode);
    return address.isValid() && address.scheme() == QLatin1String("https") &&
           !address.host().isEmpty();
}

void HyperLink::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Until SetLinkFont is called font_ is null and the widget's own font is used.
    painter.setFont(font_ ? *font_ : font());
    painter.setPen(linkColor_);
    painter.drawText(QRect(0, 0, width(), height()), Qt::AlignLeft | Qt::AlignTop, text_);
}

void HyperLink::SetHover(bool hover) {
    if (hover == hover_) return;
    hover_ = hover;
    if (hover_) {
        setCursor(Qt::PointingHandCursor);
    } else {
        unsetCursor();
    }
}

void HyperLink::mouseMoveEvent(QMouseEvent* event) {
    SetHover(rect().contains(event->position().toPoint()));
    QLabel::mouseMoveEvent(event);
}

void HyperLink::leaveEvent(QEvent* event) {
    SetHover(false);
    QLabel::leaveEvent(event);
}

void HyperLink::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
        QLabel::mousePressEvent(event);
        return;
    }
    // Set before the address test, so it records the press and not a successful opening.
    visited_ = true;
    // An empty, broken or non-https address opens nothing.
    if (opener_ && IsOpenableAddress(url_)) opener_(url_.toStdString());
}
