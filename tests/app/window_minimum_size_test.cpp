// The main window's smallest size is the window's own, not only its grip's: the window manager
// is told it (the platform window's minimum, sent as the size hints), and every other way of
// resizing stops there too.

#include <QApplication>
#include <QScreen>
#include <QWindow>

#include "app/dialog_controls.h"
#include "window_fixture.h"

using namespace apptest;

namespace {

using WindowMinimumSize = WindowFixture;

TEST_F(WindowMinimumSize, IsTheFirstSizeAndTheWindowManagerIsToldIt) {
    CCalyxoDlg& dialog = Open();
    const QSize first(kDialogWidth, kDialogHeight);
    ASSERT_GE(dialog.screen()->availableGeometry().width(), first.width()) << "a desktop screen";
    ASSERT_GE(dialog.screen()->availableGeometry().height(), first.height());
    EXPECT_EQ(dialog.size(), first);
    QWindow* window = dialog.windowHandle();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->minimumSize(), first) << "what the window manager is told";
    EXPECT_EQ(dialog.minimumSize(), first);

    // A resize asked for below it (by a window manager that ignores the hints, or in code) is
    // held at it; the maximise and restore round trip keeps it.
    dialog.resize(500, 350);
    QApplication::processEvents();
    EXPECT_EQ(dialog.size(), first);
    dialog.OnMaximize();
    dialog.OnRestore();
    QApplication::processEvents();
    EXPECT_EQ(window->minimumSize(), first);
    EXPECT_EQ(dialog.size(), first);
}

}  // namespace
