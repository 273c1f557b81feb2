// The Help menu's pages, FAQ and About; the FAQ once after the first opened output; the
// modify-tips notice switched off; the output folder's Browse and Open.

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QTest>

#include <filesystem>
#include <fstream>

#include "app/about_dlg.h"
#include "app/core/slow_job.h"
#include "app/faq_dlg.h"
#include "app/tips_dialogs.h"
#include "commands_fixture.h"
#include "controls/hyper_link.h"
#include "platform/settings.h"

using namespace apptest;

namespace {

// Notes, for each FAQ it is asked to show, whether the once-only note is shown.
class FaqUi : public testkit::RecordingUi {
public:
    // Takes the note's state before handing the dialog to the recorder, so it is what the window
    // set up for showing. isHidden() is asked because it reads the widget's own flag. isVisible()
    // would be false for any child of a dialog not yet on the screen.
    int RunModal(QDialog& dialog) override {
        // Other dialogs fail the cast and go straight to the recorder, so they leave no entry in
        // notes.
        if (auto* faq = dynamic_cast<CDlgShowFAQ*>(&dialog)) {
            notes.push_back(!faq->findChild<QWidget*>("id1176")->isHidden());
        }
        return RecordingUi::RunModal(dialog);
    }
    // One entry for each FAQ, in the order shown, true where the note was left showing. Its size
    // is therefore also the number of FAQs so far.
    std::vector<bool> notes;
};

class HelpCommandsTest : public CommandsFixture {
protected:
    void UseWebHost(const wchar_t* host) { WriteRegString(false, L"Web Host", host, -1); }
    void Trigger(int id) {
        // Menu actions are found by their object name, "id" and the command number, so 32777 looks
        // for "id32777". findChild gives null for a number the menu lacks, and the call goes
        // straight through that pointer.
        dialog_->HelpMenu()->findChild<QAction*>(QStringLiteral("id%1").arg(id))->trigger();
    }
    std::vector<std::string> WebOpened() const {
        std::vector<std::string> opened;
        // Keeps the recorded order and repeats, so comparing the result with a list checks the
        // count and the sequence of the pages as well as their addresses.
        for (const testkit::UiCall& call : ui_.Calls()) {
            if (call.kind == UiKind::kOpenWeb) opened.push_back(call.path);
        }
        return opened;
    }
};

TEST_F(HelpCommandsTest, TheMenusPagesOpenOnTheMakersHttpsSiteOnly) {
    struct Case {
        const wchar_t* host;
        std::vector<std::string> opened;
    };
    // The host with a trailing slash must give the same addresses as the one without, with no
    // doubled slash. An empty host, plain http and a file address must each open nothing.
    const Case cases[] = {
        {L"https://example.org",
         {"https://example.org/product-tutorials/Paginor-win-tutorial.html",
          "https://example.org/Paginor.html"}},
        {L"https://example.org/",
         {"https://example.org/product-tutorials/Paginor-win-tutorial.html",
          "https://example.org/Paginor.html"}},
        {L"", {}},
        {L"http://example.org", {}},
        {L"file:///tmp", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromWCharArray(c.host).toStdString());
        UseWebHost(c.host);
        Open();
        // Without the site each command says why nothing opens.
        const bool told = c.opened.empty();
        // One answer for each of the two commands below. The check that no answer is left unused
        // then proves that both boxes were really asked.
        if (told) {
            ui_.Script(Box());
            ui_.Script(Box());
        }
        Trigger(32777);
        Trigger(32778);
        EXPECT_EQ(WebOpened(), c.opened);
        std::vector<std::wstring> boxes;
        // Caption and text are joined with a colon, which is why the expected string starts with
        // "Notice: ".
        for (const testkit::UiCall& call : ui_.Calls()) {
            if (call.kind == UiKind::kMessageBox) boxes.push_back(call.caption + L": " + call.text);
        }
        const std::wstring notice =
            L"Notice: No web site is set up, so this page cannot be opened.\n\nWeb links open "
            L"once the \"Web Host\" setting names an https site.";
        const std::vector<std::wstring> expected =
            told ? std::vector<std::wstring>{notice, notice} : std::vector<std::wstring>{};
        EXPECT_EQ(boxes, expected);
        EXPECT_EQ(ui_.Unused(), 0u);
        // The window goes before the recorder is replaced, so no window is alive during the swap.
        // The fresh recorder makes the next case count its calls from none.
        dialog_.reset();
        ui_ = testkit::RecordingUi();
    }
}

TEST_F(HelpCommandsTest, TheMenusFaqHidesTheNoteAndItsLinksOpenThroughTheUi) {
    UseWebHost(L"https://example.org");
    FaqUi ui;
    auto core = std::make_unique<CCalyxoCore>(QuietWriters());
    // The window is built by hand here, with the local FaqUi in place of the fixture's ui_, so
    // that the state of the note is caught.
    dialog_ = std::make_unique<CCalyxoDlg>(ui, std::move(core));
    ui.Script(Dialog(QDialog::Accepted));
    dialog_->HelpMenu()->findChild<QAction*>("id32870")->trigger();
    // An assertion that ends the test, since the lines below index the first call.
    ASSERT_EQ(ui.Calls().size(), 1u);
    EXPECT_EQ(ui.Calls()[0].dialogName, "CDlgShowFAQ");
    EXPECT_EQ(ui.Calls()[0].caption, L"Frequently asked questions (FAQ)");
    EXPECT_EQ(ui.notes, (std::vector<bool>{false}));

    CDlgShowFAQ faq(&ui);
    // A widget counts as visible only when its ancestors are shown too. Without this the check on
    // the e-mail link would pass whatever the dialog did with it.
    faq.show();
    EXPECT_FALSE(faq.findChild<QWidget*>("id1168")->isVisible()) << "the e-mail link stays hidden";
    EXPECT_NE(faq.findChild<QLabel*>("id1156")->text().indexOf("support@example.org"), -1);
    const std::pair<const char*, const char*> links[] = {
        {"id1169", "https://example.org/faq/pdf-converter-accuracy.html"},
        {"id1171", "https://example.org/faq/convert-scanned-pdf.html"},
        {"id1172", "https://example.org/faq/pdf-converter-font-issue.html"},
        {"id1173", "https://example.org/faq/pdf-converter-encoding.html"},
        {"id1174", "https://example.org/faq/format-output-word-document.html"},
        {"id1175", "https://example.org"},
    };
    for (const auto& [name, url] : links) {
        auto* link = faq.findChild<HyperLink*>(name);
        ASSERT_NE(link, nullptr) << name;
        QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        // The last call is the modal FAQ before the first click and the previous link's page after
        // that. As no two neighbouring addresses are equal, a click that recorded nothing fails
        // here or on the path.
        EXPECT_EQ(ui.Calls().back().kind, UiKind::kOpenWeb);
        EXPECT_EQ(ui.Calls().back().path, url);
    }
    // The mailto link opens nothing, even when clicked.
    const size_t before = ui.Calls().size();
    QTest::mouseClick(faq.findChild<HyperLink*>("id1168"), Qt::LeftButton, Qt::NoModifier,
                      QPoint(2, 2));
    EXPECT_EQ(ui.Calls().size(), before);
    // dialog_ belongs to the fixture and would outlive the local ui it was given, so it is
    // released while ui still exists.
    dialog_.reset();
}

TEST_F(HelpCommandsTest, TheFirstOpenedOutputBringsTheFaqOnceWithItsNote) {
    FaqUi ui;
    auto core = std::make_unique<CCalyxoCore>(QuietWriters());
    dialog_ = std::make_unique<CCalyxoDlg>(ui, std::move(core));
    static_cast<QLineEdit*>(dialog_->Control(1020))->setText(QString::fromStdString(out_));
    dialog_->show();
    // The starting point the rest depends on: the FAQ is still due. The flag must drop to 0 with
    // the first click on an output.
    ASSERT_EQ(dialog_->ShowFaqOnOpen, 1);
    testkit::UiAnswer files;
    files.kind = UiKind::kOpenFiles;
    files.paths = {Input("converter_base.pdf", "a.pdf")};
    // Queued before the click, because the file dialog is answered from the script during the
    // click itself.
    ui.Script(files);
    Click(1000);
    Click(1003);
    ASSERT_TRUE(WaitUntilIdle());
    // The output went missing after the job (the quiet writers leave only the job's empty
    // file, removed here): that is said, and the FAQ still follows.
    for (const auto& entry : std::filesystem::directory_iterator(out_))
        if (entry.is_regular_file()) std::filesystem::remove(entry.path());
    // Answers are queued in the order they are needed: first the error box for the lost file, then
    // the FAQ that comes after it.
    ui.Script(Box());
    ui.Script(Dialog(QDialog::Accepted));
    ClickCell(0, kColOutput);
    EXPECT_EQ(ui.Calls().back().caption, L"Error");
    EXPECT_TRUE(ui.notes.empty()) << "the FAQ waits";
    // The flag is already cleared while the FAQ has yet to appear, so a second click during the
    // wait would find it no longer due.
    EXPECT_EQ(dialog_->ShowFaqOnOpen, 0);
    // qWait keeps the event loop running, which lets the delayed FAQ open. A plain sleep would
    // block it and notes would stay empty.
    QTest::qWait(2300);
    ASSERT_EQ(ui.notes, (std::vector<bool>{true}));
    EXPECT_EQ(ReadRegString(L"Show FAQ", false), L"NO");

    // An output that is there opens; no FAQ any more.
    std::ofstream(dialog_->Core()->FileList().FindById(1)->OutputPath) << "x";
    ClickCell(0, kColOutput);
    EXPECT_EQ(ui.Calls().back().kind, UiKind::kOpenFile);
    QTest::qWait(100);
    EXPECT_EQ(ui.notes.size(), 1u);
    EXPECT_EQ(ui.Unused(), 0u);
    dialog_.reset();
}

TEST_F(HelpCommandsTest, DoNotShowAgainSwitchesTheModifyTipsOff) {
    Open();
    // OK with the box unticked must store nothing and leave the notice on, which shows that the
    // tick decides and not the closing.
    ui_.Script(Dialog(QDialog::Accepted, {{"id1115", "0"}}));
    dialog_->ShowModifyTips();
    EXPECT_EQ(ui_.Calls().back().dialogName, "CModifyTipsDlg");
    EXPECT_TRUE(ReadRegString(L"Show Modify Tips", false).empty());
    EXPECT_TRUE(dialog_->ModifyTipsOn);
    // Closed any way with the box ticked.
    ui_.Script(Dialog(QDialog::Rejected, {{"id1115", "1"}}));
    dialog_->ShowModifyTips();
    // The dialog was rejected, yet the tick is stored and the flag in the open window follows at
    // once.
    EXPECT_EQ(ReadRegString(L"Show Modify Tips", false), L"0");
    EXPECT_FALSE(dialog_->ModifyTipsOn);
}

TEST_F(HelpCommandsTest, TheGridTipsLinksOpenThroughTheUi) {
    UseWebHost(L"https://example.org");
    // The dialog stands alone here, without a main window. It gets the recorder directly, so its
    // links report to ui_.
    CGridTipsDlg tips(&ui_);
    EXPECT_EQ(tips.objectName(), "CGridTipsDlg");
    const std::pair<const char*, const char*> links[] = {
        {"id1138", "https://example.org/product-tutorials/table-conversion-win.html"},
        {"id1139",
         "https://example.org/knowledge-base/mark-image-areas-for-pdf-conversion-win.html"},
    };
    for (const auto& [name, url] : links) {
        auto* link = tips.findChild<HyperLink*>(name);
        ASSERT_NE(link, nullptr) << name;
        EXPECT_EQ(link->LinkText(), "Learn More...");
        QTest::mouseClick(link, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        EXPECT_EQ(ui_.Calls().back().path, url);
    }
}

TEST_F(HelpCommandsTest, TheHelpButtonOpensTheMenuBelowItself) {
    Open();
    Click(1007);
    QMenu* menu = dialog_->HelpMenu();
    EXPECT_TRUE(menu->isVisible());
    const QWidget* help = dialog_->Control(1007);
    // Below the button; moved left only as far as the screen's edge needs.
    EXPECT_EQ(menu->y(), help->mapToGlobal(help->rect().bottomLeft()).y());
    menu->hide();
}

TEST_F(HelpCommandsTest, AboutShowsTheProductsPicture) {
    Open();
    // The dialog exists as soon as the window is open but is hidden, so the check after the
    // command shows that the command made it visible.
    ASSERT_NE(dialog_->AboutDialog(), nullptr);
    EXPECT_FALSE(dialog_->AboutDialog()->isVisible());
    Trigger(32781);
    CAboutDlg* about = dialog_->AboutDialog();
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle(), "About Quorvel Paginor");
    const QPixmap picture = about->findChild<QLabel*>("id1089")->pixmap();
    EXPECT_EQ(picture.size(), QSize(393, 273));
    // The window is exactly as large as the picture, so a picture of another size has to change
    // both checks.
    EXPECT_EQ(about->size(), QSize(393, 273));
    EXPECT_TRUE(ui_.Calls().empty()) << "modeless: nothing waits for the user";
}

TEST_F(HelpCommandsTest, BrowseStoresTheFolderAndOpenNeedsAnExistingOne) {
    Open();
    const std::string chosen = profile_.Home() + "/chosen";
    std::filesystem::create_directories(chosen);
    testkit::UiAnswer folder;
    folder.kind = UiKind::kFolder;
    folder.paths = {chosen};
    ui_.Script(folder);
    Click(1022);
    EXPECT_EQ(ui_.Calls().back().caption, L"Select Output Directory");
    EXPECT_EQ(static_cast<QLineEdit*>(dialog_->Control(1020))->text().toStdString(), chosen);
    // Read while the window is still open: the folder is stored when it is chosen, not when the
    // window closes.
    EXPECT_EQ(ReadRegString(L"OutputDir", false), QString::fromStdString(chosen).toStdWString());
    // A cancelled choice changes nothing.
    ui_.Script({UiKind::kFolder, kUiCancel, {}, {}});
    Click(1022);
    EXPECT_EQ(static_cast<QLineEdit*>(dialog_->Control(1020))->text().toStdString(), chosen);

    Click(1021);
    EXPECT_EQ(ui_.Calls().back().kind, UiKind::kOpenFolder);
    EXPECT_EQ(ui_.Calls().back().path, chosen);
    // The folder is deleted while the edit field still names it, so the second click must look at
    // the disk again and cannot rely on the earlier success. remove() takes only an empty folder,
    // which this one is.
    std::filesystem::remove(chosen);
    ui_.Script(Box());
    Click(1021);
    EXPECT_EQ(ui_.Calls().back().caption, L"Error");
    EXPECT_EQ(ui_.Calls().back().text,
              L"Output folder does not exist, please select a valid output folder.");
    EXPECT_EQ(ui_.Unused(), 0u);
}

}  // namespace
