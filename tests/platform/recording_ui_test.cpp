// The recording UiServices of the test kit: it answers from its script, fills dialogs by
// object name, and fails a test on an unscripted modal call without blocking.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>

#include "support/recording_ui.h"

using testkit::RecordingUi;
using testkit::UiAnswer;

namespace {

// Exercises a scripted UI double: each test queues answers with Script, makes the calls the
// program would make, and compares the returned values and the recorded Calls. An answer serves
// one call of its own kind, and Unused tells how many are still waiting. Calls made without a
// fitting answer must raise a test failure and still return a cancelling value, so that nothing
// waits for a user.
TEST(RecordingUi, RecordsAndAnswersMessageBoxesFromItsScript) {
    RecordingUi ui;
    ui.Script({UiKind::kMessageBox, kUiCancel, {}, {}});
    EXPECT_EQ(ui.MessageBox(nullptr, L"Page range is invalid", L"Error", UiButtons::kOkCancel,
                            UiIcon::kError),
              kUiCancel);
    // ASSERT rather than EXPECT, because the lines below index the first call and must not run on
    // an empty list.
    ASSERT_EQ(ui.Calls().size(), 1u);
    EXPECT_EQ(ui.Calls()[0].kind, UiKind::kMessageBox);
    EXPECT_EQ(ui.Calls()[0].caption, L"Error");
    EXPECT_EQ(ui.Calls()[0].text, L"Page range is invalid");
    EXPECT_EQ(ui.Calls()[0].buttons, UiButtons::kOkCancel);
    EXPECT_EQ(ui.Unused(), 0u);
}

TEST(RecordingUi, FillsADialogsControlsByName) {
    QDialog dialog;
    dialog.setObjectName("id273");
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName("id1031");
    auto* box = new QCheckBox(&dialog);
    box->setObjectName("id1030");
    RecordingUi ui;
    // The last two fields are the control fills and the chosen paths. A fill writes its text into
    // a line edit, while "1" ticks a check box.
    ui.Script(
        {UiKind::kModalDialog, QDialog::Accepted, {{"id1031", "secret"}, {"id1030", "1"}}, {}});
    EXPECT_EQ(ui.RunModal(dialog), QDialog::Accepted);
    EXPECT_EQ(edit->text(), "secret");
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(ui.Calls()[0].dialogName, "id273");
}

TEST(RecordingUi, AnUnscriptedModalCallFailsTheTestAndReturns) {
    RecordingUi ui;
    QDialog dialog;
    // The macro wants exactly one failure containing this text. The inner comparison must
    // therefore hold: a wrong return value would add a second failure.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(ui.RunModal(dialog), QDialog::Rejected), "unscripted");
    EXPECT_NONFATAL_FAILURE(
        EXPECT_EQ(ui.MessageBox(nullptr, L"t", L"c", UiButtons::kOk, UiIcon::kNone), kUiCancel),
        "unscripted message box");
    // The waiting answer is for a message box, so the folder chooser below may not use it up and
    // counts as unscripted.
    ui.Script({UiKind::kMessageBox, kUiOk, {}, {}});
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(ui.ChooseFolder(nullptr, L"Select", "/").empty()),
                            "unscripted folder chooser");
}

TEST(RecordingUi, ChoosersAndDesktopHandOffs) {
    RecordingUi ui;
    ui.Script({UiKind::kOpenFiles, kUiOk, {}, {"/a.pdf", "/b.pdf"}});
    ui.Script({UiKind::kFolder, kUiOk, {}, {"/out"}});
    EXPECT_EQ(ui.ChooseOpenFiles(nullptr, L"Open", "/", L"*.pdf"),
              (std::vector<std::string>{"/a.pdf", "/b.pdf"}));
    EXPECT_EQ(ui.ChooseFolder(nullptr, L"Select Output Directory", "/"), "/out");
    // The two hand-offs to the desktop need no scripted answer, yet they are recorded after the
    // choosers, as calls 2 and 3.
    EXPECT_TRUE(ui.OpenFolder("/out"));
    EXPECT_TRUE(ui.OpenWebAddress("https://example.org/Paginor.html"));
    ASSERT_EQ(ui.Calls().size(), 4u);
    EXPECT_EQ(ui.Calls()[2].kind, UiKind::kOpenFolder);
    EXPECT_EQ(ui.Calls()[3].path, "https://example.org/Paginor.html");
}

}  // namespace
