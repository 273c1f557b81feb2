// The main window's own frame and skinned controls: the page navigation and window buttons
// follow the window's width, the size grip stops at the start-up size, the top band moves the
// window, maximise fills the screen's work area and restore brings the size and the Max button
// back, the top corners lie outside the window's shape, the radio pair checks and acts, the
// preview's skinned bars scroll the pages (a horizontal page being the view's width), and a
// screenshot of a window with a converted and a locked file passes its pixel probes.

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <filesystem>
#include <string>

#include "app/about_dlg.h"
#include "app/dialog_controls.h"
#include "app/faq_dlg.h"
#include "app/notice_dialogs.h"
#include "app/option_dialogs/epub_option_dlg.h"
#include "app/option_dialogs/excel_option_dlg.h"
#include "app/option_dialogs/image_option_dlg.h"
#include "app/option_dialogs/ocr_option_dlg.h"
#include "app/option_dialogs/text_option_dlg.h"
#include "app/tips_dialogs.h"
#include "controls/bmp_prog_ctrl.h"
#include "controls/combo_box_ex.h"
#include "controls/list_pictures.h"
#include "controls/radio_button_ex.h"
#include "controls/skin_pictures.h"
#include "controls/skin_scroll_bar.h"
#include "preview/pdf_preview.h"
#include "support/checkout_paths.h"
#include "window_fixture.h"

using namespace apptest;

