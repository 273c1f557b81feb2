// The automatic update check of the main window at start-up and its Help menu command.

#include <QAction>
#include <QMenu>

#include "app/calyxo_dlg.h"
#include "platform/settings.h"
#include "update/download_dlg.h"
#include "update_fixture.h"
#include "util/text_convert.h"

using namespace updatetest;
using State = CDownloadDlg::State;

namespace {

class StartupCheckTest : public UpdateTest {
protected:
    std::unique_ptr<CCalyxoDlg> Open(bool withHost) {
        // The host has to be stored before the window is built, since the check starts with the
        // window and no test calls for it separately. Without this line the fresh profile holds no
        // host.
        if (withHost) WriteRegString(false, L"Web Host", Utf8ToWide(Server().Origin()), -1);
        return std::make_unique<CCalyxoDlg>(ui_);
    }
};

TEST_F(StartupCheckTest, SilentWhenLatest) {
    Serve(Description("5.2.0.0"));
    auto window = Open(true);
    CDownloadDlg* dlg = window->UpdateDialog();
    ASSERT_TRUE(WaitUntil([&] { return dlg->CurrentState() == State::kLatest; }));
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_NE(Server().RequestLog().find("/xml/Paginor_Win.xml"), std::string::npos);
}

TEST_F(StartupCheckTest, ShowsANewerVersion) {
    Serve(Description("5.4.0.0"));
    auto window = Open(true);
    CDownloadDlg* dlg = window->UpdateDialog();
    ASSERT_TRUE(WaitUntil([&] { return dlg->isVisible(); }));
    EXPECT_EQ(dlg->CurrentState(), State::kOffer);
}

TEST_F(StartupCheckTest, NoConnectionWithoutAHost) {
    Serve(Description("9.0.0.0"));
    auto window = Open(false);
    CDownloadDlg* dlg = window->UpdateDialog();
    EXPECT_EQ(dlg->DownloadCount(), 0);
    // The menu command fails at once, asking nobody.
    window->HelpMenu()->findChild<QAction*>("id32780")->trigger();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->CurrentState(), State::kFailed);
    EXPECT_EQ(dlg->DownloadCount(), 0);
    // The condition never holds, so this just runs the event loop for 300 milliseconds. A request
    // started by mistake would have that time to reach the log.
    WaitUntil([] { return false; }, 300);
    EXPECT_EQ(Server().RequestLog(), "");
}

TEST_F(StartupCheckTest, MenuCommandShowsTheCheck) {
    Serve(Description("5.2.0.0"));
    auto window = Open(true);
    CDownloadDlg* dlg = window->UpdateDialog();
    ASSERT_TRUE(WaitUntil([&] { return dlg->CurrentState() == State::kLatest; }));
    // The same outcome that stayed hidden at start-up has to be visible when the user asked for
    // it.
    window->HelpMenu()->findChild<QAction*>("id32780")->trigger();
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_TRUE(WaitUntil([&] { return dlg->CurrentState() == State::kLatest; }));
    EXPECT_TRUE(dlg->Control(1082)->isVisible());
}

}  // namespace
