// The password prompt, the encrypted-file notice and the end-of-batch notice on their own.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "app/notice_dialogs.h"
#include "support/recording_ui.h"

namespace {

// The keys of fill are object names of the dialog's controls and the values are what the user
// would enter, with "1" and "0" for a ticked and an unticked box.
testkit::UiAnswer Answer(int result, std::map<std::string, std::string> fill) {
    testkit::UiAnswer answer;
    answer.kind = UiKind::kModalDialog;
    answer.result = result;
    answer.fill = std::move(fill);
    return answer;
}

TEST(NoticeDialogsTest, APasswordOf300CharactersArrivesAs259) {
    testkit::RecordingUi ui;
    CInputPasswordDlg prompt;
    ui.Script(Answer(QDialog::Accepted, {{"id1031", std::string(300, 'p')}}));
    EXPECT_EQ(ui.RunModal(prompt), QDialog::Accepted);
    // The first 259 characters are kept and the other 41 dropped; the prompt is still accepted.
    EXPECT_EQ(prompt.Password(), std::wstring(259, L'p'));
    EXPECT_EQ(prompt.windowTitle(), "Input Password");
}

TEST(NoticeDialogsTest, TheEncryptedNoticeIsSwitchedOffOnlyByOkWithItsBox) {
    struct Case {
        int result;
        const char* box;
        int showAgain;
    };
    // The third case is the telling one: the box is ticked but the notice is cancelled, so it must
    // go on showing.
    for (const Case c : {Case{QDialog::Accepted, "1", 0}, Case{QDialog::Accepted, "0", 1},
                         Case{QDialog::Rejected, "1", 1}}) {
        testkit::RecordingUi ui;
        CEncryptTipDlg notice;
        ui.Script(Answer(c.result, {{"id1030", c.box}}));
        ui.RunModal(notice);
        EXPECT_EQ(notice.ShowAgain(), c.showAgain) << c.result << c.box;
    }
}

TEST(NoticeDialogsTest, TheEndOfBatchNoticeGrowsWithItsNames) {
    CConvertFinishedDlg one;
    one.SetScannedFiles({"/home/u/one.pdf"});
    // Measured with one name in the list, so the growth below is counted from a single line.
    const QSize base = one.size();
    EXPECT_EQ(one.NamesText(), "one.pdf\n");
    EXPECT_EQ(one.findChild<QLabel*>("id1120")->text(),
              "Please activate OCR in 'OCR Option' and try again.");

    CConvertFinishedDlg three;
    three.SetScannedFiles({"/a/x.pdf", "/b/y.pdf", "plain.pdf"});
    // Two names more than the first notice make it 38 pixels taller, 19 for each line, and leave
    // the width as it was.
    EXPECT_EQ(three.size(), base + QSize(0, 38));
    EXPECT_EQ(three.NamesText(), "x.pdf\ny.pdf\nplain.pdf\n") << "a name without a folder whole";
    // The button moves down by the same 38 pixels, so the longer list does not run into it.
    EXPECT_EQ(three.findChild<QPushButton*>("id1075")->y(),
              one.findChild<QPushButton*>("id1075")->y() + 38);
}

TEST(NoticeDialogsTest, AVeryLongListScrollsInsteadOfOutgrowingTheScreen) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    // At 19 pixels a line the 499 extra names would add 9481 pixels, far beyond an ordinary
    // screen, so the height has to be limited.
    std::vector<std::string> names(500, "/scans/page.pdf");
    CConvertFinishedDlg notice;
    notice.SetScannedFiles(names);
    EXPECT_LE(notice.height(), screen->availableGeometry().height());
    const QPushButton* ok = notice.findChild<QPushButton*>("id1075");
    EXPECT_LE(ok->geometry().bottom(), notice.height()) << "the OK button stays on the window";
}

}  // namespace