namespace {

using SkinWindowTest = WindowFixture;

// Delivers the event synchronously: the widget's handlers have run when this returns. `buttons` is
// the state after the event, so a press and a drag pass LeftButton and a release passes NoButton.
// The global point is worked out from the widget's place at the time of the call, so local and
// global always agree; a pointer that moves while its local point stays the same needs an event
// built by hand.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint point, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(point), QPointF(widget->mapToGlobal(point)), Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Handling one round of events can post further ones, such as layouts and repaints after a resize,
// so several rounds are run. The count is fixed, so this ends even when events keep coming, but it
// does not wait for timers or work on other threads.
void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The folder is made on each call; create_directories accepts one that is already there and throws
// when it cannot make it.
std::string OutputFile(const std::string& name) {
    std::filesystem::create_directories(PAGINOR_TEST_OUTPUT);
    return std::string(PAGINOR_TEST_OUTPUT) + "/" + name;
}

TEST_F(SkinWindowTest, ThePageNavigationAndWindowButtonsFollowTheWidth) {
    CCalyxoDlg& dialog = Open();
    // `prev` is the x of control 1025, which moves by half of what the window gains over 752: at
    // 1300 that is 469 + 548 / 2 = 743, at 1026 it is 469 + 274 / 2 = 606.
    const struct {
        int width;
        int prev;
    } cases[] = {{752, 469}, {952, 569}, {1026, 606}, {1300, 743}};
    // Narrower than the first size only where the screen is: its smallest size then follows.
    dialog.setMinimumSize(752, 613);
    for (const auto& c : cases) {
        dialog.resize(c.width, 613);
        Settle();
        // A width held back by a minimum size would make every position below wrong, so the test
        // stops here instead.
        ASSERT_EQ(dialog.width(), c.width);
        // The shift shared by the whole navigation group: its controls keep their distances from
        // 1025. At width 1300 the shift is 274, which puts 1026 at 779 and 1029 at 963.
        const int b = c.prev - 469;
        EXPECT_EQ(dialog.Control(1025)->pos(), QPoint(c.prev, 48)) << c.width;
        EXPECT_EQ(dialog.Control(1026)->x(), b + 505) << c.width;
        EXPECT_EQ(dialog.Control(1029)->x(), b + 689) << c.width;
        EXPECT_EQ(dialog.Control(1028)->x(), b + 720) << c.width;
        EXPECT_EQ(dialog.Control(1027)->pos(), QPoint(b + 587, 52)) << c.width;
        // Controls 1038 and 1061 are expected at one and the same place, so a change to one
        // position must be made to both.
        EXPECT_EQ(dialog.Control(1038)->pos(), QPoint(b + 637, 54)) << c.width;
        EXPECT_EQ(dialog.Control(1061)->pos(), QPoint(b + 637, 54)) << c.width;
        // From here on the places hang on the right edge and move by the full change in width, not
        // by half of it: at 1300 these are 1260, 1275 and 1235.
        EXPECT_EQ(dialog.Control(1137)->pos(), QPoint(c.width - 40, 95)) << c.width;
        EXPECT_EQ(dialog.Control(1010)->pos(), QPoint(c.width - 25, 6)) << c.width;
        EXPECT_EQ(dialog.Control(1008)->x(), c.width - 65) << c.width;
        // QRect::right() names the last column inside, so six columns stay free to the right of
        // the preview: at 1026 it ends at column 1019 and 1020 to 1025 remain.
        EXPECT_EQ(dialog.PreviewArea().right(), c.width - 7) << c.width;
    }
}

TEST_F(SkinWindowTest, TheSizeGripStopsAtTheStartUpSize) {
    CCalyxoDlg& dialog = Open();
    // Six pixels in from the bottom right corner of the 1026 x 613 window, which must be where a
    // press starts a resize.
    const QPoint grip(1020, 607);
    SendMouse(&dialog, QEvent::MouseButtonPress, grip, Qt::LeftButton);
    // Unlimited, this move would make the window 926 x 533.
    SendMouse(&dialog, QEvent::MouseMove, grip + QPoint(-100, -80), Qt::LeftButton);
    EXPECT_EQ(dialog.size(), QSize(1026, 613)) << "never below the start-up size";
    // The grip stayed where it was: back past it, the window grows with the pointer.
    SendMouse(&dialog, QEvent::MouseMove, grip + QPoint(60, 40), Qt::LeftButton);
    // The size follows from the distance to the press point, 1026 + 60 by 613 + 40. Adding up the
    // steps between moves would count the part that was held back and give 1186 x 733.
    EXPECT_EQ(dialog.size(), QSize(1086, 653));
    SendMouse(&dialog, QEvent::MouseMove, grip + QPoint(-300, 10), Qt::LeftButton);
    // Each axis is limited on its own: the width would be 726 and is held at 1026, while the
    // height still follows to 613 + 10.
    EXPECT_EQ(dialog.size(), QSize(1026, 623));
    SendMouse(&dialog, QEvent::MouseButtonRelease, grip + QPoint(-300, 10), Qt::NoButton);
    // Were the drag still on, this move would give 1066 x 653.
    SendMouse(&dialog, QEvent::MouseMove, grip + QPoint(40, 40), Qt::NoButton);
    EXPECT_EQ(dialog.size(), QSize(1026, 623)) << "released: no more resizing";
}

TEST_F(SkinWindowTest, TheTopBandMovesTheWindow) {
    CCalyxoDlg& dialog = Open();
    // startSystemMove returns true when the platform has taken over the move; the window then no
    // longer follows events sent by the test, so there is nothing to check.
    if (dialog.windowHandle() && dialog.windowHandle()->startSystemMove()) {
        GTEST_SKIP() << "the platform moves the window itself";
    }
    const QPoint start = dialog.pos();
    const QPoint band(300, 10);
    SendMouse(&dialog, QEvent::MouseButtonPress, band, Qt::LeftButton);
    // While a window follows the pointer, the point under it stays the same in the window's own
    // coordinates and only the global point changes. SendMouse derives the global point from the
    // local one and cannot express that.
    QMouseEvent move(QEvent::MouseMove, QPointF(band),
                     QPointF(dialog.mapToGlobal(band) + QPoint(50, 30)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &move);
    EXPECT_EQ(dialog.pos(), start + QPoint(50, 30));
    // The press lies close to the top edge, at y 10, and must start a move, not a resize.
    EXPECT_EQ(dialog.size(), QSize(1026, 613));
    SendMouse(&dialog, QEvent::MouseButtonRelease, band, Qt::NoButton);
}

TEST_F(SkinWindowTest, MaximiseFillsTheWorkAreaAndRestoreSwapsTheButtonsBack) {
    CCalyxoDlg& dialog = Open();
    // Kept before the click, because restore has to bring back the position as well as the size.
    const QRect before = dialog.geometry();
    Click(1009);
    Settle();
    EXPECT_TRUE(dialog.Maximized());
    // isHidden reports the control's own hidden flag, so the result does not depend on whether its
    // parents are on the screen.
    EXPECT_TRUE(dialog.Control(1009)->isHidden());
    EXPECT_FALSE(dialog.Control(1024)->isHidden());
    EXPECT_EQ(dialog.geometry(), dialog.screen()->availableGeometry());
    // The restore button takes the slot between 1008 at width - 65 and 1010 at width - 25,
    // measured from the new width.
    EXPECT_EQ(dialog.Control(1024)->pos(), QPoint(dialog.width() - 45, 6));
    Click(1024);
    Settle();
    EXPECT_FALSE(dialog.Maximized());
    EXPECT_FALSE(dialog.Control(1009)->isHidden());
    EXPECT_TRUE(dialog.Control(1024)->isHidden());
    EXPECT_EQ(dialog.geometry(), before);
}

// The window menu the platform gives no frameless window: right click on the top band.
TEST_F(SkinWindowTest, TheTopBandsWindowMenuMaximisesAndShowsTheAboutBoxModally) {
    CCalyxoDlg& dialog = Open();
    const QPoint band(300, 10);
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(band), QPointF(dialog.mapToGlobal(band)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&dialog, &right);
    // Looked up by object name among the dialog's children, so the menu has to keep both its name
    // and its parent.
    auto* menu = dialog.findChild<QMenu*>(QStringLiteral("systemMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    // Compares the whole text, with the ampersand that marks the shortcut letter, and gives null
    // when no entry matches.
    auto action = [menu](const char* text) {
        for (QAction* item : menu->actions())
            if (item->text() == QString::fromUtf8(text)) return item;
        return static_cast<QAction*>(nullptr);
    };
    ASSERT_NE(action("&Restore"), nullptr);
    EXPECT_FALSE(action("&Restore")->isEnabled()) << "not maximised yet";
    action("Ma&ximize")->trigger();
    Settle();
    EXPECT_TRUE(dialog.Maximized());
    EXPECT_FALSE(dialog.Control(1024)->isHidden());
    menu->close();
    Settle();

    QMenu* second = dialog.CreateSystemMenu();
    QAction* about = second->findChild<QAction*>(QStringLiteral("id16"));
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->text(), "&About Quorvel Paginor...");
    // The answer has to be in place before the trigger: trigger() runs the handler at once, and
    // the dialog's call is already recorded when it returns.
    ui_.Script({UiKind::kModalDialog, QDialog::Accepted, {}, {}});
    about->trigger();
    ASSERT_EQ(ui_.Calls().size(), 1u);
    EXPECT_EQ(ui_.Calls()[0].dialogName, "CAboutDlg");
    delete second;
}

TEST_F(SkinWindowTest, TheTopCornersLieOutsideTheWindowsShape) {
    CCalyxoDlg& dialog = Open();
    // The second width shows that the shape is made anew after a resize; one left from 1026 would
    // not reach column 1199.
    for (int width : {1026, 1200}) {
        dialog.resize(width, 613);
        Settle();
        // A window without a mask returns an empty region, so the EXPECT_TRUE lines also prove
        // that a shape is set.
        const QRegion shape = dialog.mask();
        EXPECT_FALSE(shape.contains(QPoint(0, 0))) << width;
        EXPECT_FALSE(shape.contains(QPoint(width - 1, 0))) << width;
        EXPECT_FALSE(shape.contains(QPoint(0, 1))) << width;
        EXPECT_TRUE(shape.contains(QPoint(4, 0))) << width;
        // The mirror of the point before it: column 4 is the fifth from the left and width - 5 the
        // fifth from the right.
        EXPECT_TRUE(shape.contains(QPoint(width - 5, 0))) << width;
        EXPECT_TRUE(shape.contains(QPoint(0, 5))) << width;
        // The bottom right corner is not cut: the very last pixel, in row 612 of 613, belongs to
        // the shape.
        EXPECT_TRUE(shape.contains(QPoint(width - 1, 612))) << width;
        EXPECT_FALSE(shape.contains(QPoint(width, 100))) << width;
    }
}

TEST_F(SkinWindowTest, TheRadioPairChecksMovesTheFocusAndSetsAllPages) {
    CCalyxoDlg& dialog = Open();
    AddByDialog({Input("converter_base.pdf", "a.pdf")});
    dialog.SelectListItem(0);
    dialog.activateWindow();
    BtnEx* pair = dialog.PageRangeButtons();
    ASSERT_NE(pair, nullptr);
    auto* all = static_cast<CRadioButton*>(dialog.Control(1017));
    auto* range = static_cast<CRadioButton*>(dialog.Control(1018));
    EXPECT_EQ(pair->GetCheckedValue(), 1017);

    QTest::mouseClick(range, Qt::LeftButton, Qt::NoModifier, QPoint(40, 8));
    EXPECT_TRUE(range->isChecked());
    EXPECT_FALSE(all->isChecked());
    EXPECT_EQ(pair->GetCheckedValue(), 1018);
    // QWidget::focusWidget gives the child that last took the focus within this window, which
    // works even if the window manager does not make the window active.
    EXPECT_EQ(dialog.focusWidget(), dialog.Control(1019));

    // Sets a part range in the file, the list cell and the edit field alike, so that each of the
    // three has something to lose when 1017 is clicked. File ids start at 1, rows at 0.
    dialog.Core()->FileList().WithItem(1, [](CPdfFileItem& item) { item.PageRange = "1-2"; });
    List().SetCellText(0, kColPages, "Part");
    static_cast<QLineEdit*>(dialog.Control(1019))->setText("1-2");
    QTest::mouseClick(all, Qt::LeftButton, Qt::NoModifier, QPoint(20, 8));
    EXPECT_EQ(pair->GetCheckedValue(), 1017);
    EXPECT_EQ(dialog.Core()->FileList().FindById(1)->PageRange, "All Pages");
    // Compared with the file's own count, since the cell goes back to the number of pages and not
    // to the text "All Pages".
    EXPECT_EQ(List().CellText(0, kColPages),
              QString::number(dialog.Core()->FileList().FindById(1)->PageCount));
    EXPECT_TRUE(static_cast<QLineEdit*>(dialog.Control(1019))->text().isEmpty());
}

TEST_F(SkinWindowTest, ThePreviewsSkinnedBarScrollsThePages) {
    CCalyxoDlg& dialog = Open();
    AddByDialog({Input("converter_base.pdf", "a.pdf")});
    dialog.SelectListItem(0);
    Settle();
    auto* bar = static_cast<ScrollBarEx*>(dialog.Control(1037));
    ASSERT_TRUE(bar->isVisible()) << "five pages are taller than the preview";
    EXPECT_EQ(bar->width(), 15);
    CPageBitmapCache& cache = *dialog.Core()->FileList().FindById(1)->PageCache;
    // Five pixels above the lower end lies on the bar's arrow, which steps by a line; the point
    // used later, 40 above the end, lies on the track between thumb and arrow and steps by a page.
    const QPoint down(7, bar->height() - 5);
    SendMouse(bar, QEvent::MouseButtonPress, down, Qt::LeftButton);
    SendMouse(bar, QEvent::MouseButtonRelease, down, Qt::NoButton);
    EXPECT_NEAR(cache.scrollY, 30, 0.01) << "a line is 30 pixels";
    // The bar and the file's scroll position are two separate values and must agree after the
    // step.
    EXPECT_EQ(bar->value(), 30);
    const QPoint track(7, bar->height() - 40);
    SendMouse(bar, QEvent::MouseButtonPress, track, Qt::LeftButton);
    SendMouse(bar, QEvent::MouseButtonRelease, track, Qt::NoButton);
    EXPECT_NEAR(cache.scrollY, 30 + dialog.Preview()->height(), 0.01) << "a page is the view";
}

TEST_F(SkinWindowTest, TheHorizontalBarPagesByTheViewsWidth) {
    CCalyxoDlg& dialog = Open();
    AddByDialog({Input("converter_base.pdf", "a.pdf")});
    dialog.SelectListItem(0);
    dialog.ZoomPreviewTo(300);
    Settle();
    auto* bar = static_cast<ScrollBarEx*>(dialog.Control(1040));
    ASSERT_TRUE(bar->isVisible()) << "a page at 300 dpi is wider than the preview";
    CPageBitmapCache& cache = *dialog.Core()->FileList().FindById(1)->PageCache;
    const int view = dialog.Preview()->width();
    // A start away from 0 is needed to tell a move by one view from a jump to the position in the
    // message.
    dialog.OnHScroll(CCalyxoDlg::kThumbTrack, 10);
    // The page messages carry no position: they move by the view, not back to the left edge.
    dialog.OnHScroll(CCalyxoDlg::kPageDown, 0);
    EXPECT_NEAR(cache.scrollX, 10 + view, 0.01);
    dialog.OnHScroll(CCalyxoDlg::kPageUp, 0);
    EXPECT_NEAR(cache.scrollX, 10, 0.01);
    // One view back from 10 would be negative and is held at the left edge.
    dialog.OnHScroll(CCalyxoDlg::kPageUp, 0);
    EXPECT_NEAR(cache.scrollX, 0, 0.01);
}

// The pixels of `shot` in `area` that are close to `colour`.
int CountNear(const QImage& shot, const QRect& area, const QColor& colour, int tolerance) {
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside, hence `<=`. The area has to
    // lie within the picture.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            // Each channel is tested on its own, limits included: for pure blue and a tolerance of
            // 40, red and green may reach 40 and blue must be at least 215.
            if (std::abs(pixel.red() - colour.red()) <= tolerance &&
                std::abs(pixel.green() - colour.green()) <= tolerance &&
                std::abs(pixel.blue() - colour.blue()) <= tolerance) {
                ++count;
            }
        }
    }
    return count;
}

TEST_F(SkinWindowTest, AScreenshotWithAConvertedAndALockedFilePassesItsProbes) {
    CCalyxoDlg& dialog = Open();
    AddByDialog({Input("converter_base.pdf", "a.pdf"), Input("converter_rc4.pdf", "locked.pdf")},
                {{UiKind::kModalDialog, QDialog::Accepted, {}, {}}});
    Click(1003);
    ASSERT_TRUE(WaitUntilIdle());
    // The name in the output cell is what the blue link probe below counts on, so the test stops
    // without it.
    ASSERT_EQ(List().CellText(0, kColOutput), "a.docx");
    // The first file's pages in the preview, and no row drawn selected over the probes.
    dialog.SelectListItem(0);
    List().clearSelection();
    // The progress bar as it stands half way through a batch.
    dialog.Control(1006)->show();
    // The bar is hidden again once the batch is over, so it is shown and set by hand after the
    // wait.
    dialog.Control(1005)->show();
    ASSERT_TRUE(static_cast<CBmpProgCtrl*>(dialog.Control(1005))->SetPos(50));
    Settle();

    // Outside the window's shape nothing of the window shows.
    QImage shot = dialog.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // grab() paints the full rectangle without applying the window's mask, so the corners are
    // cleared by hand. Five rows are enough, because the shape reaches the left edge from row 5
    // on. The probes use window coordinates as pixel coordinates, which holds at a scale factor of
    // 1.
    const QRegion shape = dialog.mask();
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (!shape.contains(QPoint(x, y))) shot.setPixel(x, y, qRgba(0, 0, 0, 0));
        }
    }
    EXPECT_TRUE(shot.save(QString::fromStdString(OutputFile("skinned_window.png")), "PNG"));

    EXPECT_EQ(qAlpha(shot.pixel(0, 0)), 0) << "top-left corner";
    EXPECT_EQ(qAlpha(shot.pixel(shot.width() - 1, 0)), 0) << "top-right corner";
    // Row 14 is the same in both, but column 600 is compared with column 0: the band is expected
    // to carry the picture's first column across the window.
    EXPECT_EQ(shot.pixel(600, 14), SkinBitmap(161).pixel(0, 14)) << "the top band";
    EXPECT_EQ(shot.pixel(464, 300), SkinBitmap(160).pixel(0, 0)) << "the divider";
    EXPECT_EQ(shot.pixel(3, 300), SkinBitmap(157).pixel(0, 0)) << "the left border";

    const QRect bar = dialog.Control(1005)->geometry();
    // At position 50 the boundary lies between offsets 70 and 220. Each probe compares with its
    // picture at the same offset, so the pictures must be drawn unscaled from the bar's left end.
    EXPECT_EQ(shot.pixel(bar.left() + 70, bar.top() + 5), SkinBitmap(146).pixel(70, 5))
        << "filled in the first half";
    EXPECT_EQ(shot.pixel(bar.left() + 220, bar.top() + 5), SkinBitmap(145).pixel(220, 5))
        << "empty in the second";

    CListCtrlEx& list = List();
    // The row's rectangle narrowed to one column and moved from the list's viewport into window
    // coordinates. setLeft comes first because it keeps the right edge and so changes the width;
    // called after setWidth it would spoil the width just set.
    auto cell = [&](int row, int column) {
        QRect rect = list.visualItemRect(list.topLevelItem(row));
        rect.setLeft(list.header()->sectionViewportPosition(column));
        rect.setWidth(list.header()->sectionSize(column));
        return rect.translated(list.viewport()->mapTo(&dialog, QPoint(0, 0)));
    };
    EXPECT_GT(CountNear(shot, cell(0, kColOutput), QColor(0, 0, 255), 40), 10)
        << "the blue link in column 4";
    EXPECT_GT(CountNear(shot, cell(1, kColNumber), QColor(230, 175, 40), 30), 10)
        << "the lock in column 0";
    // The counterpart of the lock probe: with the same colour and column giving 0 here, the count
    // in the locked row cannot come from the background.
    EXPECT_EQ(CountNear(shot, cell(0, kColNumber), QColor(230, 175, 40), 30), 0)
        << "no lock on the open file";

    // The notice and option dialogs beside it, for review.
    CConvertFinishedDlg finished;
    finished.SetScannedFiles({"scanned.pdf"});
    CInputPasswordDlg password;
    CEncryptTipDlg encrypted;
    CGridTipsDlg gridTips(&ui_);
    CModifyTipsDlg modifyTips;
    CDlgShowFAQ faq(&ui_);
    CAboutDlg about;
    CExcelOptionDlg excel;
    CImageOptionDlg image;
    CTextOptionDlg text;
    EPUBOptionDlg epub;
    OCROptionDlg ocr(&ui_);
    // Holds plain pointers to the dialogs above, which live on the stack until the test ends. None
    // of them is shown or run; grab() renders a widget that is not visible too.
    const std::pair<QWidget*, const char*> notices[] = {
        {&finished, "notice_finished.png"},
        {&password, "notice_password.png"},
        {&encrypted, "notice_encrypted.png"},
        {&gridTips, "notice_grid_tips.png"},
        {&modifyTips, "notice_modify_tips.png"},
        {&faq, "notice_faq.png"},
        {&about, "notice_about.png"},
        {&excel, "option_excel.png"},
        {&image, "option_image.png"},
        {&text, "option_text.png"},
        {&epub, "option_epub.png"},
        {&ocr, "option_ocr.png"},
    };
    for (const auto& [notice, name] : notices) {
        EXPECT_TRUE(notice->grab().save(QString::fromStdString(OutputFile(name)), "PNG")) << name;
    }
}

}  // namespace
