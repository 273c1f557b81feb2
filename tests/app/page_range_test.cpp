// The page range of a 5-page file: what is typed into the edit (id1019) switches the radios
// and shows or hides "Invalid" (id1032) at once; leaving the edit stores a good range and
// shows "Part", or asks in the "Error" box, whose OK goes back into the edit and whose Cancel
// restores "All Pages"; Escape leaves the edit the same way; a wrong range is never stored.

#include <QRadioButton>
#include <QTest>

#include "commands_fixture.h"

using namespace apptest;

namespace {

const wchar_t kInvalidText[] =
    L"Page range is invalid, please try again (e.g. 1,3-5,\r\n19 comma between numbers, no "
    L"space),\r\nor click cancel to set for all pages";

class PageRangeTest : public CommandsFixture {
protected:
    void SetUp() override {
        CommandsFixture::SetUp();
        OpenWith(1);
        dialog_->activateWindow();
        QApplication::setActiveWindow(dialog_.get());
        Settle();
    }
    void Type(const char* text) {
        RangeEdit().setFocus();
        Settle();
        RangeEdit().setText(QString::fromUtf8(text));
    }
    void Leave() {
        List().setFocus();
        Settle();
    }
    // A click as the desktop delivers it: to the window first.
    void ClickThroughWindow(int id) {
        QWidget* control = dialog_->Control(id);
        const QPoint at = control->mapTo(dialog_.get(), control->rect().center());
        QTest::mouseClick(dialog_->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
    }
    bool Invalid() { return dialog_->Control(1032)->isVisible(); }
    bool Radio(int id) { return static_cast<QRadioButton*>(dialog_->Control(id))->isChecked(); }
    void ExpectAllPages() {
        EXPECT_EQ(Item(1).PageRange, "All Pages");
        EXPECT_EQ(List().CellText(0, kColPages), "5");
        EXPECT_TRUE(RangeEdit().text().isEmpty());
        EXPECT_TRUE(Radio(1017));
        EXPECT_FALSE(Invalid());
    }
};

TEST_F(PageRangeTest, TypedRangesAreCheckedAtOnceAndStoredOrRefusedOnLeaving) {
    struct Case {
        const char* typed;
        bool invalid;
        int answer;  // to the "Error" box; 0: no box
        const char* stored;
    };
    const Case cases[] = {
        {"1,3", false, 0, "1,3"},
        {"all pages", false, 0, "all pages"},
        {"3,1", true, kUiCancel, "All Pages"},
        {"5-2,abc", true, kUiCancel, "All Pages"},
        {"1 ,2", true, kUiOk, "All Pages"},
        {"2-9", true, kUiOk, "All Pages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type(c.typed);
        EXPECT_TRUE(Radio(1018)) << "typing switches to the page-range radio";
        EXPECT_EQ(Invalid(), c.invalid);
        const size_t before = ui_.Calls().size();
        if (c.answer != 0) ui_.Script(Box(c.answer));
        Leave();
        EXPECT_EQ(Item(1).PageRange, c.stored);
        if (c.answer == 0) {
            EXPECT_EQ(ui_.Calls().size(), before);
            EXPECT_EQ(List().CellText(0, kColPages), "Part");
        } else {
            ASSERT_EQ(ui_.Calls().size(), before + 1);
            EXPECT_EQ(ui_.Calls().back().caption, L"Error");
            EXPECT_EQ(ui_.Calls().back().text, kInvalidText);
            EXPECT_EQ(ui_.Calls().back().buttons, UiButtons::kOkCancel);
        }
        if (c.answer == kUiCancel) ExpectAllPages();
        if (c.answer == kUiOk) {
            EXPECT_TRUE(RangeEdit().hasFocus()) << "OK goes back into the edit";
            EXPECT_EQ(RangeEdit().text(), c.typed);
            // Cleared and left: all pages again.
            RangeEdit().clear();
            Leave();
            ExpectAllPages();
        }
        EXPECT_EQ(ui_.Unused(), 0u);
    }
}

TEST_F(PageRangeTest, AnEmptyEditOrTheAllRadioRestoresAllPages) {
    Type("2-4");
    Leave();
    ASSERT_EQ(Item(1).PageRange, "2-4");
    RangeEdit().setFocus();
    Settle();
    RangeEdit().clear();
    EXPECT_FALSE(Invalid());
    Leave();
    ExpectAllPages();

    Type("2,4");
    Leave();
    ASSERT_EQ(List().CellText(0, kColPages), "Part");
    Button(1017).click();
    ExpectAllPages();
    EXPECT_TRUE(ui_.Calls().size() == 1u) << "no question asked beyond the file chooser";
}

TEST_F(PageRangeTest, EscapeInTheEditLeavesItAndAClickElsewhereIsHeldBack) {
    Type("3,1");
    ui_.Script(Box(kUiCancel));
    QTest::keyClick(&RangeEdit(), Qt::Key_Escape);
    Settle();
    EXPECT_FALSE(RangeEdit().hasFocus());
    EXPECT_EQ(ui_.Calls().back().text, kInvalidText);
    ExpectAllPages();
    EXPECT_TRUE(dialog_->isVisible()) << "Escape does not end the window";

    // With "Invalid" showing, a click on Convert only validates the range.
    Type("4,2");
    ASSERT_TRUE(Invalid());
    ui_.Script(Box(kUiCancel));
    ClickThroughWindow(1003);
    Settle();
    EXPECT_FALSE(dialog_->Converting);
    EXPECT_TRUE(PageCalls().empty());
    EXPECT_EQ(ui_.Calls().back().caption, L"Error");
    ExpectAllPages();
    // Once the range is good, Convert works again and the job takes the range.
    Type("2,4");
    Leave();
    ClickThroughWindow(1003);
    ASSERT_TRUE(WaitUntilIdle());
    std::vector<int> pages;
    for (const PageCall& call : PageCalls()) pages.push_back(call.page);
    EXPECT_EQ(pages, (std::vector<int>{2, 4}));
}

// After the "Error" box the focus may never come back to the edit (no window manager, a
// remote or kiosk session): the window was left for another and the list took the focus
// meanwhile. Every click held back while "Invalid" shows still asks about the range, so the
// window never eats clicks in silence.
TEST_F(PageRangeTest, AClickAsksAgainWhenTheFocusNeverCameBackToTheEdit) {
    Type("3,1");
    ui_.Script(Box(kUiOk));
    Leave();
    ASSERT_EQ(ui_.Calls().back().caption, L"Error");
    ASSERT_TRUE(Invalid());
    QWidget elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    Settle();
    List().setFocus();
    Settle();
    ASSERT_FALSE(RangeEdit().hasFocus());
    for (const int answer : {kUiOk, kUiOk, kUiCancel}) {
        SCOPED_TRACE(answer);
        const size_t before = ui_.Calls().size();
        ui_.Script(Box(answer));
        ClickThroughWindow(1003);
        Settle();
        ASSERT_EQ(ui_.Calls().size(), before + 1) << "the click on Convert was eaten in silence";
        EXPECT_EQ(ui_.Calls().back().caption, L"Error");
        EXPECT_EQ(ui_.Calls().back().text, kInvalidText);
        EXPECT_FALSE(dialog_->Converting);
        EXPECT_TRUE(PageCalls().empty());
    }
    ExpectAllPages();
    EXPECT_EQ(ui_.Unused(), 0u);
}

}  // namespace
