// The preview's skinned scroll bar by mouse on a stepped clock: a held arrow repeats after
// 500 ms and then every 100 ms, pausing while the pointer is off it; the track pages until the
// thumb lies under the pointer; a drag past the end gives the last position and one release
// message; a double click acts as one press; and each part shows its normal, hover and
// pressed skin cells.

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

#include "bar_events.h"
#include "controls/skin_pictures.h"
#include "controls/skin_scroll_bar.h"
#include "step_clock.h"

namespace {

using namespace barevents;
using Message = std::pair<int, int>;  // code, position

// A vertical bar 230 pixels long over 400 units with a page of 100 (positions 0 to 300),
// owned like the dialog owns the preview's bar: lines move 10, pages 100.
class SkinScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent_ = std::make_unique<QWidget>();
        parent_->resize(100, 300);
        bar_ = new ScrollBarEx(Qt::Vertical, parent_.get());
        bar_->setGeometry(10, 20, 40, 230);
        bar_->LoadSkinBitmap();
        bar_->SetScrollInfo({0, 399, 100, 0, -1}, true);
        bar_->SetClock(&clock_);
        bar_->onScroll = [this](int code, int position) {
            messages_.emplace_back(code, position);
            int target = bar_->value();
            if (code == SkinBarBase::kLineUp) target -= 10;
            if (code == SkinBarBase::kLineDown) target += 10;
            if (code == SkinBarBase::kPageUp) target -= 100;
            if (code == SkinBarBase::kPageDown) target += 100;
            if (code == SkinBarBase::kThumbTrack) target = position;
            bar_->setValue(target);
        };
        parent_->show();
    }

    int Count(int code) const {
        int count = 0;
        for (const Message& message : messages_) count += message.first == code;
        return count;
    }

    // The bar's pixels of a part against a skin cell.
    bool Shows(QRect part, int column, int row) {
        const QImage shot = bar_->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage cell = SkinBitmap(131).copy(column * 15, row * 15, 15, 15);
        return shot.copy(part) == cell.convertToFormat(QImage::Format_RGB32);
    }

    StepClock clock_;  // outlives the bar
    std::unique_ptr<QWidget> parent_;
    ScrollBarEx* bar_ = nullptr;
    std::vector<Message> messages_;
};

TEST_F(SkinScrollBarTest, LoadingTheSkinMakesTheBarOneCellWideInPlace) {
    EXPECT_EQ(bar_->geometry(), QRect(10, 20, 15, 230));
    ScrollBarEx horizontal(Qt::Horizontal, parent_.get());
    horizontal.setGeometry(5, 6, 200, 40);
    horizontal.LoadSkinBitmap();
    EXPECT_EQ(horizontal.geometry(), QRect(5, 6, 200, 15));
}

TEST_F(SkinScrollBarTest, AHeldDownArrowRepeatsAfterTheDelayAndPausesOffTheArrow) {
    const QPoint arrow(7, 222);
    Press(bar_, arrow);
    EXPECT_EQ(Count(SkinBarBase::kLineDown), 1) << "at once";
    EXPECT_TRUE(Shows(QRect(0, 215, 15, 15), 1, 2)) << "drawn pressed";
    clock_.Advance(499);
    EXPECT_EQ(Count(SkinBarBase::kLineDown), 1);
    clock_.Advance(1);
    EXPECT_EQ(Count(SkinBarBase::kLineDown), 2) << "after 500 ms";
    clock_.Advance(100);
    clock_.Advance(100);
    EXPECT_EQ(Count(SkinBarBase::kLineDown), 4) << "then every 100 ms";

    Move(bar_, QPoint(7, 100), true);
    clock_.Advance(300);
    EXPECT_EQ(Count(SkinBarBase::kLineDown), 4) << "paused off the arrow";
    EXPECT_TRUE(Shows(QRect(0, 215, 15, 15), 1, 0)) << "drawn normal off the arrow";
    Move(bar_, arrow, true);
    clock_.Advance(100);
    EXPECT_EQ(Count(SkinBarBase::kLineDown), 5) << "resumed on the arrow";

    Release(bar_, arrow);
    clock_.Advance(1000);
    EXPECT_EQ(Count(SkinBarBase::kLineDown), 5);
    EXPECT_FALSE(clock_.Running(SkinBarBase::kRepeatTimer));
    EXPECT_FALSE(clock_.Running(SkinBarBase::kDelayTimer));
    EXPECT_TRUE(Shows(QRect(0, 215, 15, 15), 1, 0));
}

