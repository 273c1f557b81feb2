// The progress bar's fill by position and its refusal of positions out of range, the format
// combo's face and text colour in each look, the group box's etched frame that leaves no trace
// where it was before a move, and the theme library's failing replacements.

#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <memory>

#include "controls/bmp_prog_ctrl.h"
#include "controls/combo_box_ex.h"
#include "controls/skin_pictures.h"
#include "controls/theme_library.h"
#include "controls/xgroup_box.h"

namespace {

// Renders the widget with its children into an image. RGB32 drops alpha, so comparisons see only
// the visible colours.
QImage ControlShot(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The bar is as wide as its pictures, 292 pixels, so position 50 fills 292 * 50 / 100 = 146. Both
// halves are compared at their own x range, which shows that the empty picture stays in place and
// is not shifted to start at the fill's edge.
TEST(BmpProgCtrl, FiftyFillsExactlyHalfAndOutOfRangeIsRefused) {
    CBmpProgCtrl bar;
    bar.SetBitmaps(SkinBitmap(145), SkinBitmap(146));
    bar.resize(292, 10);
    EXPECT_EQ(bar.FilledWidth(), 0);
    EXPECT_TRUE(bar.SetPos(50));
    EXPECT_EQ(bar.FilledWidth(), 146);
    const QImage shot = ControlShot(&bar);
    const QImage filled = SkinBitmap(146);
    const QImage empty = SkinBitmap(145);
    EXPECT_EQ(shot.copy(0, 0, 146, 10), filled.copy(0, 0, 146, 10));
    EXPECT_EQ(shot.copy(146, 0, 146, 10), empty.copy(146, 0, 146, 10));

    // A refused position must leave the old one standing, not clamp to the nearest end. The calls
    // after the loop show that 0 and 100 themselves are accepted.
    for (int refused : {101, -1, 1000}) {
        EXPECT_FALSE(bar.SetPos(refused)) << refused;
        EXPECT_EQ(bar.GetPos(), 50) << refused;
    }
    EXPECT_TRUE(bar.SetPos(100));
    EXPECT_EQ(bar.FilledWidth(), 292);
    EXPECT_TRUE(bar.SetPos(0));
    EXPECT_EQ(bar.FilledWidth(), 0);
}

// The darkest grey of the face's text area.
int DarkestText(const QImage& shot) {
    // Starts at white, so an area with nothing darker gives 255.
    int darkest = 255;
    for (int y = 4; y < 19; ++y) {
        // Columns 10 to 159 and rows 4 to 18 keep clear of the face's edges and of the strip from
        // x 166 that the test compares separately.
        for (int x = 10; x < 160; ++x) darkest = std::min(darkest, qGray(shot.pixel(x, y)));
    }
    return darkest;
}

TEST(ComboBoxEx, EachLookHasItsFaceAndTextColour) {
    ComboBoxEx combo;
    combo.addItem("Word Document (.docx)");
    combo.SetFaces(SkinBitmap(219), SkinBitmap(217));
    combo.SetTextColours(QColor(0, 0, 0), QColor(0xB7, 0xB7, 0xB7));
    combo.SetTextFont("Arial", false, 11);
    combo.resize(180, 23);
    combo.show();

    QImage shot = ControlShot(&combo);
    // The last 14 of the 180 columns carry no text, so they must equal the face picture exactly.
    EXPECT_EQ(shot.copy(166, 0, 14, 23), SkinBitmap(219).copy(166, 0, 14, 23));
    // Smoothed glyph edges may leave no fully black pixel, so the limit is 40 and not 0.
    EXPECT_LT(DarkestText(shot), 40) << "black text";

    combo.setEnabled(false);
    EXPECT_TRUE(combo.DisabledLook());
    shot = ControlShot(&combo);
    EXPECT_EQ(shot.copy(166, 0, 14, 23), SkinBitmap(217).copy(166, 0, 14, 23));
    // 0xB7 is 183, so the darkest pixel must lie from 175 to 191. The lower limit catches text
    // still drawn black, the upper one text that is missing or too faint on a lighter face.
    EXPECT_GE(DarkestText(shot), 0xB7 - 8) << "grey text";
    EXPECT_LE(DarkestText(shot), 0xB7 + 8);

    combo.setEnabled(true);
    EXPECT_FALSE(combo.DisabledLook());
}

// Places the box on a parent painted in a known grey, 244, so a pixel tells frame (128) from bare
// ground. The parent owns the box.
class GroupBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent_ = std::make_unique<QWidget>();
        QPalette ground = parent_->palette();
        ground.setColor(QPalette::Window, QColor(244, 244, 244));
        parent_->setPalette(ground);
        parent_->setAutoFillBackground(true);
        parent_->resize(400, 300);
        box_ = new CXGroupBox("Output Format", parent_.get());
        box_->setGeometry(10, 10, 200, 100);
        box_->SetDefaultFont();
        box_->SetFrameColour(QColor(128, 128, 128));
        box_->SetCaptionColour(QColor(128, 128, 128));
        parent_->show();
        QApplication::processEvents();
    }

