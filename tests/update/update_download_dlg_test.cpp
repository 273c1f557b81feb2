// The installer download panel: its texts, its failures, Cancel, and where the installer lies.

#include <sys/stat.h>

#include <utility>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "update/core/private_files.h"
#include "update/download_dlg.h"
#include "update/update_download_dlg.h"
#include "update_fixture.h"
#include "util/text_convert.h"

using namespace updatetest;

namespace {

class PanelTest : public UpdateTest {
protected:
    // The base part comes first: it sets the program version that the dialog's check is measured
    // against.
    void SetUp() override {
        UpdateTest::SetUp();
        dlg_.ShowDialog();
    }
    // Shows the offer of a description naming this installer and presses Update.
    void Offer(const std::string& installerUrl) {
        Serve(Description("9.0.0.0", "<url>" + installerUrl + "</url>"), routes_);
        dlg_.StartDownload(DescriptionUrl());
        ASSERT_TRUE(WaitUntil([&] { return dlg_.CurrentState() == CDownloadDlg::State::kOffer; }));
        static_cast<QPushButton*>(dlg_.Control(1084))->click();
    }
    QString Text(int id) const { return static_cast<QLabel*>(Panel()->Control(id))->text(); }
    CUpdateDownloadDlg* Panel() const { return dlg_.Panel(); }

