/*
 * Turns mouse input on a skinned bar into scroll codes for an owner and paints the bar from skin
 * cells. A press is hit-tested against Layout(): on the thumb it starts a drag, elsewhere a hold
 * that sends its code at once and again on timer ticks until EndHold(). `dragging_` and
 * `pressedPart_` tell the two apart, and painting picks its cells from them and `hoverPart_`. The
 * mouse handlers set no slider value, so Notify() has to reach an owner that does.
 */
#include "controls/skin_scroll_bar.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

#include "controls/skin_pictures.h"

SkinBarBase::SkinBarBase(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

SkinBarBase::~SkinBarBase() {
    // A clock that outlives the bar must not tick into it.
    if (clock_) {
        clock_->Stop(kDelayTimer);
        clock_->Stop(kRepeatTimer);
    }
}

// The skin is nine cells wide, so a 135-pixel image gives a 15-pixel cell. A null image gives 0:
// sizeHint() then falls back to the plain bar's and paintEvent() draws nothing.
void SkinBarBase::SetSkinImage(const QImage& skin) {
    skin_ = skin;
    cell_ = skin.isNull() ? 0 : skin.width() / 9;
    updateGeometry();
    update();
}

// The timers are stopped on the old clock before the switch, since EndHold() will look for them on
// the new one. A hold under way stops repeating but stays pressed until the release.
void SkinBarBase::SetClock(BarClock* clock) {
    Clock().Stop(kDelayTimer);
    Clock().Stop(kRepeatTimer);
    clock_ = clock;
}

// A clock from SetClock() wins; otherwise a Qt clock is made at first use and kept.
BarClock& SkinBarBase::Clock() {
    if (clock_) return *clock_;
    if (!ownClock_) ownClock_ = std::make_unique<QtBarClock>();
    return *ownClock_;
}

ScrollInfo SkinBarBase::GetScrollInfo() const {
    ScrollInfo info;
    info.minimum = minimum();
    info.page = pageStep();
    // The slider's maximum is the last position; the system's is the last unit.
    info.maximum = maximum() + info.page - 1;
    info.position = value();
    info.trackPosition = trackPosition_;
    return info;
}

// Reverses GetScrollInfo(): minimum 0, maximum 99 and page 10 give the slider a maximum of 90, and
// reading back gives 90 + 10 - 1 = 99. The range goes in before the position because setValue()
// clamps to the range in force.
void SkinBarBase::SetScrollInfo(const ScrollInfo& info, bool redraw) {
    const int page = std::max(0, info.page);
    setRange(info.minimum, std::max(info.minimum, info.maximum - page + 1));
    setPageStep(page);
    setValue(info.position);
    if (redraw) update();
}

// Worked out afresh from the slider's state and size, so there is no stored layout to invalidate.
BarLayout SkinBarBase::Layout() const {
    ScrollInfo info = GetScrollInfo();
    const int length = Vertical() ? height() : width();
    return LayOutBar(info, length, cell_, kMinimumThumb);
}

QRect SkinBarBase::PartRect(int part) const {
    const PartSpan span = Layout().Span(part);
    if (Vertical()) return QRect(0, span.begin, width(), span.Length());
    return QRect(span.begin, 0, span.Length(), height());
}

QSize SkinBarBase::sizeHint() const {
    if (!cell_) return QScrollBar::sizeHint();
    return Vertical() ? QSize(cell_, 3 * cell_) : QSize(3 * cell_, cell_);
}

int SkinBarBase::Along(const QPoint& point) const {
    return Vertical() ? point.y() : point.x();
}

// Columns 0 to 3 hold the vertical bar's up arrow, down arrow, thumb and track, 4 to 7 the
// horizontal bar's. With 15-pixel cells, a pressed horizontal thumb is column 6, row 2: the square
// at (90, 30).
QRect SkinBarBase::Cell(int part, int row) const {
    int column = 3;
    if (part == kPartLineUp) column = 0;
    if (part == kPartLineDown) column = 1;
    if (part == kPartThumb) column = 2;
    if (!Vertical()) column += 4;
    return QRect(column * cell_, row * cell_, cell_, cell_);
}

// A held arrow loses its pressed look while the pointer is off it. Hover shows only when nothing
// is held or dragged.
int SkinBarBase::ArrowRow(int part) const {
    if (pressedPart_ == part) return pointerOutside_ ? 0 : 2;
    if (pressedPart_ == kPartNone && !dragging_ && hoverPart_ == part) return 1;
    return 0;
}

int SkinBarBase::ThumbRow() const {
    if (dragging_) return 2;
    return hoverPart_ == kPartThumb && pressedPart_ == kPartNone ? 1 : 0;
}

void SkinBarBase::DrawArrow(QPainter& painter, int part, int row) const {
    const QRect rect = PartRect(part);
    if (rect.isEmpty()) return;
    const QRect cell = Cell(part, row);
    if (rect.size() == cell.size()) {
        painter.drawImage(rect.topLeft(), skin_, cell);
    } else {
        painter.drawImage(rect, skin_, cell);
    }
}

// The end caps keep their length and the middle is repeated, its last piece cut short. With
// 15-pixel cells the middle is 9 pixels, so a 40-pixel thumb fills its inner 34 with 9 + 9 + 9 +
// 7. kMinimumThumb is two caps, the shortest thumb whose caps do not overlap.
void SkinBarBase::DrawThumb(QPainter& painter, const QRect& rect, int row) const {
    if (rect.isEmpty()) return;
    const QRect cell = Cell(kPartThumb, row);
    const int cap = kThumbCap;
    if (Vertical()) {
        painter.drawImage(QRect(rect.left(), rect.top(), rect.width(), cap), skin_,
                          QRect(cell.left(), cell.top(), cell.width(), cap));
        painter.drawImage(QRect(rect.left(), rect.bottom() + 1 - cap, rect.width(), cap), skin_,
                          QRect(cell.left(), cell.bottom() + 1 - cap, cell.width(), cap));
        const QRect middle(cell.left(), cell.top() + cap, cell.width(), cell.height() - 2 * cap);
        for (int y = rect.top() + cap; y < rect.bottom() + 1 - cap; y += middle.height()) {
            const int h = std::min(middle.height(), rect.bottom() + 1 - cap - y);
            painter.drawImage(QRect(rect.left(), y, rect.width(), h), skin_,
                              QRect(middle.left(), middle.top(), middle.width(), h));
        }
        return;
    }
    painter.drawImage(QRect(rect.left(), rect.top(), cap, rect.height()), skin_,
                      QRect(cell.left(), cell.top(), cap, cell.height()));
    painter.drawImage(QRect(rect.right() + 1 - cap, rect.top(), cap, rect.height()), skin_,
                      QRect(cell.right() + 1 - cap, cell.top(), cap, cell.height()));
    const QRect middle(cell.left() + cap, cell.top(), cell.width() - 2 * cap, cell.height());
    for (int x = rect.left() + cap; x < rect.right() + 1 - cap; x += middle.width()) {
        const int w = std::min(middle.width(), rect.right() + 1 - cap - x);
        painter.drawImage(QRect(x, rect.top(), w, rect.height()), skin_,
                          QRect(middle.left(), middle.top(), w, middle.height()));
    }
}

// Whole cells are tiled from the top-left corner; the clip cuts off what the last ones draw past
// `rect`.
void SkinBarBase::DrawTrack(QPainter& painter, const QRect& rect) const {
    if (rect.isEmpty()) return;
    const QRect cell = Cell(kPartPageUp, 0);
    painter.save();
    painter.setClipRect(rect);
    for (int y = rect.top(); y <= rect.bottom(); y += cell.height()) {
        for (int x = rect.left(); x <= rect.right(); x += cell.width()) {
            painter.drawImage(QPoint(x, y), skin_, cell);
        }
    }
    painter.restore();
}

void SkinBarBase::paintEvent(QPaintEvent*) {
    if (skin_.isNull()) return;
    QPainter painter(this);
    DrawArrow(painter, kPartLineUp, ArrowRow(kPartLineUp));
    DrawArrow(painter, kPartLineDown, ArrowRow(kPartLineDown));
    DrawThumb(painter, PartRect(kPartThumb), ThumbRow());
    DrawTrack(painter, PartRect(kPartPageUp));
    DrawTrack(painter, PartRect(kPartPageDown));
}

void SkinBarBase::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const QPoint point = event->position().toPoint();
    lastPoint_ = point;
    const int part = HitTestBar(Layout(), Along(point));
    if (part == kPartThumb) {
        dragging_ = true;
        dragOrigin_ = point;
        dragOriginPosition_ = value();
        // Grabbing the thumb sends nothing yet. Starting from value() means that a release without
        // movement reports the old position.
        trackPosition_ = value();
        update();
        return;
    }
    if (part == kPartNone) return;
    pressedPart_ = part;
    pointerOutside_ = false;
    update();
    // The part number is sent as the scroll code, so the kPart values of the arrows and track must
    // equal codes 0 to 3. This first step goes out at once; the timers only handle repeats.
    Notify(part, 0);
    Clock().Start(kDelayTimer, kFirstDelay, [this] { OnDelayTimer(); });
}

