// The main window's own frame: no system caption or border, but borders and bands drawn from
// the skin's pieces, top corners rounded by the window's shape, a drag band at the top, a size
// grip at the bottom right, its own minimise, maximise and restore buttons, and the controls
// that keep their place against the right edge when the window changes size.

#include <QAbstractButton>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWindow>

#include <algorithm>

#include "app/calyxo_dlg.h"
#include "app/dialog_controls.h"
#include "controls/hover_button_ex.h"
#include "controls/skin_pictures.h"

namespace {

// The band at the top by which the window is dragged.
constexpr int kCaptionBand = 29;
constexpr int kGripSize = 15;
constexpr int kCornerSize = 5;
// The page navigation is centred in a band of this width over the preview.
constexpr int kNavBand = 752;

// Every maximal run of pixels that are not cyan, row by row, as one-row rectangles.
QRegion BitmapToRegion(const QImage& bitmap) {
    QRegion region;
    for (int y = 0; y < bitmap.height(); ++y) {
        int x = 0;
        while (x < bitmap.width()) {
            while (x < bitmap.width() && bitmap.pixel(x, y) == kShapeOutside) ++x;
            const int start = x;
            while (x < bitmap.width() && bitmap.pixel(x, y) != kShapeOutside) ++x;
            if (x > start) region += QRect(start, y, x - start, 1);
        }
    }
    return region;
}

// A skin piece stretched over a rectangle.
void Stretch(QPainter& painter, int id, const QRect& rect) {
    if (rect.width() <= 0 || rect.height() <= 0) return;
    painter.drawImage(rect, SkinBitmap(id));
}

void Place(QPainter& painter, int id, int x, int y) {
    painter.drawImage(QPoint(x, y), SkinBitmap(id));
}

}  // namespace

void CCalyxoDlg::SetStartSize() {
    QSize size(kDialogWidth, kDialogHeight);
    const QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect free = display ? display->availableGeometry() : QRect();
    if (!free.isEmpty() && (free.width() < size.width() || free.height() < size.height())) {
        size = size.boundedTo(free.size());
        move(free.topLeft());
    }
    resize(size);
    minimumSize_ = size;
    // Told to the window manager too, so that no way of resizing goes below it.
    setMinimumSize(size);
}

void CCalyxoDlg::SetWindowShape(int width, int height) {
    // Only the top rows hold the corners: the rest of the window is one rectangle.
    const QImage corners = SkinBitmap(205);
    QImage top(width, kCornerSize, QImage::Format_RGB32);
    top.fill(Qt::black);
    {
        QPainter painter(&top);
        painter.drawImage(QPoint(0, 0), corners, QRect(0, 0, kCornerSize, kCornerSize));
        painter.drawImage(QPoint(width - kCornerSize, 0), corners,
                          QRect(kCornerSize, 0, kCornerSize, kCornerSize));
    }
    QRegion shape = BitmapToRegion(top);
    shape += QRect(0, kCornerSize, width, std::max(0, height - kCornerSize));
    setMask(shape.intersected(QRect(0, 0, width, height)));
}

void CCalyxoDlg::DrawFrame(QPainter& painter, bool withOptionsPanel) {
    const int w = width();
    const int h = height();
    const int b = (w - kNavBand) / 2;
    const int leftCorner = SkinBitmap(243).width();
    const int rightCorner = SkinBitmap(164).width();
    Place(painter, 243, 0, 0);
    Place(painter, 164, w - rightCorner, 0);
    Stretch(painter, 161, QRect(leftCorner, 0, w - leftCorner - rightCorner, 32));
    Stretch(painter, 157, QRect(0, 32, 6, h - 59));
    Place(painter, 156, 0, h - 27);
    for (const QRect& line :
         {QRect(464, 32, 4, h - 32), QRect(6, 94, w - 12, 1), QRect(6, 32, 1, 257),
          QRect(463, 32, 1, 257), QRect(6, 289, 458, 1)}) {
        Stretch(painter, 160, line);
    }
    Stretch(painter, 159, QRect(468, h - 22, w - 488, 22));
    Place(painter, 162, w - 20, h - 22);
    Stretch(painter, 163, QRect(w - 6, 32, 6, h - 54));
    Stretch(painter, 253, QRect(468, 95, w - 474, 32));
    Place(painter, 183, b + 468, 32);
    Stretch(painter, 181, QRect(468, 32, b, 62));
    Stretch(painter, 181, QRect(b + 746, 32, w - kNavBand - b, 62));
    if (withOptionsPanel) Place(painter, 184, 6, 290);
    Stretch(painter, 182, QRect(6, 573, 458, h - 600));
}

