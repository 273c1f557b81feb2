// The "Online Update" window can always be closed: Escape closes it as it closes the other
// dialogs, and where it shows no button of its own (failed, latest, an installer download that
// went wrong) a Close button is there for the mouse, since without a window manager it has no
// title bar.

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "platform/settings.h"
#include "update/download_dlg.h"
#include "update/update_download_dlg.h"
#include "update_fixture.h"

using namespace updatetest;
using State = CDownloadDlg::State;

namespace {

class UpdateWindowClose : public UpdateTest {
protected:
    // Help "?" > "Check for Update...": shown, then checked; an empty address fails at once.
    void Check(const std::wstring& url) {
        dlg_.ShowDialog();
        dlg_.ShowCheckingState();
        dlg_.StartDownload(url);
        ASSERT_TRUE(WaitUntil([&] { return dlg_.CurrentState() != State::kChecking; }));
        ASSERT_TRUE(dlg_.isVisible());
    }
    void CheckInto(State state) {
        if (state == State::kFailed) return Check(L"");
        Serve(Description(state == State::kOffer ? "5.3.0.0" : "5.2.0.0",
                          "<url>http://127.0.0.1:1/setup</url>"));
        Check(DescriptionUrl());
        ASSERT_EQ(dlg_.CurrentState(), state);
    }
    // The key goes where the keyboard's focus is in the window, as a user's key would.
    void PressEscape() {
        QApplication::processEvents();
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != &dlg_) target = &dlg_;
        QTest::keyClick(target, Qt::Key_Escape);
    }
    // The buttons a mouse could reach.
    std::vector<QPushButton*> ShownButtons() const {
        std::vector<QPushButton*> shown;
        for (QPushButton* button : dlg_.findChildren<QPushButton*>()) {
            if (button->isVisible()) shown.push_back(button);
        }
        return shown;
    }

    CDownloadDlg dlg_{ui_, &main_};
};

TEST_F(UpdateWindowClose, EscapeClosesItInEachStateItStaysIn) {
    for (State state : {State::kFailed, State::kLatest, State::kOffer}) {
        SCOPED_TRACE(static_cast<int>(state));
        CheckInto(state);
        PressEscape();
        EXPECT_FALSE(dlg_.isVisible());
        // Closing is neither "Remind me later" nor "Skip this version".
        EXPECT_EQ(ReadRegString(L"Skip Version", false), L"");
    }
}

TEST_F(UpdateWindowClose, AClickClosesTheFailedAndLatestStates) {
    for (State state : {State::kFailed, State::kLatest}) {
        SCOPED_TRACE(static_cast<int>(state));
        CheckInto(state);
        const std::vector<QPushButton*> shown = ShownButtons();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]->accessibleName(), "Close");
        QTest::mouseClick(shown[0], Qt::LeftButton);
        EXPECT_FALSE(dlg_.isVisible());
    }
    // The offer has its own three buttons, and no Close among them.
    CheckInto(State::kOffer);
    EXPECT_EQ(ShownButtons().size(), 3u);
    EXPECT_FALSE(dlg_.Control(2)->isVisible());
}

TEST_F(UpdateWindowClose, AFailedInstallerDownloadLeavesAWayToClose) {
    CheckInto(State::kOffer);
    // The offered address is not https: the panel says so and goes.
    ui_.Script({});
    QTest::mouseClick(static_cast<QPushButton*>(dlg_.Control(1084)), Qt::LeftButton);
    ASSERT_EQ(ui_.Calls().size(), 1u);
    EXPECT_EQ(ui_.Calls()[0].text, L"URL error");
    EXPECT_FALSE(dlg_.Panel()->isVisible());
    ASSERT_TRUE(dlg_.isVisible());
    const std::vector<QPushButton*> shown = ShownButtons();
    ASSERT_EQ(shown.size(), 1u);
    QTest::mouseClick(shown[0], Qt::LeftButton);
    EXPECT_FALSE(dlg_.isVisible());
}

}  // namespace
