/*
 * Builds a real main window on a temporary profile and gives it preview files written to disk. An
 * added file needs both a list item and a row in the file tree, and the id ties them together: it
 * is the row's position plus one, which Show counts on. Rendering runs on another thread, so
 * Settle has to come between showing something and looking at its pixels.
 */
#include "preview_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeWidget>

#include <filesystem>

#include "platform/settings.h"
#include "preview/pdf_preview.h"

namespace previewtest {

namespace fs = std::filesystem;

PreviewWindow::PreviewWindow() {
    WriteRegString(false, L"Web Host", L"https://example.org", -1);
    auto core = std::make_unique<CCalyxoCore>(apptest::QuietWriters());
    // The worker is reached while the core is still held here; the next statement moves it into
    // the dialog.
    apptest::MakeSlow(core->Worker(), pages_);
    dialog_ = std::make_unique<CCalyxoDlg>(ui_, std::move(core));
    dialog_->show();
    QApplication::processEvents();
}

PreviewWindow::~PreviewWindow() {
    // The page caches were made from previews opened on these files, so the dialog goes before the
    // files are removed.
    dialog_.reset();
    for (const std::string& file : files_) fs::remove(file);
}

int PreviewWindow::AddFile(const PageSizes& sizes) {
    CPdfFileList& list = dialog_->Core()->FileList();
    const int id = list.Count() + 1;
    const std::string path =
        (fs::path(profile_.Home()) / ("file" + std::to_string(id) + ".pdf")).string();
    EXPECT_TRUE(WritePreviewPdf(path, sizes));
    files_.push_back(path);
    auto item = std::make_unique<CPdfFileItem>();
    item->Id = id;
    item->SetInputPath(path);
    item->SetPageCount(int(sizes.size()));
    item->PageRange = "All Pages";
    item->CreatePageCache(dialog_->Core()->Rendering(), OpenPreview(path, "", ""));
    list.Append(std::move(item));
    auto* rows = static_cast<QTreeWidget*>(dialog_->Control(999));
    rows->addTopLevelItem(new QTreeWidgetItem({QString::number(id)}));
    return id;
}

int PreviewWindow::AddLockedFile() {
    CPdfFileList& list = dialog_->Core()->FileList();
    const int id = list.Count() + 1;
    auto item = std::make_unique<CPdfFileItem>();
    item->Id = id;
    item->Encrypted = 1;
    item->SetInputPath("/nonexistent/locked.pdf");
    list.Append(std::move(item));
    auto* rows = static_cast<QTreeWidget*>(dialog_->Control(999));
    rows->addTopLevelItem(new QTreeWidgetItem({QString::number(id)}));
    return id;
}

void PreviewWindow::Show(int id) {
    auto* rows = static_cast<QTreeWidget*>(dialog_->Control(999));
    rows->clearSelection();
    rows->topLevelItem(id - 1)->setSelected(true);
    dialog_->ShowFileInPreview(id);
}

void PreviewWindow::Settle() {
    // Handling events may draw and so ask for more rendering, which the next round then waits for.
    for (int round = 0; round < 3; ++round) {
        EXPECT_TRUE(dialog_->Core()->Rendering().thread.WaitIdle(60));
        QApplication::processEvents();
    }
}

QImage PreviewWindow::Grab() {
    return dialog_->Preview()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The id must belong to a file from AddFile; AddLockedFile creates no cache to refer to.
CPageBitmapCache& PreviewWindow::Cache(int id) {
    return *dialog_->Core()->FileList().FindById(id)->PageCache;
}

}  // namespace previewtest
