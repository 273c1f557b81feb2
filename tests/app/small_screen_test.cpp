// The main window on a screen whose free area is smaller than the window's first size (a
// 1280 x 800 screen at a scale factor of 2: 640 x 400): it starts inside that area with its
// title buttons and Convert on the screen, and that area's size is its smallest size, for the
// grip and the window manager alike.

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>

#include "app/dialog_controls.h"
#include "window_fixture.h"

using namespace apptest;

namespace {

using SmallScreen = WindowFixture;

void SendMouse(QWidget* widget, QEvent::Type type, QPoint point, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(point), QPointF(widget->mapToGlobal(point)), Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

QRect ScreenRect(const QWidget& widget) {
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

TEST_F(SmallScreen, TheWindowStartsWithinTheFreeAreaAndKeepsItAsItsSmallestSize) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_DOUBLE_EQ(screen->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";
    const QRect free = screen->availableGeometry();
    ASSERT_EQ(free.size(), QSize(640, 400)) << "a 1280 x 800 screen at a scale factor of 2";

    CCalyxoDlg& dialog = Open();
    EXPECT_EQ(dialog.size(), free.size());
    EXPECT_TRUE(free.contains(dialog.frameGeometry())) << "starts on the screen";
    ASSERT_NE(dialog.windowHandle(), nullptr);
    EXPECT_EQ(dialog.windowHandle()->minimumSize(), free.size()) << "the window manager's hint";
    for (int id : {1003, 1000, 1007, 1008, 1009, 1010}) {
        EXPECT_TRUE(free.contains(ScreenRect(*dialog.Control(id)))) << "control " << id;
    }

    // The grip goes no smaller than the free area, and grows the window from there.
    const QPoint grip(dialog.width() - 6, dialog.height() - 6);
    SendMouse(&dialog, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    SendMouse(&dialog, QEvent::MouseMove, grip - QPoint(200, 150), Qt::LeftButton);
    EXPECT_EQ(dialog.size(), free.size());
    SendMouse(&dialog, QEvent::MouseMove, grip + QPoint(30, 20), Qt::LeftButton);
    EXPECT_EQ(dialog.size(), free.size() + QSize(30, 20));
    SendMouse(&dialog, QEvent::MouseButtonRelease, grip + QPoint(30, 20), Qt::NoButton);
    dialog.resize(300, 200);
    EXPECT_EQ(dialog.size(), free.size()) << "nothing else goes below it either";
}

}  // namespace
