/*
 * Paints progress by laying the left part of one picture over another. SetPos stores the position,
 * and paintEvent asks FilledWidth how many columns of the filled picture to show.
 */
#include "controls/bmp_prog_ctrl.h"

#include <QPainter>

#include <algorithm>

CBmpProgCtrl::CBmpProgCtrl(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

void CBmpProgCtrl::SetBitmaps(const QImage& background, const QImage& bar) {
    background_ = background;
    bar_ = bar;
    update();
}

bool CBmpProgCtrl::SetPos(int position) {
    if (position < minimum() || position > maximum()) return false;
    setValue(position);
    return true;
}

int CBmpProgCtrl::GetPos() const {
    // After a Qt reset the value lies below the minimum; it is reported as the minimum.
    return std::max(value(), minimum());
}

int CBmpProgCtrl::FilledWidth() const {
    // An empty range fills nothing rather than dividing by zero.
    if (maximum() <= minimum()) return 0;
    // With range 0 to 100, position 25 and width 200, the share is 0.25 and 50 columns are filled.
    const float fraction = float(GetPos() - minimum()) / float(maximum() - minimum());
    return int(float(width()) * std::clamp(fraction, 0.0f, 1.0f));
}

void CBmpProgCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!background_.isNull()) painter.drawImage(QPoint(0, 0), background_);
    const int filled = FilledWidth();
    if (!bar_.isNull() && filled > 0) {
        painter.drawImage(QPoint(0, 0), bar_, QRect(0, 0, filled, height()));
    }
}