void SkinBarBase::mouseMoveEvent(QMouseEvent* event) {
    MoveTo(event->position().toPoint());
}

void SkinBarBase::MoveTo(const QPoint& point) {
    lastPoint_ = point;
    if (dragging_) {
        const ScrollInfo info = GetScrollInfo();
        // Measured from where the drag began, not from the last move, so rounding does not add up.
        const int position =
            DragPosition(info, Layout(), dragOriginPosition_, Along(point) - Along(dragOrigin_));
        if (position == trackPosition_) return;
        trackPosition_ = position;
        update();
        Notify(kThumbTrack, position);
        return;
    }
    if (pressedPart_ != kPartNone) {
        // The timer keeps running while the pointer is off the part; this flag makes
        // OnRepeatTimer() skip those ticks, and coming back resumes the repeat.
        const bool outside = !PartRect(pressedPart_).contains(point);
        if (outside != pointerOutside_) {
            pointerOutside_ = outside;
            update();
        }
        return;
    }
    // HitTestBar() gets only the coordinate along the bar, so points beside it are ruled out
    // first. leaveEvent() passes (-1, -1) to clear the hover this way.
    const int part = rect().contains(point) ? HitTestBar(Layout(), Along(point)) : kPartNone;
    if (part == hoverPart_) return;
    hoverPart_ = part;
    update();
}

