#pragma once

// Skinned scroll bars for a scrolling control (the file list): the control's own bars give way
// to CSkinScrollBar ones drawn from the skin, which the control shows and hides as it needs
// them and keeps in step with its scroll state; a bar's codes scroll the control as the system
// bar's would. The corner square (skin column 8) is drawn only while both bars are shown: at
// the bottom-right, or the bottom-left when the control's vertical bar is on its left.

#include <QImage>
#include <QObject>

class CSkinScrollBar;
class QAbstractScrollArea;
class QWidget;

class CSkinScrollWnd : public QObject {
public:
    enum CornerMode { kNoCorner = 0, kCornerLeft = 1, kCornerRight = 2 };

    // Wraps `control` with the skin; the frame lives as the control's child.
    static CSkinScrollWnd* SkinWindow(QAbstractScrollArea* control, const QImage& skin);
    // Gives the control back its plain bars and deletes its frame; nothing without a frame.
    static void UnskinWindow(QAbstractScrollArea* control);
    static CSkinScrollWnd* FrameOf(const QAbstractScrollArea* control);

    CSkinScrollBar* HorizontalBar() const { return horizontal_; }
    CSkinScrollBar* VerticalBar() const { return vertical_; }
    int Thickness() const { return thickness_; }
    int Corner() const { return cornerMode_; }
    // The corner square's widget, a child of the control.
    QWidget* CornerWidget() const { return corner_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CSkinScrollWnd(QAbstractScrollArea* control, const QImage& skin);
    void OnBarScroll(CSkinScrollBar* bar, int code, int position);
    void Layout();

    QAbstractScrollArea* control_;
    QImage skin_;
    int thickness_ = 16;
    CSkinScrollBar* horizontal_ = nullptr;
    CSkinScrollBar* vertical_ = nullptr;
    QWidget* corner_ = nullptr;
    int cornerMode_ = kNoCorner;
    bool busy_ = false;
};