    // Grabs the parent afresh on each call, so it sees the box and whatever the parent shows
    // around it, in parent coordinates.
    QRgb At(int x, int y) { return ControlShot(parent_.get()).pixel(x, y); }

    std::unique_ptr<QWidget> parent_;
    CXGroupBox* box_ = nullptr;
};

TEST_F(GroupBoxTest, WithoutVisualStylesItDrawsTheEtchedFrame) {
    EXPECT_FALSE(box_->Themed());
    // FrameRect is in the box's own coordinates, while At reads the parent's, so it is shifted by
    // the box's position.
    const QRect frame = box_->FrameRect().translated(box_->pos());
    const int y = frame.center().y();
    EXPECT_EQ(At(frame.left(), y), qRgb(128, 128, 128));
    // The etched look is a dark line with a light one directly inside it. Sampling at mid height
    // avoids the caption and the corners.
    EXPECT_EQ(At(frame.left() + 1, y), box_->palette().color(QPalette::Light).rgb());
    EXPECT_EQ(At(frame.left() + 20, y), qRgb(244, 244, 244)) << "the dialog shows inside";
    EXPECT_EQ(box_->CaptionColour(), QColor(128, 128, 128));
}

TEST_F(GroupBoxTest, AMovedOrResizedBoxLeavesNoFrameWhereItWas) {
    const QRect before = box_->FrameRect().translated(box_->pos());
    // The box goes from x 10 to x 60, so the old left edge lies outside it and must show the
    // parent's ground again.
    box_->move(60, 80);
    QApplication::processEvents();
    EXPECT_EQ(At(before.left(), before.center().y()), qRgb(244, 244, 244));
    const QRect moved = box_->FrameRect().translated(box_->pos());
    EXPECT_EQ(At(moved.left(), moved.center().y()), qRgb(128, 128, 128));

    // Taken before the resize. The narrowed box covers x 60 to 179 only, so a pixel near the old
    // right edge is bare parent.
    const int oldRight = moved.right() - 1;
    box_->resize(120, 100);
    QApplication::processEvents();
    EXPECT_EQ(At(oldRight, moved.center().y()), qRgb(244, 244, 244));
    // The remembered frame must follow the resize.
    EXPECT_EQ(box_->LastFrame(), box_->FrameRect());
}

// With no library loaded, each call reports failure in its own way: a null handle, 0 or kFail.
// Instance() is shared, and Release must be harmless with nothing open.
TEST(ThemeLibrary, EveryReplacementFails) {
    ThemeLibrary& themes = ThemeLibrary::Instance();
    EXPECT_FALSE(themes.Loaded());
    EXPECT_EQ(themes.OpenThemeData(L"BUTTON"), nullptr);
    EXPECT_EQ(themes.IsThemeActive(), 0);
    EXPECT_EQ(themes.IsAppThemed(), 0);
    EXPECT_FALSE(themes.OpenButtonTheme());
    unsigned colour = 0;
    EXPECT_EQ(themes.GetThemeColor(nullptr, 4, 1, 3803, &colour), ThemeLibrary::kFail);
    EXPECT_EQ(themes.CloseThemeData(nullptr), ThemeLibrary::kFail);
    themes.Release();
    EXPECT_FALSE(themes.HasTheme());
}

}  // namespace