void SkinBarBase::leaveEvent(QEvent*) {
    if (!dragging_ && pressedPart_ == kPartNone) MoveTo(QPoint(-1, -1));
}

void SkinBarBase::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const QPoint point = event->position().toPoint();
    lastPoint_ = point;
    if (dragging_) {
        dragging_ = false;
        const int track = trackPosition_;
        // `trackPosition_` is cleared only after this call, so an owner that asks GetScrollInfo()
        // in its handler still reads the final track position.
        Notify(kThumbPosition, track);
        trackPosition_ = -1;
        hoverPart_ = PartRect(kPartThumb).contains(point) ? kPartThumb : kPartNone;
        update();
        return;
    }
    if (pressedPart_ != kPartNone) EndHold();
}

void SkinBarBase::EndHold() {
    // `repeating_` says whether the delay has already handed over to the repeat timer.
    if (repeating_) {
        Clock().Stop(kRepeatTimer);
        repeating_ = false;
    } else {
        Clock().Stop(kDelayTimer);
    }
    // The hover look comes back with the next move.
    pressedPart_ = kPartNone;
    hoverPart_ = kPartNone;
    pointerOutside_ = false;
    update();
}

void SkinBarBase::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click does nothing: it acts as one press.
    event->accept();
}

void SkinBarBase::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}

void SkinBarBase::hideEvent(QHideEvent* event) {
    // A hidden bar cannot count on a release, so a hold or drag ends here; the drag sends no
    // kThumbPosition.
    if (pressedPart_ != kPartNone) EndHold();
    if (dragging_) {
        dragging_ = false;
        trackPosition_ = -1;
    }
    QScrollBar::hideEvent(event);
}

// Stopping the delay timer makes it fire once. The repeat also runs directly, so a held button
// sends codes at about 0, 500, 600 and 700 ms.
void SkinBarBase::OnDelayTimer() {
    repeating_ = true;
    Clock().Stop(kDelayTimer);
    Clock().Start(kRepeatTimer, kRepeatInterval, [this] { OnRepeatTimer(); });
    OnRepeatTimer();
}

// At the end of the range, or once the thumb lies under the pointer, the timer stops;
// `pressedPart_` stays set until the release, so an arrow keeps its look.
void SkinBarBase::OnRepeatTimer() {
    if (pointerOutside_) return;
    switch (pressedPart_) {
        case kPartLineUp:
            if (value() == minimum()) {
                Clock().Stop(kRepeatTimer);
            } else {
                Notify(kLineUp, 0);
            }
            break;
        case kPartLineDown:
            // The last position the bar can take, where a line down changes nothing.
            if (value() >= maximum()) {
                Clock().Stop(kRepeatTimer);
            } else {
                Notify(kLineDown, 0);
            }
            break;
        case kPartPageUp:
        case kPartPageDown:
            if (PartRect(kPartThumb).contains(lastPoint_)) {
                Clock().Stop(kRepeatTimer);
            } else {
                Notify(pressedPart_, 0);
            }
            break;
        default:
            break;
    }
}

ScrollBarEx::ScrollBarEx(Qt::Orientation orientation, QWidget* parent)
    : SkinBarBase(orientation, parent) {}

void ScrollBarEx::LoadSkinBitmap() {
    // Has to come first: CellSize() is 0 until the skin is set.
    SetSkinImage(SkinBitmap(131));
    if (orientation() == Qt::Vertical) {
        resize(CellSize(), height());
    } else {
        resize(width(), CellSize());
    }
}

void ScrollBarEx::Notify(int code, int position) {
    if (onScroll) onScroll(code, position);
}

void ScrollBarEx::wheelEvent(QWheelEvent* event) {
    // The wheel belongs to the window under the pointer's owner, not to the bar.
    event->ignore();
}

CSkinScrollBar::CSkinScrollBar(Qt::Orientation orientation, QWidget* parent)
    : SkinBarBase(orientation, parent) {}

void CSkinScrollBar::SetBitmap(const QImage& skin) {
    SetSkinImage(skin);
}

void CSkinScrollBar::Notify(int code, int position) {
    // The bar passes itself so that one handler can serve both bars of a frame.
    if (onScroll) onScroll(this, code, position);
}
