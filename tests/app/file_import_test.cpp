// Importing through the window: the Add button (the file chooser answered by the recording
// UiServices) and drops on the list; each row's columns and image, locked files with their
// notice, refused files named in one "Error" box; passwords by a click on the lock; Remove and
// Clear.

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include <sys/stat.h>

#include <filesystem>

#include "app/core/file_import.h"
#include "app/user_settings.h"
#include "util/text_convert.h"
#include "window_fixture.h"

using namespace apptest;

namespace {

using FileImportTest = WindowFixture;

// Builds the scripted answer to one modal dialog: the result code it ends with and the values put
// into its controls first, keyed by control name, such as id1031 for the password field.
testkit::UiAnswer Dialog(int result, std::map<std::string, std::string> fill = {}) {
    testkit::UiAnswer answer;
    answer.kind = UiKind::kModalDialog;
    answer.result = result;
    answer.fill = std::move(fill);
    return answer;
}

// A default-constructed answer is enough for a message box, which needs no result or control
// values here.
testkit::UiAnswer Box() {
    return testkit::UiAnswer{};
}

// Three files go in with one scripted dialog answer, so a notice per locked file would show up as
// a second entry in Asked().
TEST_F(FileImportTest, AddShowsEachRowsColumnsAndImageAndTheNoticeOncePerCommand) {
    Open();
    const std::string plain = Input("converter_base.pdf", "plain.pdf");
    const std::string locked1 = Input("converter_rc4.pdf", "locked1.pdf");
    const std::string locked2 = Input("converter_aes128.pdf", "locked2.pdf");
    // One notice for both locked files.
    AddByDialog({plain, locked1, locked2}, {Dialog(QDialog::Accepted)});

    ASSERT_EQ(List().RowCount(), 3);
    EXPECT_EQ(Column(kColNumber), (std::vector<QString>{"1", "2", "3"}));
    EXPECT_EQ(Column(kColInput), (std::vector<QString>{"plain.pdf", "locked1.pdf", "locked2.pdf"}));
    // The expected size is formatted from the file on disk, so the test follows the fixtures if
    // they change but does not check the formatter itself.
    const auto size = [](const std::string& path) {
        return QString::fromStdWString(
            FormatSizeText(static_cast<int64_t>(std::filesystem::file_size(path))));
    };
    EXPECT_EQ(Column(kColSize), (std::vector<QString>{size(plain), size(locked1), size(locked2)}));
    // The page count of a locked file stays unknown until its password is given.
    EXPECT_EQ(Column(kColPages), (std::vector<QString>{"5", "Unknown", "Unknown"}));
    EXPECT_EQ(Column(kColOutput), (std::vector<QString>{"docx", "docx", "docx"}));
    EXPECT_EQ(List().ImageIndex(0), kImageNormal);
    EXPECT_EQ(List().ImageIndex(1), kImageLocked);
    EXPECT_EQ(List().ImageIndex(2), kImageLocked);
    EXPECT_EQ(Asked(), (std::vector<std::string>{"dialog:id130"}));
    EXPECT_EQ(ui_.Unused(), 0u);
    EXPECT_EQ(List().FirstSelectedRow(), 0) << "the first row added is selected";
    EXPECT_EQ(static_cast<QLabel*>(dialog_->Control(1038))->text(), "5") << "and previewed";

    CPdfFileList& files = dialog_->Core()->FileList();
    ASSERT_EQ(files.Count(), 3);
    // Ids count from 1 in the order of adding, so id 1 is row 0 and id 2 the first locked file.
    EXPECT_EQ(files.FindById(1)->PageCount, 5);
    EXPECT_EQ(files.FindById(1)->PageRange, "All Pages");
    EXPECT_TRUE(files.FindById(2)->IsLocked());
    EXPECT_FALSE(dialog_->NoFiles);
}

// The same locked file goes in four times: a rejected notice, an accepted one, then an add and a
// drop with no notice. That makes two dialogs but four rows, since the notice never decides
// whether the file is imported.
TEST_F(FileImportTest, TheNoticeIsNeverShownAgainAfterItsBoxWasTicked) {
    Open();
    const std::string locked = Input("converter_rc4.pdf", "locked.pdf");
    // Escape with the box ticked writes nothing: the notice comes back.
    AddByDialog({locked}, {Dialog(QDialog::Rejected, {{"id1030", "1"}})});
    EXPECT_TRUE(ReadShowEncryptedTip());
    AddByDialog({locked}, {Dialog(QDialog::Accepted, {{"id1030", "1"}})});
    EXPECT_FALSE(ReadShowEncryptedTip());
    AddByDialog({locked});
    Drop({locked});
    EXPECT_EQ(Asked(), (std::vector<std::string>{"dialog:id130", "dialog:id130"}));
    EXPECT_EQ(List().RowCount(), 4);
}

// Of four chosen files, two are refused by content, one is imported and one does not exist. The
// refused ones are collected across the whole command, so a good file between them does not split
// the message.
TEST_F(FileImportTest, RefusedFilesAreNamedInOneErrorBoxAndTheOthersImported) {
    Open();
    const std::string text = WriteInput("x.pdf", "This is plain text, not a PDF document.\n");
    const std::string empty = WriteInput("y.pdf", "");
    const std::string plain = Input("converter_base.pdf", "a.pdf");
    AddByDialog({text, plain, empty, in_ + "/missing.pdf"}, {Box()});

    // Call 0 is the file chooser and call 1 the error box; the assertion keeps the index below in
    // range.
    ASSERT_EQ(ui_.Calls().size(), 2u);
    const testkit::UiCall& box = ui_.Calls()[1];
    EXPECT_EQ(box.caption, L"Error");
    // Each refused file stands on its own indented line with its full path in quotes, in the order
    // chosen.
    EXPECT_EQ(box.text, kRefusedFilesMessage + L"\r\n    \"" + Utf8ToWide(text) + L"\"" +
                            L"\r\n    \"" + Utf8ToWide(empty) + L"\"")
        << "a file that cannot be read at all is skipped without a word";
    EXPECT_EQ(Column(kColInput), (std::vector<QString>{"a.pdf"}));
}

// A pipe is refused by name like a file that is no PDF, and never opened: a FIFO with no writer
// would hold the window in open().
TEST_F(FileImportTest, APipeIsRefusedByNameWithoutBeingOpened) {
    Open();
    const std::string fifo = in_ + "/waiting.pdf";
    // Mode 0600 lets the owner read the pipe, so a refusal cannot come from missing permission.
    // Without the pipe the path would be a missing file, which is skipped in silence.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string plain = Input("converter_base.pdf", "a.pdf");
    AddByDialog({fifo, plain}, {Box()});
    ASSERT_EQ(ui_.Calls().size(), 2u);
    EXPECT_EQ(ui_.Calls()[1].text, kRefusedFilesMessage + L"\r\n    \"" + Utf8ToWide(fifo) + L"\"");
    EXPECT_EQ(Column(kColInput), (std::vector<QString>{"a.pdf"}));
}

// Both commands get the same path, so the rows can differ only by their own items, not by their
// file.
TEST_F(FileImportTest, OnePdfAddedTwiceGivesTwoIndependentRows) {
    Open();
    const std::string plain = Input("converter_base.pdf", "a.pdf");
    AddByDialog({plain});
    AddByDialog({plain});
    ASSERT_EQ(List().RowCount(), 2);
    EXPECT_EQ(Column(kColNumber), (std::vector<QString>{"1", "2"}));
    CPdfFileList& files = dialog_->Core()->FileList();
    ASSERT_NE(files.FindById(1), files.FindById(2));
    // Changing the range through id 2 must not show through id 1, which would happen if both rows
    // shared one item.
    files.FindById(2)->PageRange = "2";
    EXPECT_EQ(files.FindById(1)->PageRange, "All Pages");
    EXPECT_EQ(List().FirstSelectedRow(), 1) << "the row the second command added";
}

TEST_F(FileImportTest, PasswordsByAClickOnTheLock) {
    struct Case {
        const char* fixture;
        const char* password;
        bool unlocks;
    };
    // Either the user or the owner password opens a file. The last two passwords hold characters
    // outside ASCII, so they also check that the typed text arrives unaltered.
    const Case cases[] = {
        {"converter_rc4.pdf", "wrong", false},     {"converter_rc4.pdf", "user1", true},
        {"converter_rc4.pdf", "owner1", true},     {"converter_aes256.pdf", "pässwört密码", true},
        {"converter_aes256.pdf", "Öwner密", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + c.password);
        Open();
        AddByDialog({Input(c.fixture, "locked.pdf")}, {Dialog(QDialog::Accepted)});
        // The answers are queued before the click, because the click itself brings up the dialog
        // that consumes them. A wrong password needs one more answer, for the error box.
        ui_.Script(Dialog(QDialog::Accepted, {{"id1031", c.password}}));
        if (!c.unlocks) ui_.Script(Box());
        // The count taken here is the index of the first call the click makes, whatever the import
        // recorded before it.
        const size_t before = ui_.Calls().size();
        ClickCell(0, kColNumber);
        ASSERT_EQ(ui_.Unused(), 0u);
        EXPECT_EQ(ui_.Calls()[before].dialogName, "id144");
        CPdfFileItem* item = dialog_->Core()->FileList().FindById(1);
        if (c.unlocks) {
            EXPECT_EQ(List().ImageIndex(0), kImageUnlocked);
            EXPECT_EQ(List().CellText(0, kColPages), "5");
            EXPECT_EQ(item->PageCount, 5);
            EXPECT_FALSE(item->IsLocked());
            // The typed password is stored in both fields, whichever of the two it really is.
            EXPECT_EQ(item->UserPassword, c.password);
            EXPECT_EQ(item->OwnerPassword, c.password);
        } else {
            EXPECT_EQ(Asked().back(), "box:Error");
            EXPECT_EQ(List().ImageIndex(0), kImageLocked);
            EXPECT_EQ(List().CellText(0, kColPages), "Unknown");
            EXPECT_TRUE(item->IsLocked());
        }
        // Each case needs a new window: the checks look at row 0 and id 1, which would belong to
        // the previous case's file if the list lived on.
        dialog_.reset();
    }
}

TEST_F(FileImportTest, OnlyTheLockColumnOfALockedRowAsksForThePassword) {
    Open();
    AddByDialog({Input("converter_rc4.pdf", "locked.pdf"), Input("converter_base.pdf", "a.pdf")},
                {Dialog(QDialog::Accepted)});
    // Neither the name cell of the locked row nor the number cell of the unlocked row may ask
    // anything, so the count must not move.
    const size_t before = ui_.Calls().size();
    ClickCell(0, kColInput);
    ClickCell(1, kColNumber);
    EXPECT_EQ(ui_.Calls().size(), before);
    // Cancel leaves the lock.
    ui_.Script(Dialog(QDialog::Rejected, {{"id1031", "user1"}}));
    // The scripted password is the right one, so the lock can only stay because the dialog was
    // rejected.
    ClickCell(0, kColNumber);
    EXPECT_EQ(List().ImageIndex(0), kImageLocked);
}

TEST_F(FileImportTest, RemovingTheMiddleOfThreeRenumbersAndSelectsRowOne) {
    Open();
    AddByDialog({Input("converter_base.pdf", "a.pdf"), Input("converter_base.pdf", "b.pdf"),
                 Input("converter_base.pdf", "c.pdf")});
    dialog_->SelectListItem(1);
    Click(1001);
    EXPECT_EQ(Column(kColNumber), (std::vector<QString>{"1", "2"}));
    EXPECT_EQ(Column(kColInput), (std::vector<QString>{"a.pdf", "c.pdf"}));
    EXPECT_EQ(List().FirstSelectedRow(), 0);
    CPdfFileList& files = dialog_->Core()->FileList();
    ASSERT_EQ(files.Count(), 2);
    // Ids close up along with the row numbers: c.pdf had id 3 and is found under id 2 after the
    // removal. An id kept across a removal may therefore name another file.
    EXPECT_EQ(files.FindById(2)->InputName, L"c.pdf");

    // Removing everything empties the page range and selects "all pages".
    static_cast<QLineEdit*>(dialog_->Control(1019))->setText("1-2");
    // The range and its radio button are set away from their defaults first, so that the reset
    // after the removal can be seen.
    static_cast<QRadioButton*>(dialog_->Control(1018))->setChecked(true);
    List().selectAll();
    Click(1001);
    EXPECT_EQ(List().RowCount(), 0);
    EXPECT_EQ(files.Count(), 0);
    EXPECT_TRUE(dialog_->NoFiles);
    EXPECT_TRUE(static_cast<QLineEdit*>(dialog_->Control(1019))->text().isEmpty());
    EXPECT_TRUE(static_cast<QRadioButton*>(dialog_->Control(1017))->isChecked());
    EXPECT_FALSE(dialog_->Control(1001)->isEnabled());
    EXPECT_FALSE(dialog_->Control(1003)->isEnabled());
}

TEST_F(FileImportTest, ClearRemovesEveryRowAndFile) {
    Open();
    AddByDialog({Input("converter_base.pdf", "a.pdf"), Input("converter_base.pdf", "b.pdf")});
    Click(1002);
    EXPECT_EQ(List().RowCount(), 0);
    EXPECT_EQ(dialog_->Core()->FileList().Count(), 0);
    EXPECT_TRUE(dialog_->NoFiles);
    // A current item left set here would refer to a file that is no longer in the list.
    EXPECT_EQ(dialog_->CurrentItem, nullptr);
    EXPECT_FALSE(dialog_->Control(1002)->isEnabled());
}

}  // namespace
