// End to end: a table without rules that the automatic detection misses is marked by mouse in
// the preview (its area, then its row and column lines) and converted through the window's
// Convert: the DOCX holds a Word table of the marked rows, columns and texts (python-docx), so
// does the RTF, and an XLSX made with border detection has them as its sheet (openpyxl).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "app/calyxo_dlg.h"
#include "model/text_items.h"
#include "preview/pdf_preview.h"
#include "preview_mouse.h"
#include "support/checkout_paths.h"
#include "support/recording_ui.h"
#include "support/run_command.h"
#include "support/user_profile.h"

namespace {

// The commands run here end in 2>&1, so a Python traceback lands in the returned text, which the
// tests print when the status is not 0.
std::string RunCommand(const std::string& command, int& status) {
    testkit::CommandResult result = testkit::RunCommand(command);
    status = result.code;
    return result.output;
}

using Mouse = apptest::PreviewMouse;

// Handles events for as long as Converting equals the given value, so passing true waits for a
// batch to end. After 60 seconds it gives up without reporting it, so the caller has to look at
// Converting afterwards.
void Wait(CCalyxoDlg& dialog, bool converting) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (dialog.Converting == converting && std::chrono::steady_clock::now() < end) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Imports the invoice, marks its table by mouse and converts it to `format`; the output path.
// With `picture`, a picture area is marked below the table too.
void MarkAndConvertInto(testkit::TempUserProfile& profile, int format, const std::string& extension,
                        std::string& output, bool picture = false) {
    // Declared before the window, so it is destroyed after it, also when a failed ASSERT leaves
    // the function early.
    testkit::RecordingUi ui;
    auto dialog = std::make_unique<CCalyxoDlg>(ui);
    // Asks the worker for a writer of this format first, so that a missing writer fails here and
    // not as a missing output file at the end.
    CConvertJob probe;
    probe.format = static_cast<OutputFormat>(format);
    ASSERT_TRUE(dialog->Core()->Worker().HasWriterFor(probe));
    dialog->show();
    const std::string input = profile.Home() + "/invoice.pdf";
    std::filesystem::copy_file(std::string(PAGINOR_TEST_DATA) + "/tables/structure_invoice.pdf",
                               input);
    testkit::UiAnswer files;
    files.kind = UiKind::kOpenFiles;
    files.paths = {input};
    // The answer has to be queued before the click, which opens the file chooser.
    ui.Script(files);
    static_cast<QAbstractButton*>(dialog->Control(1000))->click();
    // Waiting and event handling take turns, so rendering that is started by an event in one round
    // is waited for in the next.
    for (int round = 0; round < 3; ++round) {
        dialog->Core()->Rendering().thread.WaitIdle(60);
        QApplication::processEvents();
    }
    CPdfFileItem* item = dialog->Core()->FileList().FindById(1);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(item->PageCache);
    dialog->ZoomPreviewTo(72);
    // Scrolling is reset before the render call, so the bitmap is drawn for the top left of the
    // page.
    item->PageCache->scrollX = 0;
    item->PageCache->scrollY = 0;
    dialog->RenderPreview();
    for (int round = 0; round < 3; ++round) {
        dialog->Core()->Rendering().thread.WaitIdle(60);
        QApplication::processEvents();
    }
    ASSERT_TRUE(dialog->Preview()->HasViewBitmap());

    // The tip before the first edit of the table's structure: not again.
    testkit::UiAnswer tip;
    tip.kind = UiKind::kModalDialog;
    tip.fill["id1115"] = "1";
    ui.Script(tip);
    Mouse mouse(*dialog);
    // The area has to exist before the line tools are used, because their clicks add lines to it.
    mouse.Drag(mouse.At(52, 82), mouse.At(458, 184));
    ASSERT_EQ(item->PageAreas[0].size(), 1u);
    nsPDFData::CMarkedArea* area = item->PageAreas[0][0];
    dialog->CheckAddHorizontalLineTool();
    // Four lines between the area's top at 82 and its bottom at 184 make five rows.
    for (float y : {102.0f, 131.0f, 148.0f, 165.0f}) mouse.Click(mouse.At(250, y));
    dialog->CheckAddVerticalLineTool();
    // Three lines between 52 and 458 make four columns. The clicks at y 140 fall between the row
    // lines at 131 and 148, clear of both.
    for (float x : {108.0f, 300.0f, 390.0f}) mouse.Click(mouse.At(x, 140));
    ASSERT_NE(area->table, nullptr);
    EXPECT_EQ(area->table->RowCount(), 5);
    EXPECT_EQ(area->table->ColumnCount(), 4);
    if (picture) {
        dialog->CheckDrawImageTool();
        // The picture starts at y 220, below the table's bottom edge at 184, so the two areas do
        // not overlap.
        mouse.Drag(mouse.At(60, 220), mouse.At(300, 320));
        ASSERT_EQ(item->PageAreas[0].size(), 2u);
    }

    // The format and options are set on the item before Convert is clicked, so the job is started
    // with them.
    item->Format = format;
    item->XlsxOptions.TableDetectMethod = 1;  // tables by their borders: the marked ones
    static_cast<QAbstractButton*>(dialog->Control(1003))->click();
    Wait(*dialog, true);
    ASSERT_FALSE(dialog->Converting) << "the batch did not end";
    // The window is destroyed before a test reads the output.
    dialog.reset();
    // No output folder was stored in this fresh profile, so the file goes to the default one.
    output = profile.Home() + "/Documents/Quorvel Paginor/invoice." + extension;
}

TEST(AreaEndToEnd, AMarkedTableIsConvertedToRtfWithItsRowsColumnsAndTexts) {
    testkit::TempUserProfile profile;
    std::string rtf;
    MarkAndConvertInto(profile, kFormatRtf, "rtf", rtf);
    // An ASSERT that fails in the helper returns only from the helper, so the test has to stop
    // itself here.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(std::filesystem::is_regular_file(rtf)) << rtf;
    std::ifstream in(rtf, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto count = [&text](const std::string& word) {
        size_t n = 0;
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("\\row"), 5u) << "the marked rows";
    // A search for \cell also finds each \cellx, so those are subtracted. Five rows of four cells
    // leave 20.
    EXPECT_EQ(count("\\cell") - count("\\cellx"), 20u) << "four cells in each row";
    for (const char* word : {"Item", "Description", "Qty"})
        EXPECT_NE(text.find(word), std::string::npos) << word;
}

TEST(AreaEndToEnd, AMarkedTableIsAWordTableWithItsRowsColumnsAndTexts) {
    testkit::TempUserProfile profile;
    std::string docx;
    // The last argument adds the picture area, which the script below counts as an image
    // relationship.
    MarkAndConvertInto(profile, kFormatDocx, "docx", docx, true);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(std::filesystem::is_regular_file(docx)) << docx;
    int status = 0;
    // Prints four lines: the number of tables with five rows, the columns of the first such table,
    // its header cells, and the number of images in the document. The path is passed in single
    // quotes, so it must not contain one.
    const std::string out = RunCommand(
        "/usr/bin/python3 -c \"import docx,sys; d=docx.Document(sys.argv[1]); "
        "t=[t for t in d.tables if len(t.rows)==5]; print(len(t)); "
        "print(len(t[0].columns) if t else 0); "
        "print('|'.join(c.text.strip() for c in t[0].rows[0].cells) if t else ''); "
        "print(sum(1 for r in d.part.rels.values() if r.reltype.endswith('/image')))\" "
        "'" +
            docx + "' 2>&1",
        status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("1\n4\nItem|Description|Qty|Amount\n1\n"), std::string::npos)
        << "one table of five rows and four columns, the header first, and one picture: " << out;
}

TEST(AreaEndToEnd, AMarkedTableIsTheSheetOfAnXlsxByBorderDetection) {
    testkit::TempUserProfile profile;
    std::string xlsx;
    MarkAndConvertInto(profile, kFormatXlsx, "xlsx", xlsx);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(std::filesystem::is_regular_file(xlsx)) << xlsx;
    int status = 0;
    // Empty cells and wholly empty rows are dropped before counting, so blank space around the
    // table does not matter. The columns are checked only through the header row.
    const std::string out = RunCommand(
        "/usr/bin/python3 -c \"import openpyxl,sys; ws=openpyxl.load_workbook(sys.argv[1]).active; "
        "rows=[[str(c.value).strip() for c in r if c.value is not None] for r in ws.iter_rows()]; "
        "rows=[r for r in rows if r]; print(len(rows)); print('|'.join(rows[0]) if rows else '')\" "
        "'" +
            xlsx + "' 2>&1",
        status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("5\nItem|Description|Qty|Amount"), std::string::npos)
        << "five rows, the header first: " << out;
}

}  // namespace
