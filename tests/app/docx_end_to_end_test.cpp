// End to end through the window's own path: the real main window with the real worker and
// Word writer, a text PDF imported through the file chooser, Convert pressed, and a DOCX in
// the default output folder that unzip and python-docx open with the PDF's words.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include "app/calyxo_dlg.h"
#include "controls/file_list_ctrl.h"
#include "support/checkout_paths.h"
#include "support/recording_ui.h"
#include "support/run_command.h"
#include "support/user_profile.h"

namespace {

// Returns the command's output and passes its exit code through `status`, so a failed check can
// print what the command said.
std::string RunCommand(const std::string& command, int& status) {
    testkit::CommandResult result = testkit::RunCommand(command);
    status = result.code;
    return result.output;
}

TEST(DocxEndToEndTest, ATextPdfBecomesADocxInTheDefaultFolder) {
    // The profile is declared before the dialog, so the temporary home is in place when the window
    // is built and still exists when the DOCX is checked.
    testkit::TempUserProfile profile;
    testkit::RecordingUi ui;
    auto dialog = std::make_unique<CCalyxoDlg>(ui);
    CConvertJob probe;
    probe.format = kFormatDocx;
    if (!dialog->Core()->Worker().HasWriterFor(probe)) {
        GTEST_SKIP() << "this build has no Word writer yet";
    }
    dialog->show();
    const std::string input = profile.Home() + "/sample.pdf";
    std::filesystem::copy_file(std::string(PAGINOR_TEST_DATA) + "/converter_base.pdf", input);
    testkit::UiAnswer files;
    files.kind = UiKind::kOpenFiles;
    files.paths = {input};
    // The answer has to be queued before the click, because the click itself opens the file
    // chooser.
    ui.Script(files);
    static_cast<QAbstractButton*>(dialog->Control(1000))->click();
    static_cast<QAbstractButton*>(dialog->Control(1003))->click();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The test runs no event loop of its own, so it has to process Qt's events while it waits. The
    // 60-second limit ends the wait if `Converting` never clears.
    while (dialog->Converting && std::chrono::steady_clock::now() < end) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_FALSE(dialog->Converting) << "the batch did not end";
    EXPECT_EQ(dialog->FileListCtrl()->CellText(0, kColOutput), "sample.docx");
    dialog.reset();

    const std::string docx = profile.Home() + "/Documents/Quorvel Paginor/sample.docx";
    ASSERT_TRUE(std::filesystem::is_regular_file(docx)) << docx;
    int status = 0;
    // The path is quoted because its folder name contains a space.
    RunCommand("unzip -tq '" + docx + "' 2>&1", status);
    EXPECT_EQ(status, 0) << "unzip -t";
    // Paragraphs are joined with spaces, so each sentence sought must lie within one paragraph or
    // break where a space belongs. Errors go to the same output and appear in the failure message.
    const std::string text = RunCommand(
        "/usr/bin/python3 -c \"import docx,sys; d=docx.Document(sys.argv[1]); "
        "print(' '.join(p.text for p in d.paragraphs))\" '" +
            docx + "' 2>&1",
        status);
    EXPECT_EQ(status, 0) << text;
    EXPECT_NE(text.find("Hello world, this is text."), std::string::npos) << text;
    EXPECT_NE(text.find("Page 1 of the sample"), std::string::npos) << text;
}

}  // namespace
