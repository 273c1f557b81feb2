/*
 * Replaces a scroll area's two bars with skinned ones and looks after the corner square between
 * them. SkinWindow() builds a frame object as the control's child, and FrameOf() finds it again by
 * name. A bar's code comes to OnBarScroll(), which moves that same bar as a slider, and the
 * control follows its bar. Show, hide, move and resize events of the control, the bars and their
 * containers reach eventFilter(), which has Layout() place or hide the corner.
 */
#include "controls/skin_scroll_wnd.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>

#include "controls/skin_scroll_bar.h"

namespace {

constexpr const char* kFrameName = "SkinScrollBarFrame";

// The corner square between the two bars: a skin cell of column 8.
class SkinCorner : public QWidget {
public:
    SkinCorner(const QImage& skin, QWidget* parent) : QWidget(parent), skin_(skin) {}
    // Set by CSkinScrollWnd::Layout(): 0 for a corner at the right, 1 for one at the left.
    int row = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        const int cell = skin_.width() / 9;
        QPainter painter(this);
        painter.drawImage(rect(), skin_, QRect(8 * cell, row * cell, cell, cell));
    }

private:
    QImage skin_;
};

}  // namespace

CSkinScrollWnd::CSkinScrollWnd(QAbstractScrollArea* control, const QImage& skin)
    : QObject(control), control_(control), skin_(skin) {
    // FrameOf() searches by this name; without it UnskinWindow() would find no frame.
    setObjectName(QString::fromLatin1(kFrameName));
}

CSkinScrollWnd* CSkinScrollWnd::SkinWindow(QAbstractScrollArea* control, const QImage& skin) {
    if (!control || skin.isNull()) return nullptr;
    // An earlier frame goes first, so a control has one at most.
    UnskinWindow(control);
    auto* frame = new CSkinScrollWnd(control, skin);
    frame->thickness_ = skin.width() / 9;
    frame->horizontal_ = new CSkinScrollBar(Qt::Horizontal);
    frame->vertical_ = new CSkinScrollBar(Qt::Vertical);
    for (CSkinScrollBar* bar : {frame->horizontal_, frame->vertical_}) {
        bar->SetBitmap(skin);
        bar->onScroll = [frame](CSkinScrollBar* from, int code, int position) {
            frame->OnBarScroll(from, code, position);
        };
    }
    // The control takes the bars over, with their range and position.
    control->setHorizontalScrollBar(frame->horizontal_);
    control->setVerticalScrollBar(frame->vertical_);
    frame->corner_ = new SkinCorner(skin, control);
    frame->corner_->hide();
    // The bars get a container as parent only when the control takes them, so the filters are
    // installed after that.
    for (QWidget* watched :
         {static_cast<QWidget*>(control), frame->horizontal_->parentWidget(),
          frame->vertical_->parentWidget(), static_cast<QWidget*>(frame->horizontal_),
          static_cast<QWidget*>(frame->vertical_)}) {
        if (watched) watched->installEventFilter(frame);
    }
    frame->Layout();
    return frame;
}

CSkinScrollWnd* CSkinScrollWnd::FrameOf(const QAbstractScrollArea* control) {
    if (!control) return nullptr;
    return control->findChild<CSkinScrollWnd*>(QString::fromLatin1(kFrameName),
                                               Qt::FindDirectChildrenOnly);
}

void CSkinScrollWnd::UnskinWindow(QAbstractScrollArea* control) {
    CSkinScrollWnd* frame = FrameOf(control);
    if (!frame) return;
    // The filters go before the bars: replacing a bar deletes it, and an event arriving then would
    // run Layout() on a deleted bar.
    for (QWidget* watched :
         {static_cast<QWidget*>(control), frame->horizontal_->parentWidget(),
          frame->vertical_->parentWidget(), static_cast<QWidget*>(frame->horizontal_),
          static_cast<QWidget*>(frame->vertical_)}) {
        if (watched) watched->removeEventFilter(frame);
    }
    control->setHorizontalScrollBar(new QScrollBar(Qt::Horizontal));
    control->setVerticalScrollBar(new QScrollBar(Qt::Vertical));
    // The corner is the control's child, not the frame's, so deleting the frame alone would leave
    // it behind.
    delete frame->corner_;
    delete frame;
}

void CSkinScrollWnd::OnBarScroll(CSkinScrollBar* bar, int code, int position) {
    // Keeps eventFilter() from running Layout() on events that the scrolling itself raises.
    busy_ = true;
    switch (code) {
        case SkinBarBase::kLineUp:
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case SkinBarBase::kLineDown:
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        case SkinBarBase::kPageUp:
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            break;
        case SkinBarBase::kPageDown:
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            break;
        case SkinBarBase::kThumbTrack:
        case SkinBarBase::kThumbPosition:
            bar->setValue(position);
            break;
        default:
            break;
    }
    busy_ = false;
}

bool CSkinScrollWnd::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::LayoutDirectionChange:
            if (!busy_) Layout();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void CSkinScrollWnd::Layout() {
    // isVisibleTo() does not depend on the control being on screen, so this also works before its
    // window opens.
    const bool both = horizontal_->isVisibleTo(control_) && vertical_->isVisibleTo(control_);
    const bool left = control_->layoutDirection() == Qt::RightToLeft;
    cornerMode_ = both ? (left ? kCornerLeft : kCornerRight) : kNoCorner;
    if (!both) {
        corner_->hide();
        return;
    }
    // The bars sit in containers, so their origins are mapped to the control, the corner's parent.
    // A vertical bar at x 185 and a horizontal one at y 85, both 15 thick, give a 15 x 15 corner
    // at (185, 85).
    const QPoint vertical = vertical_->mapTo(control_, QPoint(0, 0));
    const QPoint horizontal = horizontal_->mapTo(control_, QPoint(0, 0));
    corner_->setGeometry(vertical.x(), horizontal.y(), vertical_->width(), horizontal_->height());
    static_cast<SkinCorner*>(corner_)->row = left ? 1 : 0;
    corner_->show();
    corner_->raise();
    corner_->update();
}