void CCalyxoDlg::OnSize(int width, int height) {
    if (width == 0 && height == 0) return;
    SetWindowShape(width, height);
    PlaceSizedControls(width);
    if (!previewArea_.isNull()) OnPreviewSize();
    update();
}

void CCalyxoDlg::PlaceSizedControls(int width) {
    if (!Control(1007)) return;  // before the controls exist
    // The window buttons keep their distance from the right edge.
    const int shift = width - kDialogWidth;
    const struct {
        int id;
        int x;
    } windowButtons[] = {{1007, 941}, {1008, 961}, {1009, 981}, {1024, 981}, {1010, 1001}};
    for (const auto& button : windowButtons) Control(button.id)->move(button.x + shift, 6);
    const int b = (width - kNavBand) / 2;
    Control(1025)->move(b + 469, 48);
    Control(1026)->move(b + 505, 48);
    Control(1029)->move(b + 689, 48);
    Control(1028)->move(b + 720, 48);
    Control(1027)->move(b + 587, 52);
    Control(1061)->move(b + 637, 54);
    Control(1038)->move(b + 637, 54);
    Control(1137)->move(width - 40, 95);
}

void CCalyxoDlg::OnMinimize() {
    showMinimized();
}

void CCalyxoDlg::OnMaximize() {
    Control(1009)->hide();
    Control(1024)->show();
    if (!maximized_) normalGeometry_ = geometry();
    maximized_ = true;
    // The work area exactly: the taskbar stays uncovered.
    QScreen* display = screen() ? screen() : QGuiApplication::primaryScreen();
    if (display) setGeometry(display->availableGeometry());
}

void CCalyxoDlg::OnRestore() {
    Control(1024)->hide();
    Control(1009)->show();
    if (maximized_ && normalGeometry_.isValid()) setGeometry(normalGeometry_);
    maximized_ = false;
}

void CCalyxoDlg::ConnectWindowButtons() {
    auto button = [this](int id) { return static_cast<QAbstractButton*>(Control(id)); };
    connect(button(1008), &QAbstractButton::clicked, this, [this] { OnMinimize(); });
    connect(button(1009), &QAbstractButton::clicked, this, [this] { OnMaximize(); });
    connect(button(1024), &QAbstractButton::clicked, this, [this] { OnRestore(); });
}

bool CCalyxoDlg::InSizeGrip(const QPoint& point) const {
    return QRect(width() - kGripSize, height() - kGripSize, kGripSize, kGripSize).contains(point);
}

void CCalyxoDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton && event->position().y() < kCaptionBand) {
        ShowSystemMenu(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    // Every click on the window itself gives the list the focus.
    Control(999)->setFocus();
    if (InSizeGrip(point)) {
        resizing_ = true;
        lastMouse_ = event->globalPosition().toPoint();
        setCursor(Qt::SizeFDiagCursor);
        grabMouse();
        return;
    }
    if (point.y() < kCaptionBand) {
        // The platform moves the window; where it cannot, the window follows the pointer.
        if (windowHandle() && windowHandle()->startSystemMove()) return;
        moving_ = true;
        lastMouse_ = event->globalPosition().toPoint();
        grabMouse();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CCalyxoDlg::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    if (moving_) {
        const QPoint global = event->globalPosition().toPoint();
        move(pos() + global - lastMouse_);
        lastMouse_ = global;
        return;
    }
    if (!resizing_) {
        if (InSizeGrip(point)) {
            setCursor(Qt::SizeFDiagCursor);
        } else {
            unsetCursor();
        }
        QWidget::mouseMoveEvent(event);
        return;
    }
    // Movement that would take the window below its start-up size is not applied, so the
    // grip stays under the pointer.
    const QPoint global = event->globalPosition().toPoint();
    const int newWidth = std::max(minimumSize_.width(), width() + global.x() - lastMouse_.x());
    const int newHeight = std::max(minimumSize_.height(), height() + global.y() - lastMouse_.y());
    lastMouse_ += QPoint(newWidth - width(), newHeight - height());
    if (newWidth != width() || newHeight != height()) resize(newWidth, newHeight);
}

void CCalyxoDlg::mouseReleaseEvent(QMouseEvent* event) {
    if ((resizing_ || moving_) && event->button() == Qt::LeftButton) {
        resizing_ = false;
        moving_ = false;
        releaseMouse();
        unsetCursor();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
