// The file list with skinned scroll bars: the skinned vertical bar appears when the rows need
// it and goes when they do not, the corner square shows only while both bars do, and the
// bars' arrows and track scroll the list as the system bars would.

#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "bar_events.h"
#include "controls/file_list_ctrl.h"
#include "controls/skin_pictures.h"
#include "controls/skin_scroll_bar.h"
#include "controls/skin_scroll_wnd.h"

namespace {

using namespace barevents;

// Puts a skin frame on a real list before it is shown. The test owns the list; frame_ is a plain
// pointer from SkinWindow that the fixture never deletes.
class SkinScrollWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        list_ = std::make_unique<CListCtrlEx>();
        list_->resize(456, 194);
        list_->SetColumnWidthsFor(456);
        frame_ = CSkinScrollWnd::SkinWindow(list_.get(), SkinBitmap(131));
        list_->show();
        QApplication::processEvents();
    }

    // Settles before returning, so callers can check bar visibility and geometry straight away.
    void AddRows(int count) {
        for (int i = 0; i < count; ++i) list_->SetCellText(list_->AppendRow(0), 1, "file.pdf");
        Settle();
    }

    // The list lays itself out late, then shows or hides its bars later still.
    static void Settle() {
        // Several rounds, because work queued or timed during one round may only run in a later
        // one.
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }

    // Compares the corner square on screen with a cell of the skin's last column. geometry() is
    // relative to the corner's parent, so the crop relies on that matching the list's own
    // coordinates.
    bool CornerShowsCell(int row) {
        QWidget* corner = frame_->CornerWidget();
        const QImage shot = list_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage cell = SkinBitmap(131).copy(8 * 15, row * 15, 15, 15);
        return shot.copy(corner->geometry()) == cell.convertToFormat(QImage::Format_RGB32);
    }

    std::unique_ptr<CListCtrlEx> list_;
    CSkinScrollWnd* frame_ = nullptr;
};

TEST_F(SkinScrollWndTest, TheListsBarsAreSkinnedOnesOfTheSkinsThickness) {
    // Stops the test here, since the checks below dereference the frame.
    ASSERT_NE(frame_, nullptr);
    EXPECT_EQ(CSkinScrollWnd::FrameOf(list_.get()), frame_);
    EXPECT_EQ(list_->verticalScrollBar(), frame_->VerticalBar());
    EXPECT_EQ(list_->horizontalScrollBar(), frame_->HorizontalBar());
    EXPECT_EQ(frame_->Thickness(), 15);
    EXPECT_FALSE(frame_->VerticalBar()->isVisible());
}

TEST_F(SkinScrollWndTest, GainingAndLosingTheVerticalBarShowsAndHidesTheSkinnedOne) {
    // Thirty rows are meant to overflow the 194 pixel high list, while the columns were set to fit
    // its width, so only the vertical bar is needed.
    AddRows(30);
    CSkinScrollBar* vertical = frame_->VerticalBar();
    EXPECT_TRUE(vertical->isVisible());
    EXPECT_EQ(vertical->width(), 15);
    // Its arrow is the skin's.
    const QImage shot = vertical->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shot.copy(0, 0, 15, 15),
              SkinBitmap(131).copy(0, 0, 15, 15).convertToFormat(QImage::Format_RGB32));
    EXPECT_FALSE(frame_->CornerWidget()->isVisible()) << "one bar: no corner square";
    EXPECT_EQ(frame_->Corner(), CSkinScrollWnd::kNoCorner);

    list_->clear();
    Settle();
    EXPECT_FALSE(vertical->isVisible());
}

TEST_F(SkinScrollWndTest, TheCornerSquareShowsOnlyWithBothBars) {
    AddRows(30);
    // A 2000 pixel column in a 456 pixel list forces the horizontal bar as well.
    list_->setColumnWidth(kColInput, 2000);
    Settle();
    ASSERT_TRUE(frame_->HorizontalBar()->isVisible());
    EXPECT_EQ(frame_->Corner(), CSkinScrollWnd::kCornerRight);
    EXPECT_TRUE(frame_->CornerWidget()->isVisible());
    EXPECT_TRUE(CornerShowsCell(0));
    // The bar may sit inside a container of the scroll area, so its position is mapped to the list
    // before it is compared with the corner's x.
    const QPoint vertical = frame_->VerticalBar()->mapTo(list_.get(), QPoint(0, 0));
    EXPECT_EQ(frame_->CornerWidget()->x(), vertical.x());

    // The wide column stays, so nothing is claimed about the horizontal bar; losing the vertical
    // one is enough to hide the corner.
    list_->clear();
    Settle();
    EXPECT_FALSE(frame_->VerticalBar()->isVisible());
    EXPECT_FALSE(frame_->CornerWidget()->isVisible());
}

TEST_F(SkinScrollWndTest, TheArrowsAndTheTrackScrollTheList) {
    AddRows(40);
    CSkinScrollBar* vertical = frame_->VerticalBar();
    ASSERT_EQ(vertical->value(), 0);
    // Three pixels from the end lies inside the 15 pixel down arrow.
    const QPoint down(7, vertical->height() - 3);
    Click(vertical, down);
    EXPECT_EQ(vertical->value(), 1) << "one row";
    // Twenty pixels from the end is just above the arrow. With the value at 1 the thumb is still
    // near the top, so the click hits the track and pages down. The expected sum holds only while
    // it stays within the maximum, hence plenty of rows.
    const QPoint track(7, vertical->height() - 20);
    Click(vertical, track);
    EXPECT_EQ(vertical->value(), 1 + vertical->pageStep());
    Press(vertical, vertical->PartRect(kPartThumb).center());
    // The pointer goes 100 pixels beyond the bar with the button held; the position must stop at
    // the maximum, and the release must not move it back.
    Move(vertical, QPoint(7, vertical->height() + 100), true);
    EXPECT_EQ(vertical->value(), vertical->maximum()) << "the thumb track scrolls the list";
    Release(vertical, QPoint(7, vertical->height() + 100));
    EXPECT_EQ(vertical->value(), vertical->maximum());
}

TEST_F(SkinScrollWndTest, UnskinningGivesTheListPlainBars) {
    CSkinScrollWnd::UnskinWindow(list_.get());
    EXPECT_EQ(CSkinScrollWnd::FrameOf(list_.get()), nullptr);
    // Checks the type of the bar, as the list still has one after unskinning. From here on the
    // test goes through the list and not through frame_.
    EXPECT_EQ(dynamic_cast<CSkinScrollBar*>(list_->verticalScrollBar()), nullptr);
    AddRows(30);
    EXPECT_TRUE(list_->verticalScrollBar()->isVisible());
}

}  // namespace