    std::string routes_;
    // The base class members ui_ and main_ are constructed before this one and destroyed after it,
    // so the dialog can refer to them all its life.
    CDownloadDlg dlg_{ui_, &main_};
};

TEST_F(PanelTest, ProgressTexts) {
    Panel()->show();
    // 102400 bytes a second is 100 Kb at 1024 bytes each. The 512000 bytes still missing take
    // 512000 / 102400 = 5 seconds, and half of the total gives 50 percent.
    Panel()->ShowProgress(512000, 1024000, 102400);
    EXPECT_EQ(Text(1092), "100 Kb / S");
    EXPECT_EQ(Text(1094), "0 minitus 5 seconds (500 Kb / 1000 Kb)");
    EXPECT_EQ(Text(1093), "50");
    EXPECT_EQ(static_cast<QProgressBar*>(Panel()->Control(1091))->value(), 50);
    // Without a content length neither the percent nor the bar moves.
    Panel()->ShowProgress(4096, 0, 1024);
    EXPECT_EQ(Text(1094), "Unknown, (4 Kb / 0 Kb)");
    // The 50 is left over from the first call, which shows that the second did not touch it.
    EXPECT_EQ(Text(1093), "50");
}

TEST_F(PanelTest, InstallerLiesPrivateAndUnstartedWhereTheMessageSays) {
    routes_ = R"("/setup.bin": {"body_size": 300000})";
    // The Yes given here answers the message that names the installer, and opening the folder is
    // the second recorded call.
    ui_.Script({UiKind::kMessageBox, kUiYes, {}, {}});
    Offer(Server().Origin() + "/setup.bin");
    EXPECT_TRUE(Panel()->isVisible());
    EXPECT_EQ(Text(1093), "0");
    ASSERT_TRUE(WaitUntil([&] { return ui_.Calls().size() == 2; }));
    const std::string installer = UpdateFolder() + "/" + InstallerFileName();
    EXPECT_NE(ui_.Calls()[0].text.find(Utf8ToWide(installer)), std::wstring::npos);
    EXPECT_EQ(ui_.Calls()[1].kind, UiKind::kOpenFolder);
    EXPECT_EQ(ui_.Calls()[1].path, UpdateFolder());
    struct stat info {};
    // lstat does not follow a symbolic link, so a link in the installer's place would fail the
    // regular file check below.
    ASSERT_EQ(lstat(installer.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    // Mode 0600 lets only the owner read and write the file, and has no execute bit for anyone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(info.st_size, 300000);
    EXPECT_FALSE(dlg_.isVisible());
}

// Three calls are expected in order: the message answered with Yes, the folder opening that is
// made to fail, and an error box naming the folder. The dialog closes even so.
TEST_F(PanelTest, AnInstallerFolderThatDoesNotOpenIsReported) {
    routes_ = R"("/setup.bin": {"body_size": 1000})";
    ui_.FailOpens(true);
    ui_.Script({UiKind::kMessageBox, kUiYes, {}, {}});
    ui_.Script({UiKind::kMessageBox, kUiOk, {}, {}});
    Offer(Server().Origin() + "/setup.bin");
    ASSERT_TRUE(WaitUntil([&] { return ui_.Calls().size() == 3; }));
    EXPECT_EQ(ui_.Calls()[1].kind, UiKind::kOpenFolder);
    const testkit::UiCall& box = ui_.Calls()[2];
    EXPECT_EQ(box.caption, L"Error");
    EXPECT_NE(box.text.find(Utf8ToWide(UpdateFolder())), std::wstring::npos);
    EXPECT_FALSE(dlg_.isVisible());
}

TEST_F(PanelTest, NotFoundIsReportedUnderDownloadStatus) {
    routes_ = R"("/gone.bin": {"status": 404, "body": "no"})";
    ui_.Script({UiKind::kMessageBox, kUiOk, {}, {}});
    Offer(Server().Origin() + "/gone.bin");
    ASSERT_TRUE(WaitUntil([&] { return !ui_.Calls().empty(); }));
    EXPECT_EQ(ui_.Calls()[0].text, L"404 error : Not Found");
    EXPECT_EQ(ui_.Calls()[0].caption, L"Download Status");
    EXPECT_FALSE(Panel()->isVisible());
}

TEST_F(PanelTest, NonHttpsInstallerIsAUrlError) {
    ui_.Script({UiKind::kMessageBox, kUiOk, {}, {}});
    Offer("http://127.0.0.1:1/setup.bin");
    // No wait is needed: the address is refused during the click itself, before any download is
    // added, so the box is already recorded when Offer returns.
    ASSERT_EQ(ui_.Calls().size(), 1u);
    EXPECT_EQ(ui_.Calls()[0].text, L"URL error");
    EXPECT_EQ(ui_.Calls()[0].caption, L"Error");
    EXPECT_FALSE(Panel()->isVisible());
    EXPECT_EQ(Panel()->DownloadCount(), 0);
}

TEST_F(PanelTest, OversizeInstallerFails) {
    // The declared length is 2^31, one more than a signed 32-bit integer can hold. The server
    // sends just three bytes, so the test needs no large transfer.
    routes_ = R"("/huge.bin": {"body": "abc", "content_length": 2147483648})";
    ui_.Script({UiKind::kMessageBox, kUiOk, {}, {}});
    Offer(Server().Origin() + "/huge.bin");
    ASSERT_TRUE(WaitUntil([&] { return !ui_.Calls().empty(); }));
    EXPECT_EQ(ui_.Calls()[0].text, L"Read Error");
}

TEST_F(PanelTest, CancelRemovesBothDownloadsAndHidesBoth) {
    // Only 10 of the 100000 declared bytes are sent, which keeps the download unfinished while
    // Cancel is pressed.
    routes_ = R"("/slow.bin": {"body_size": 10, "content_length": 100000, "hold": 30})";
    Offer(Server().Origin() + "/slow.bin");
    ASSERT_EQ(Panel()->DownloadCount(), 1);
    // A second download of the dialog's own, as an advert would be.
    dlg_.AddDownload(DownloadRequest{});
    // Progress texts are written with "Kb", as ProgressTexts shows, so the first one ends this
    // wait. Cancel is then pressed on a transfer that is under way.
    ASSERT_TRUE(WaitUntil([&] { return Text(1092) != "15 KB / S"; }));
    static_cast<QPushButton*>(Panel()->Control(1095))->click();
    EXPECT_EQ(Panel()->DownloadCount(), 0);
    EXPECT_EQ(dlg_.DownloadCount(), 0);
    EXPECT_FALSE(dlg_.isVisible());
    EXPECT_FALSE(Panel()->isVisible());
}

TEST_F(PanelTest, NoConnectionIsReportedAndThePanelStays) {
    ui_.Script({UiKind::kMessageBox, kUiOk, {}, {}});
    Offer("https://127.0.0.1:" + std::to_string(testkit::ClosedPort()) + "/setup.bin");
    ASSERT_TRUE(WaitUntil([&] { return !ui_.Calls().empty(); }));
    EXPECT_EQ(ui_.Calls()[0].text, L"cannot connect to server");
    EXPECT_TRUE(Panel()->isVisible());
    // The message may come before the download has left the list, so the loop runs on until it
    // has. The result is ignored because the next line checks the count.
    WaitUntil([&] { return Panel()->DownloadCount() == 0; });
    EXPECT_EQ(Panel()->DownloadCount(), 0);
}

// An argument of 1 changes nothing, whether the panel is hidden or shown; 0 reports the failure
// and hides it. The single recorded call at the end also proves that the first two calls opened no
// box.
TEST_F(PanelTest, DownloadErrorClosesTheVisiblePanel) {
    Panel()->OnDownloadError(1);
    Panel()->show();
    Panel()->OnDownloadError(1);
    EXPECT_TRUE(Panel()->isVisible());
    ui_.Script({UiKind::kMessageBox, kUiOk, {}, {}});
    Panel()->OnDownloadError(0);
    ASSERT_EQ(ui_.Calls().size(), 1u);
    EXPECT_EQ(ui_.Calls()[0].text, L"Check for update failed!");
    EXPECT_FALSE(Panel()->isVisible());
}

// The window program runs behind the launcher: its installer takes the launcher's name.
TEST(InstallerFileNameTest, IsTheNameTheUserStartsTheProgramBy) {
    // A trailing "-window" is cut off unless nothing would remain, so "-window" stays whole. An
    // empty name, or one that starts with a dot, falls back to "paginor".
    const std::pair<const char*, const char*> cases[] = {
        {"paginor-window", "paginor"},
        {"paginor", "paginor"},
        {"update_dialog_tests", "update_dialog_tests"},
        {"-window", "-window"},
        {"", "paginor"},
        {".hidden-window", "paginor"}};
    for (const auto& [file, installer] : cases)
        EXPECT_EQ(InstallerFileNameOf(file), installer) << file;
}

}  // namespace