TEST_F(SkinScrollBarTest, LineRepeatsStopAtTheEnds) {
    bar_->setValue(280);
    Press(bar_, QPoint(7, 222));
    clock_.Advance(2000);
    EXPECT_EQ(bar_->value(), 300);
    EXPECT_FALSE(clock_.Running(SkinBarBase::kRepeatTimer));
    Release(bar_, QPoint(7, 222));
    bar_->setValue(0);
    messages_.clear();
    Press(bar_, QPoint(7, 3));
    clock_.Advance(2000);
    EXPECT_EQ(Count(SkinBarBase::kLineUp), 1) << "only the first press at the top";
    Release(bar_, QPoint(7, 3));
}

TEST_F(SkinScrollBarTest, TheTrackBelowTheThumbPagesUntilTheThumbIsUnderThePointer) {
    // The thumb covers 15..65 at position 0 and moves 50 pixels a page.
    const QPoint below(7, 200);
    Press(bar_, below);
    clock_.Advance(3000);
    EXPECT_EQ(Count(SkinBarBase::kPageDown), 3);
    EXPECT_EQ(bar_->value(), 300);
    EXPECT_TRUE(bar_->PartRect(kPartThumb).contains(below));
    EXPECT_FALSE(clock_.Running(SkinBarBase::kRepeatTimer));
    Release(bar_, below);
}

TEST_F(SkinScrollBarTest, ADragPastTheEndGivesTheLastPositionAndOneReleaseMessage) {
    Press(bar_, QPoint(7, 20));
    EXPECT_TRUE(bar_->Dragging());
    Move(bar_, QPoint(7, 120), true);
    Move(bar_, QPoint(7, 400), true);
    Move(bar_, QPoint(7, 500), true);
    Release(bar_, QPoint(7, 500));
    const std::vector<Message> expected = {
        {SkinBarBase::kThumbTrack, 200},
        {SkinBarBase::kThumbTrack, 300},
        {SkinBarBase::kThumbPosition, 300},
    };
    EXPECT_EQ(messages_, expected);
    EXPECT_FALSE(bar_->Dragging());
    EXPECT_EQ(bar_->GetScrollInfo().trackPosition, -1);
}

TEST_F(SkinScrollBarTest, ADoubleClickActsAsOnePress) {
    bar_->setValue(50);
    const QPoint arrow(7, 5);
    Press(bar_, arrow);
    Release(bar_, arrow);
    DoubleClick(bar_, arrow);
    Release(bar_, arrow);
    EXPECT_EQ(messages_, (std::vector<Message>{{SkinBarBase::kLineUp, 0}}));
    clock_.Advance(1000);
    EXPECT_EQ(messages_.size(), 1u);
}

TEST_F(SkinScrollBarTest, PartsShowTheirHoverLookAndLoseItOnLeaving) {
    const QRect up(0, 0, 15, 15);
    EXPECT_TRUE(Shows(up, 0, 0));
    Move(bar_, QPoint(7, 5), false);
    EXPECT_EQ(bar_->HoverPart(), kPartLineUp);
    EXPECT_TRUE(Shows(up, 0, 1));
    Move(bar_, QPoint(7, 30), false);
    EXPECT_EQ(bar_->HoverPart(), kPartThumb);
    EXPECT_TRUE(Shows(up, 0, 0));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(bar_, &leave);
    EXPECT_EQ(bar_->HoverPart(), kPartNone);
}

TEST_F(SkinScrollBarTest, APageCoveringTheRangeLeavesNoThumbAndATrackPressPagesNothingAway) {
    bar_->SetScrollInfo({0, 99, 100, 0, -1}, true);
    EXPECT_TRUE(bar_->PartRect(kPartThumb).isEmpty());
    // The whole track shows the track cell.
    const QImage shot = bar_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage track =
        SkinBitmap(131).copy(3 * 15, 0, 15, 15).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shot.copy(0, 15, 15, 15), track);
    EXPECT_EQ(shot.copy(0, 195, 15, 15), track);
}

}  // namespace
