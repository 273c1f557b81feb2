/*
 * Paints a list's header from three pictures: a section is a stretched face with a one-pixel edge
 * on either side. QHeaderView's own paintEvent calls paintSection for the sections to be drawn,
 * and the override then covers the ground to their right.
 */
#include "controls/skin_header_ctrl.h"

#include <QAbstractItemModel>
#include <QPainter>

#include "controls/list_pictures.h"

namespace {

const QColor kHeaderText(10, 65, 122);

}  // namespace

CSkinHeaderCtrl::CSkinHeaderCtrl(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent),
      rightEnd_(HeaderStrip(132)),
      face_(HeaderStrip(133)),
      separator_(HeaderStrip(134)) {
    font_ = QFont(QStringLiteral("Arial"));
    font_.setPixelSize(16);
    font_.setWeight(QFont::Normal);
    setSectionsMovable(true);
}

QSize CSkinHeaderCtrl::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    // The fraction is dropped: 24 becomes 32.
    size.setHeight(static_cast<int>(size.height() * 1.35));
    return size;
}

void CSkinHeaderCtrl::paintEvent(QPaintEvent* event) {
    QHeaderView::paintEvent(event);
    // The ground beyond the last section is white, not the style's empty section.
    const int end = length() - offset();
    // Opened only after the base call, since a widget takes one active painter at a time.
    QPainter ground(viewport());
    ground.fillRect(QRect(end, 0, viewport()->width() - end, viewport()->height()), Qt::white);
}

void CSkinHeaderCtrl::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    if (!rect.isValid()) return;
    // Sections can be moved, so the edges follow the place on screen, not the model's column.
    const int order = visualIndex(logicalIndex);
    const int top = rect.top();
    const int height = rect.height();
    painter->drawImage(QRect(rect.left(), top, 1, height), order != 0 ? separator_ : face_);
    painter->drawImage(QRect(rect.left() + 1, top, rect.width() - 2, height), face_);
    painter->drawImage(QRect(rect.right(), top, 1, height),
                       order == count() - 1 ? rightEnd_ : face_);

    const QString text =
        model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
    const QRect textRect = rect.adjusted(2, 2, -2, -2);
    painter->save();
    painter->setFont(font_);
    painter->setPen(kHeaderText);
    // Measured after setFont, because the metrics come from the painter's current font.
    const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, shown);
    painter->restore();
}
