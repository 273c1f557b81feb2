#pragma once

// Scroll bars drawn from the skin bitmap (131): 9 x 3 cells, the cell size being the bar's
// thickness. A bar keeps its scroll state in the slider it is, draws its arrows, thumb and
// track itself, and tells its owner what the user does with the codes of the system's scroll
// messages (0 line up, 1 line down, 2 page up, 3 page down, 4 thumb released, 5 thumb moved);
// it never moves itself: the owner sets the new position. A held arrow or track part repeats
// after 500 ms, then every 100 ms.
//
// ScrollBarEx stands alone (the preview's bars) and loads its skin; CSkinScrollBar serves a
// CSkinScrollWnd, which gives it the skin and applies its codes to the wrapped control.

#include <QImage>
#include <QScrollBar>

#include <functional>
#include <memory>

#include "controls/bar_clock.h"
#include "controls/scroll_bar_geometry.h"

class SkinBarBase : public QScrollBar {
public:
    // Scroll codes, as the system's scroll messages carry them.
    enum Code {
        kLineUp = 0,
        kLineDown = 1,
        kPageUp = 2,
        kPageDown = 3,
        kThumbPosition = 4,
        kThumbTrack = 5
    };
    static constexpr int kRepeatTimer = 100;
    static constexpr int kDelayTimer = 200;
    static constexpr int kFirstDelay = 500;
    static constexpr int kRepeatInterval = 100;
    static constexpr int kThumbCap = 3;
    static constexpr int kMinimumThumb = 6;

    SkinBarBase(Qt::Orientation orientation, QWidget* parent);
    ~SkinBarBase() override;

    // The scroll state in the system's terms (maximum is the last unit, not the last
    // position); `redraw` repaints the bar.
    ScrollInfo GetScrollInfo() const;
    void SetScrollInfo(const ScrollInfo& info, bool redraw);

    int CellSize() const { return cell_; }
    BarLayout Layout() const;
    // The part's rectangle in the bar.
    QRect PartRect(int part) const;
    bool HasSkin() const { return !skin_.isNull(); }

    // Timers on another clock (not owned; null: the bar's own Qt timers).
    void SetClock(BarClock* clock);

    // What a test may look at.
    int PressedPart() const { return pressedPart_; }
    int HoverPart() const { return hoverPart_; }
    bool Dragging() const { return dragging_; }
    bool PointerOutside() const { return pointerOutside_; }

    QSize sizeHint() const override;

protected:
    void SetSkinImage(const QImage& skin);
    // Tells the owner; the position word is 0 for codes 0 to 3.
    virtual void Notify(int code, int position) = 0;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int Along(const QPoint& point) const;
    bool Vertical() const { return orientation() == Qt::Vertical; }
    BarClock& Clock();
    void MoveTo(const QPoint& point);
    void EndHold();
    void OnDelayTimer();
    void OnRepeatTimer();
    // The skin cell of a part (arrow, thumb or track) in a look (row 0 normal, 1 hover,
    // 2 pressed).
    QRect Cell(int part, int row) const;
    void DrawArrow(QPainter& painter, int part, int row) const;
    void DrawThumb(QPainter& painter, const QRect& rect, int row) const;
    void DrawTrack(QPainter& painter, const QRect& rect) const;
    int ArrowRow(int part) const;
    int ThumbRow() const;

    QImage skin_;
    int cell_ = 0;
    bool dragging_ = false;
    QPoint dragOrigin_;
    int dragOriginPosition_ = 0;
    int trackPosition_ = -1;
    int pressedPart_ = kPartNone;
    bool repeating_ = false;
    int hoverPart_ = kPartNone;
    bool pointerOutside_ = false;
    QPoint lastPoint_{-1, -1};
    std::unique_ptr<QtBarClock> ownClock_;
    BarClock* clock_ = nullptr;
};

class ScrollBarEx : public SkinBarBase {
public:
    explicit ScrollBarEx(Qt::Orientation orientation, QWidget* parent = nullptr);

    // Takes skin 131 and becomes one cell thick, keeping its top-left corner.
    void LoadSkinBitmap();

    // The owner's handler of the scroll codes (the dialog's OnVScroll or OnHScroll).
    std::function<void(int code, int position)> onScroll;

protected:
    void Notify(int code, int position) override;
    void wheelEvent(QWheelEvent* event) override;
};

class CSkinScrollBar : public SkinBarBase {
public:
    explicit CSkinScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The skin, shared with the frame.
    void SetBitmap(const QImage& skin);

    std::function<void(CSkinScrollBar* bar, int code, int position)> onScroll;

protected:
    void Notify(int code, int position) override;
};
