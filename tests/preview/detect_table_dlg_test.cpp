// The detection window over a file: a one-page file is detected and the window closes; a
// two-page file never shows page 2 of 2; analysis of a file without table areas closes; a file
// the detection cannot open shows one message and changes nothing.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <set>

#include "preview/detect_table_dlg.h"
#include "preview/pdf_preview.h"
#include "preview_window.h"

namespace {

using previewtest::PreviewWindow;

TEST(DetectTableDialog, AOnePageFileIsDetectedAndTheWindowCloses) {
    PreviewWindow window;
    const int id = window.AddFile(previewtest::LetterPages(1));
    window.Show(id);
    CPdfFileItem& item = *window.Dialog().Core()->FileList().FindById(id);
    // Set by hand before the run, so that finding it false afterwards can only come from the
    // detection having handled the page.
    item.AutoDetect[0] = true;
    window.Dialog().DetectAllPages();  // returns once the window closed
    EXPECT_FALSE(item.AutoDetect[0]) << "page 1 was detected";
    EXPECT_FALSE(window.Dialog().Control(1147)->isEnabled());
}

TEST(DetectTableDialog, ATwoPageFileNeverShowsPage2Of2) {
    PreviewWindow window;
    const int id = window.AddFile(previewtest::LetterPages(2));
    window.Show(id);
    // The timer's callback holds its own share of the set, so the set stays valid whichever goes
    // first, the dialog or this function's pointer.
    auto texts = std::make_shared<std::set<QString>>();
    // The hook gets the detection dialog and hangs a zero-interval timer on it, which fires on
    // each pass of the event loop and records the label's text at that moment. The timer is the
    // dialog's child, so it is destroyed with it.
    window.Dialog().onDetectionDialog = [texts](QDialog& dialog) {
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("id1155"));
        auto* timer = new QTimer(&dialog);
        QObject::connect(timer, &QTimer::timeout, &dialog,
                         [texts, label] { texts->insert(label->text()); });
        timer->start(0);
    };
    window.Dialog().DetectAllPages();
    CPdfFileItem& item = *window.Dialog().Core()->FileList().FindById(id);
    EXPECT_FALSE(item.AutoDetect[0]);
    EXPECT_FALSE(item.AutoDetect[1]);
    // Both pages are done by now, yet only the text for page 1 may have been sampled; the loop
    // below also admits an empty label and nothing else.
    EXPECT_EQ(texts->count(QStringLiteral("Detecting... Page 2 of 2")), 0u);
    for (const QString& text : *texts)
        EXPECT_TRUE(text.isEmpty() || text == QStringLiteral("Detecting... Page 1 of 2"))
            << text.toStdString();
}

TEST(DetectTableDialog, AnalysisOfAFileWithoutTableAreasCloses) {
    PreviewWindow window;
    const int id = window.AddFile(previewtest::LetterPages(3));
    window.Show(id);
    window.Dialog().AnalyzeAllAreasByStructure();
    CPdfFileItem& item = *window.Dialog().Core()->FileList().FindById(id);
    // No areas were put on the pages beforehand, and the analysis must return without adding one.
    for (const auto& areas : item.PageAreas) EXPECT_TRUE(areas.empty());
}

TEST(DetectTableDialog, AFileDetectionCannotOpenShowsOneMessageAndChangesNothing) {
    PreviewWindow window;
    const int id = window.AddFile(previewtest::LetterPages(2));
    window.Show(id);
    CPdfFileItem& item = *window.Dialog().Core()->FileList().FindById(id);
    // The path is changed after the file is shown, so the preview has already been set up from the
    // real file and the detection is what meets the missing one.
    item.InputPath = "/nonexistent/gone.pdf";
    item.AutoDetect[0] = true;
    window.Ui().Script({});
    window.Dialog().DetectAllPages();
    // Still set as it was before the call, so page 1 was not marked as handled when the file
    // failed to open.
    EXPECT_TRUE(item.AutoDetect[0]);
    ASSERT_EQ(window.Ui().Calls().size(), 1u);
    EXPECT_EQ(window.Ui().Calls()[0].kind, UiKind::kMessageBox);
}

}  // namespace
