// The painted buttons: the four-state button's image by state (and the plain push button when
// its bitmap failed), the page-range radio pair checking one button, running the all-pages
// action or moving the focus to the page-range edit, and the check box's toggling and icons.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include <memory>

#include "bar_events.h"
#include "controls/button_st.h"
#include "controls/hover_button_ex.h"
#include "controls/radio_button_ex.h"
#include "controls/skin_pictures.h"

namespace {

using namespace barevents;

// QImage equality also compares the format, so both sides of a comparison are brought to RGB32.
QImage Shot(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Cuts one picture out of a strip of four side by side: a strip 432 pixels wide has cells of 108,
// and index 2 starts at x = 216.
QImage StripCell(int id, int index) {
    const QImage strip = SkinBitmap(id);
    const int width = strip.width() / 4;
    return strip.copy(index * width, 0, width, strip.height())
        .convertToFormat(QImage::Format_RGB32);
}

// Sent directly, so the hover state does not depend on where the real pointer is.
void Enter(QWidget* widget) {
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)));
    QApplication::sendEvent(widget, &enter);
}

void Leave(QWidget* widget) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

TEST(HoverButton, TakesTheSizeOfOneImageAndShowsTheImageOfItsState) {
    QWidget parent;
    auto* button = new CHoverButtonEx(&parent);
    button->move(7, 32);
    ASSERT_TRUE(button->LoadStateBitmap(165));
    // Loading changes the size to one cell of the strip but keeps the position set by move().
    EXPECT_EQ(button->geometry(), QRect(7, 32, 108, 58));
    parent.show();

    // The table fixes which state wins: pressed beats hover (1, not 2), and disabled beats
    // highlighted (3, not 2).
    const struct {
        const char* name;
        bool enabled, highlighted, hover, down;
        int image;
    } cases[] = {
        {"normal", true, false, false, false, 0},
        {"pressed", true, false, true, true, 1},
        {"hover", true, false, true, false, 2},
        {"highlighted without the mouse", true, true, false, false, 2},
        {"disabled", false, false, false, false, 3},
        {"disabled and highlighted", false, true, false, false, 3},
    };
    // One button serves all the cases, so each turn sets all four states, including an explicit
    // Leave, and nothing carries over from the case before.
    for (const auto& c : cases) {
        button->EnableButton(c.enabled);
        button->SetHighlighted(c.highlighted);
        if (c.hover) {
            Enter(button);
        } else {
            Leave(button);
        }
        button->setDown(c.down);
        EXPECT_EQ(button->StateImage(), c.image) << c.name;
        EXPECT_EQ(Shot(button), StripCell(165, c.image)) << c.name;
        button->setDown(false);
    }
}

TEST(HoverButton, ACheckedToolButtonShowsItsHoverImage) {
    CHoverButtonEx button;
    button.LoadStateBitmap(260);
    button.setCheckable(true);
    button.setChecked(true);
    // The same image as hover, though no mouse has entered.
    EXPECT_EQ(button.StateImage(), 2);
}

TEST(HoverButton, AFailedBitmapDrawsAnOrdinaryPushButton) {
    CHoverButtonEx button;
    button.setText("Add");
    button.resize(80, 30);
    // A null image is refused: StateImage then gives -1 and, unlike after a successful load, the
    // size stays as the owner set it.
    EXPECT_FALSE(button.LoadStateImage(QImage()));
    EXPECT_EQ(button.StateImage(), -1);
    EXPECT_EQ(button.size(), QSize(80, 30));
    QPushButton plain("Add");
    plain.resize(80, 30);
    // Keeps a focus frame off the reference button, which would spoil the pixel comparison.
    plain.setFocusPolicy(Qt::NoFocus);
    EXPECT_EQ(Shot(&button), Shot(&plain));
}

TEST(HoverButton, AToolTipNeedsItsText) {
    CHoverButtonEx button;
    // Asking for an active tooltip with a null text must leave none set.
    button.SetToolTipText(QString(), true);
    EXPECT_TRUE(button.toolTip().isEmpty());
    button.SetToolTipText("Draw table areas", true);
    EXPECT_EQ(button.toolTip(), "Draw table areas");
}

class RadioPairTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent_ = std::make_unique<QWidget>();
        parent_->resize(400, 500);
        edit_ = new QLineEdit(parent_.get());
        // The group is not handed this edit; what ties it to the pair here is its parent and its
        // object name.
        edit_->setObjectName("id1019");
        edit_->setGeometry(156, 454, 200, 22);
        // A QRect made from two points includes both corners: 18 to 83 is 66 pixels wide and 431
        // to 446 is 16 high, the geometry the first test expects.
        group_.AddButton(0, 1017, 230, 231, 233, 232, QRect(QPoint(18, 431), QPoint(83, 446)));
        group_.AddButton(1, 1018, 234, 235, 237, 236, QRect(QPoint(18, 457), QPoint(149, 472)));
        group_.onFirstChecked = [this] { ++allPages_; };
        buttons_ = group_.CreateButtons(parent_.get());
        parent_->show();
        parent_->activateWindow();
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> parent_;
    // Owned by parent_ as its child, so it must not be deleted here.
    QLineEdit* edit_ = nullptr;
    BtnEx group_;
    std::vector<CRadioButton*> buttons_;
    int allPages_ = 0;
};

