// A batch through the window: Convert (id1003) checks the folder and converts the rows in
// turn; output names get "(1)", "(2)"; locked files are skipped; Cancel (id1004) stops; a file
// that fails to open shows "Failed"; the files without text are named at the end; the
// progress bar shows only while a batch runs; closing the window during a batch returns.

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "app/core/slow_job.h"
#include "app/notice_dialogs.h"
#include "window_fixture.h"

using namespace apptest;

namespace {

using BatchWindowTest = WindowFixture;
namespace fs = std::filesystem;

// File ids count from 1 in the order of adding, while list rows count from 0, so the file with id
// 1 is in row 0. The tests call this before clicking Convert, so that the batch starts with the
// new format.
void SetFormat(CCalyxoDlg& dialog, int id, OutputFormat format) {
    dialog.Core()->FileList().WithItem(id, [format](CPdfFileItem& item) {
        item.Format = format;
        item.SetStatusText(0);
    });
}

TEST_F(BatchWindowTest, OutputNamesTakeTheNextFreeNumber) {
    struct Case {
        OutputFormat format;
        std::vector<std::string> present;  // a trailing "/" makes a folder
        const char* expected;
    };
    // The number goes before the extension, and a folder blocks a name just as a file does. CSV
    // output is a folder without an extension, so there the number ends the name. In the last case
    // "a(1)" is taken but "a" is free, so no number is added.
    const Case cases[] = {
        {kFormatDocx, {}, "a.docx"},
        {kFormatDocx, {"a.docx"}, "a(1).docx"},
        {kFormatDocx, {"a.docx", "a(1).docx"}, "a(2).docx"},
        {kFormatDocx, {"a.docx/"}, "a(1).docx"},
        {kFormatCsv, {"a/"}, "a(1)"},
        {kFormatCsv, {"a(1)"}, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Each case starts from an empty output folder, as a name left by the one before would
        // shift the numbering.
        fs::remove_all(out_);
        fs::create_directories(out_);
        for (const std::string& name : c.present) {
            if (name.back() == '/') {
                fs::create_directories(out_ + "/" + name);
            } else {
                std::ofstream(out_ + "/" + name) << "x";
            }
        }
        // Every case opens a new window, so its only file gets id 1 again.
        Open();
        AddByDialog({Input("converter_base.pdf", "a.pdf")});
        SetFormat(*dialog_, 1, c.format);
        Click(1003);
        ASSERT_TRUE(WaitUntilIdle());
        EXPECT_EQ(List().CellText(0, kColOutput), c.expected);
        // The list cell shows just the name, while the item keeps the full path.
        EXPECT_EQ(dialog_->Core()->FileList().FindById(1)->OutputPath, out_ + "/" + c.expected);
        if (c.format == kFormatCsv) {
            EXPECT_TRUE(fs::is_directory(out_ + "/" + c.expected));
        }
        dialog_.reset();
    }
}

TEST_F(BatchWindowTest, LockedFilesAreSkipped) {
    struct Case {
        std::vector<const char*> fixtures;
        std::vector<QString> expected;
        size_t pages;
    };
    // The locked file is tried alone, after a normal file and before one, so a skip must neither
    // stop the batch nor disturb its neighbour. The page counts come from the normal file, which
    // has five pages; a locked file has none converted.
    const Case cases[] = {
        {{"converter_rc4.pdf"}, {"Skipped"}, 0},
        {{"converter_base.pdf", "converter_rc4.pdf"}, {"f0.docx", "Skipped"}, 5},
        {{"converter_rc4.pdf", "converter_base.pdf"}, {"Skipped", "f1.docx"}, 5},
    };
    for (const Case& c : cases) {
        Open();
        std::vector<std::string> paths;
        for (size_t i = 0; i < c.fixtures.size(); ++i) {
            paths.push_back(Input(c.fixtures[i], "f" + std::to_string(i) + ".pdf"));
        }
        // The lock notice.
        AddByDialog(paths, {{UiKind::kModalDialog, QDialog::Accepted, {}, {}}});
        // The page calls of earlier cases are still in the record, so only the difference belongs
        // to this batch.
        const size_t before = PageCalls().size();
        Click(1003);
        ASSERT_TRUE(WaitUntilIdle());
        EXPECT_EQ(Column(kColOutput), c.expected);
        EXPECT_EQ(PageCalls().size() - before, c.pages);
        EXPECT_TRUE(dialog_->Control(1003)->isVisible());
        // Zero unused answers proves that the lock notice was really shown.
        EXPECT_EQ(ui_.Unused(), 0u);
        dialog_.reset();
    }
}

TEST_F(BatchWindowTest, CancelDuringTheSecondFileLeavesTheRestWaiting) {
    Open();
    // At 100 ms a page and five pages, a file takes about half a second, long enough for Cancel to
    // arrive while the second one is running.
    millisecondsPerPage_ = 100;
    AddByDialog({Input("converter_base.pdf", "a.pdf"), Input("converter_base.pdf", "b.pdf"),
                 Input("converter_base.pdf", "c.pdf")});
    Click(1003);
    // No events are handled between the click and these checks, so the click itself has to switch
    // the buttons and show the progress bar.
    EXPECT_TRUE(dialog_->Control(1005)->isVisible());
    EXPECT_TRUE(dialog_->Control(1004)->isVisible());
    EXPECT_FALSE(dialog_->Control(1003)->isVisible());
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The time limit keeps a stuck batch from hanging the test; the ASSERT after the loop then
    // reports it.
    while (dialog_->CurrentId != 2 && std::chrono::steady_clock::now() < end) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ASSERT_EQ(dialog_->CurrentId, 2);
    Click(1004);
    ASSERT_TRUE(WaitUntilIdle());
    // The interrupted second file goes back to waiting just like the untouched third, while the
    // finished first keeps its output name.
    EXPECT_EQ(Column(kColOutput), (std::vector<QString>{"a.docx", "Waiting...", "Waiting..."}));
    EXPECT_TRUE(ui_.Calls().size() == 1u) << "no notice after a cancel";
    EXPECT_FALSE(dialog_->Control(1005)->isVisible());
    EXPECT_FALSE(dialog_->Control(1004)->isVisible());
    EXPECT_TRUE(dialog_->Control(1003)->isVisible());
}

TEST_F(BatchWindowTest, FilesDroppedDuringABatchAreConvertedToo) {
    Open();
    millisecondsPerPage_ = 50;
    AddByDialog({Input("converter_base.pdf", "a.pdf")});
    Click(1003);
    ASSERT_TRUE(dialog_->Converting);
    Drop({Input("converter_base.pdf", "b.pdf")});
    // A row not converted yet shows its format, so the batch has not reached the dropped file at
    // this point. It is converted later without another click on Convert.
    EXPECT_EQ(List().CellText(1, kColOutput), "docx");
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(Column(kColOutput), (std::vector<QString>{"a.docx", "b.docx"}));
}

TEST_F(BatchWindowTest, RemoveAndClearAreRefusedDuringABatch) {
    Open();
    millisecondsPerPage_ = 100;
    AddByDialog({Input("converter_base.pdf", "a.pdf"), Input("converter_base.pdf", "b.pdf")});
    Click(1003);
    ASSERT_TRUE(dialog_->Converting);
    EXPECT_FALSE(dialog_->Control(1001)->isEnabled());
    EXPECT_FALSE(dialog_->Control(1002)->isEnabled());
    EXPECT_FALSE(dialog_->Control(1000)->isEnabled());
    // The caller owns the menu and deletes it. The two actions are its children, so their pointers
    // are not valid after that.
    QMenu* menu = List().MakeContextMenu();
    QAction* remove = menu->findChild<QAction*>("id32771");
    QAction* clear = menu->findChild<QAction*>("id32772");
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_FALSE(clear->isEnabled());
    // Even a command that gets through changes nothing.
    remove->trigger();
    clear->trigger();
    delete menu;
    // Both the visible rows and the core's file list are checked, since a command could change one
    // without the other.
    EXPECT_EQ(List().RowCount(), 2);
    EXPECT_EQ(dialog_->Core()->FileList().Count(), 2);
    Click(1004);
    ASSERT_TRUE(WaitUntilIdle());
    // The first menu is gone, so a new one is made to see the state after the batch.
    menu = List().MakeContextMenu();
    EXPECT_TRUE(menu->findChild<QAction*>("id32771")->isEnabled());
    delete menu;
}

TEST_F(BatchWindowTest, JobsCarryTheRangeAndNoOcrForEpubAndImages) {
    Open();
    AddByDialog({Input("converter_base.pdf", "range.pdf"), Input("converter_base.pdf", "e.pdf"),
                 Input("converter_base.pdf", "i.pdf")});
    dialog_->Core()->FileList().WithItem(1, [](CPdfFileItem& item) { item.PageRange = "2-3"; });
    for (int id = 2; id <= 3; ++id) {
        SetFormat(*dialog_, id, id == 2 ? kFormatEpub : kFormatPageImages);
        // OCR is switched on for both files, so pages that run without it show that the job
        // overrode the item's setting.
        dialog_->Core()->FileList().WithItem(id, [](CPdfFileItem& item) { item.OcrEnabled = 1; });
    }
    Click(1003);
    ASSERT_TRUE(WaitUntilIdle());
    std::vector<int> rangePages;
    // Counts the page calls made without OCR for each input name. The inputs are copies of one
    // fixture, so only their different names tell the calls apart.
    std::map<std::string, int> ocrOff;
    for (const PageCall& call : PageCalls()) {
        const std::string name = fs::path(call.document).filename().string();
        if (name == "range.pdf") rangePages.push_back(call.page);
        if (!call.ocr) ++ocrOff[name];
    }
    // Pages count from 1 and both ends of a range are included, so "2-3" runs pages 2 and 3.
    EXPECT_EQ(rangePages, (std::vector<int>{2, 3}));
    // The quiet writers keep no book pictures, so the EPUB job may end early; what it ran of
    // its pages ran without OCR.
    EXPECT_GE(ocrOff["e.pdf"], 1);
    EXPECT_EQ(ocrOff["i.pdf"], 5);
    EXPECT_EQ(List().CellText(0, kColOutput), "range.docx");
    EXPECT_EQ(List().CellText(2, kColOutput), "i");
}

TEST_F(BatchWindowTest, FilesThatFailToOpenShowFailedWhileTheOthersConvert) {
    Open();
    const std::string gone = Input("converter_base.pdf", "gone.pdf");
    const std::string broken = Input("converter_base.pdf", "broken.pdf");
    AddByDialog({gone, Input("converter_base.pdf", "a.pdf"), broken});
    // The files are damaged only after they were added, so adding them succeeds and the failure
    // comes when they are converted.
    fs::remove(gone);
    std::ofstream(broken, std::ios::trunc) << "no longer a PDF";
    Click(1003);
    ASSERT_TRUE(WaitUntilIdle());
    // A failed row says why, in pgconvert's words.
    const QString missing = QString::fromStdString("Failed: cannot open " + gone +
                                                   ": no such file, or not a readable file");
    const QString damaged = QString::fromStdString(
        "Failed: " + broken + " is not a PDF document or is too damaged to open");
    // The failures are the first and the last file, which shows that the batch goes on after one
    // and still ends normally after the other.
    EXPECT_EQ(Column(kColOutput), (std::vector<QString>{missing, "a.docx", damaged}));
    EXPECT_EQ(dialog_->Core()->FileList().FindById(1)->Status, kFileFailed);
    EXPECT_EQ(dialog_->Core()->FileList().FindById(2)->Status, kFileConverted);
    EXPECT_TRUE(ui_.Calls().size() == 1u) << "failures are no files without text";
}

// Notes the names the end-of-batch notice shows.
class NoticeUi : public testkit::RecordingUi {
public:
    // Reads the names before handing the dialog to the base class, which answers it from the
    // script. Other dialogs are passed on without touching the names.
    int RunModal(QDialog& dialog) override {
        if (auto* notice = dynamic_cast<CConvertFinishedDlg*>(&dialog)) names = notice->NamesText();
        return RecordingUi::RunModal(dialog);
    }
    QString names;
};

TEST_F(BatchWindowTest, TheEndOfBatchNoticeNamesTheFilesWithoutText) {
    // The test needs its own UI class, so it builds the window by hand instead of calling Open,
    // and has to set the output folder and show the window itself.
    NoticeUi ui;
    auto core = std::make_unique<CCalyxoCore>(QuietWriters());
    dialog_ = std::make_unique<CCalyxoDlg>(ui, std::move(core));
    static_cast<QLineEdit*>(dialog_->Control(1020))->setText(QString::fromStdString(out_));
    dialog_->show();
    testkit::UiAnswer files;
    files.kind = UiKind::kOpenFiles;
    files.paths = {Input("ocr/eng_scan.pdf", "scan.pdf"), Input("converter_base.pdf", "a.pdf")};
    ui.Script(files);
    Click(1000);
    // The answer to the notice is queued before Convert, since the notice appears while the test
    // waits for the batch.
    ui.Script({UiKind::kModalDialog, QDialog::Accepted, {}, {}});
    EXPECT_FALSE(dialog_->Control(1005)->isVisible());
    Click(1003);
    EXPECT_TRUE(dialog_->Control(1005)->isVisible());
    ASSERT_TRUE(WaitUntilIdle());
    // The first call is the file chooser and the second is the notice.
    ASSERT_EQ(ui.Calls().size(), 2u);
    EXPECT_EQ(ui.Calls()[1].dialogName, "id249");
    // Only the scan is listed, as the other file has text. Each name is followed by a line break,
    // including the last.
    EXPECT_EQ(ui.names, "scan.pdf\n");
    EXPECT_FALSE(dialog_->Control(1005)->isVisible());
    // dialog_ is a member of the fixture and would outlive the local ui it was given, so the
    // window is destroyed here first.
    dialog_.reset();
}

TEST_F(BatchWindowTest, TheOutputFolderMustExist) {
    Open();
    AddByDialog({Input("converter_base.pdf", "a.pdf")});
    auto* edit = static_cast<QLineEdit*>(dialog_->Control(1020));
    edit->setText(QString::fromStdString(out_ + "/missing"));
    ui_.Script({});
    Click(1003);
    ASSERT_EQ(ui_.Calls().size(), 2u);
    EXPECT_EQ(ui_.Calls()[1].caption, L"ERROR");
    EXPECT_EQ(ui_.Calls()[1].text,
              L"Output folder does not exist, please select a valid output folder.");
    // The refusal comes before any batch starts, so the row still shows its format and the same
    // window can try again with another folder.
    EXPECT_FALSE(dialog_->Converting);
    EXPECT_EQ(List().CellText(0, kColOutput), "docx");
    // An existing folder typed with a trailing "/" is fine.
    edit->setText(QString::fromStdString(out_ + "/"));
    Click(1003);
    ASSERT_TRUE(WaitUntilIdle());
    EXPECT_EQ(List().CellText(0, kColOutput), "a.docx");
    const std::string output = dialog_->Core()->FileList().FindById(1)->OutputPath;
    // Paths are compared element by element, so a doubled slash left by the typed "/" makes no
    // difference, as it would between strings.
    EXPECT_TRUE(fs::path(output) == fs::path(out_) / "a.docx");
    // A click on the converted row's output name opens it (the quiet writers wrote nothing).
    std::ofstream(output) << "x";
    // With the FAQ no longer due, opening the file is the last call that the click records.
    dialog_->ShowFaqOnOpen = 0;
    ClickCell(0, kColOutput);
    ASSERT_EQ(ui_.Calls().back().kind, UiKind::kOpenFile);
    EXPECT_EQ(ui_.Calls().back().path, output);
}

TEST_F(BatchWindowTest, ClosingTheWindowDuringABatchReturnsAndLeavesNoThread) {
    Open();
    // Two files of five pages at 200 ms each take about two seconds, so the batch is still running
    // when the window is closed.
    millisecondsPerPage_ = 200;
    AddByDialog({Input("converter_base.pdf", "a.pdf"), Input("converter_base.pdf", "b.pdf")});
    Click(1003);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Waits for the first page call, so that the close hits a conversion in progress and not one
    // that has yet to start.
    while (PageCalls().empty() && std::chrono::steady_clock::now() < end) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    ASSERT_FALSE(PageCalls().empty());
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(dialog_->close());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Closing does not destroy the window object, so its core can still be asked whether it shut
    // down and dropped the job.
    EXPECT_TRUE(dialog_->Core()->IsShutDown());
    EXPECT_TRUE(ThreadGone(workerThread_)) << "the worker outlived its window";
    EXPECT_FALSE(dialog_->Core()->HasJobSnapshot());
    dialog_.reset();
    // Handles events still queued after the window is destroyed; none of them may reach it any
    // more.
    QApplication::processEvents();
}

}  // namespace