TEST_F(RadioPairTest, TheButtonsTakeTheirPlacesAndTheFirstStartsChecked) {
    ASSERT_EQ(buttons_.size(), 2u);
    EXPECT_EQ(buttons_[0]->objectName(), "id1017");
    EXPECT_EQ(buttons_[0]->geometry(), QRect(18, 431, 66, 16));
    EXPECT_EQ(buttons_[1]->geometry(), QRect(18, 457, 132, 16));
    EXPECT_EQ(group_.GetCheckedValue(), 1017);
    // Cell 1 of a strip is the checked look and cell 0 the unchecked one.
    EXPECT_EQ(Shot(buttons_[0]), StripCell(230, 1));
    EXPECT_EQ(Shot(buttons_[1]), StripCell(234, 0));
}

TEST_F(RadioPairTest, ClicksCheckOneUncheckTheOtherAndActOnTheChoice) {
    Click(buttons_[1], QPoint(60, 8));
    EXPECT_TRUE(buttons_[1]->isChecked());
    EXPECT_FALSE(buttons_[0]->isChecked());
    EXPECT_EQ(group_.GetCheckedValue(), 1018);
    // Asks the parent which child has its focus, which works even if the window system has not
    // made the window active.
    EXPECT_EQ(parent_->focusWidget(), edit_) << "the page-range edit takes the focus";
    // Still 0, so neither starting out checked nor choosing the second button runs the all-pages
    // action.
    EXPECT_EQ(allPages_, 0);
    EXPECT_EQ(Shot(buttons_[1]), StripCell(234, 1));

    Click(buttons_[0], QPoint(30, 8));
    EXPECT_TRUE(buttons_[0]->isChecked());
    EXPECT_FALSE(buttons_[1]->isChecked());
    EXPECT_EQ(group_.GetCheckedValue(), 1017);
    EXPECT_EQ(allPages_, 1) << "the first button sets all pages";
    EXPECT_EQ(group_.CheckedId(), 1017);
}

TEST_F(RadioPairTest, DisabledButtonsShowTheirDisabledImages) {
    group_.EnableButtons(false);
    // The first button is still checked and the second is not, so the disabled looks differ: 3 for
    // checked, 2 for unchecked.
    EXPECT_EQ(buttons_[0]->StateImage(), 3);
    EXPECT_EQ(buttons_[1]->StateImage(), 2);
    EXPECT_EQ(Shot(buttons_[0]), StripCell(230, 3));
    Click(buttons_[1], QPoint(60, 8));
    EXPECT_EQ(group_.GetCheckedValue(), 1017) << "a disabled button takes no click";
}

class CheckBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        box_.setCheckable(true);
        box_.caption = "Apply to all imported files";
        box_.SetTextFont("Arial", 11, false, false);
        box_.hoverColours = {QColor(244, 244, 244), QColor(103, 92, 92)};
        // All three colour pairs are the same, so the ground behind the icon is the one Expected
        // paints, whatever state the box is in.
        box_.normalColours = box_.focusColours = box_.hoverColours;
        box_.LoadStateIcons();
        box_.resize(258, 20);
        box_.show();
    }

    // The icon as drawn over the box's ground, left of the caption.
    QImage Expected(int icon) {
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(QColor(244, 244, 244));
        QPainter painter(&image);
        painter.drawImage(0, 0, SkinIcon(icon));
        return image;
    }

    // The icon's place in the box: 16 pixels in a height of 20 leave 2 above and 2 below, and it
    // starts 3 from the left.
    QImage IconShot() { return Shot(&box_).copy(3, 2, 16, 16); }

    CButtonST box_;
};

TEST_F(CheckBoxTest, ShowsTheIconOfItsState) {
    // All four pairings of checked and enabled, as a disabled box still has to show whether it is
    // checked.
    const struct {
        bool checked, enabled;
        int shown, icon;
    } cases[] = {
        {true, true, CButtonST::kIconActive, 227},
        {false, true, CButtonST::kIconInactive, 226},
        {true, false, CButtonST::kIconDisabledChecked, 228},
        {false, false, CButtonST::kIconDisabledUnchecked, 229},
    };
    for (const auto& c : cases) {
        box_.setChecked(c.checked);
        box_.setEnabled(c.enabled);
        EXPECT_EQ(box_.IconShown(), c.shown) << c.icon;
        EXPECT_EQ(IconShot(), Expected(c.icon)) << c.icon;
    }
}

TEST_F(CheckBoxTest, EachClickTogglesAndADoubleClickLeavesItAsItWas) {
    const QPoint inside(40, 10);
    Click(&box_, inside);
    EXPECT_TRUE(box_.isChecked());
    Click(&box_, inside);
    EXPECT_FALSE(box_.isChecked());
    // Qt reports a double click as press, release, double click, release. The third event has to
    // count as a press: the box goes on, then off again, and would stay checked if it were
    // ignored.
    Press(&box_, inside);
    Release(&box_, inside);
    DoubleClick(&box_, inside);
    Release(&box_, inside);
    EXPECT_FALSE(box_.isChecked());
}

TEST_F(CheckBoxTest, ASystemColourChangeTakesBackTheOwnersColours) {
    QEvent change(QEvent::ThemeChange);
    // SetUp gave the box its own colours; after this event they must equal the palette's, so an
    // owner that wants its colours back has to set them again.
    QApplication::sendEvent(&box_, &change);
    EXPECT_EQ(box_.hoverColours.background, box_.palette().color(QPalette::Button));
    EXPECT_EQ(box_.hoverColours.text, box_.palette().color(QPalette::ButtonText));
}

}  // namespace
