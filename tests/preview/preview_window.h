#pragma once

// A main window for the preview tests: files made from page sizes are added to its list (item,
// page cache and row), selected and shown; waits let the render thread finish.

#include <QImage>

#include <memory>
#include <string>
#include <vector>

#include "app/calyxo_dlg.h"
#include "app/core/slow_job.h"
#include "preview_pdf.h"
#include "support/recording_ui.h"
#include "support/user_profile.h"

namespace previewtest {

class PreviewWindow {
public:
    PreviewWindow();
    ~PreviewWindow();

    // Adds a file of these pages as the next row; returns its id.
    int AddFile(const PageSizes& sizes);
    // Adds a password-protected file whose password was not given.
    int AddLockedFile();
    // Selects the row of the id and shows it.
    void Show(int id);
    // Lets the render thread finish and the window draw what it rendered.
    void Settle();
    // The preview control as drawn.
    QImage Grab();
    CPageBitmapCache& Cache(int id);

    CCalyxoDlg& Dialog() { return *dialog_; }
    testkit::RecordingUi& Ui() { return ui_; }
    apptest::SlowPages& SlowPages() { return pages_; }

private:
    testkit::TempUserProfile profile_;
    testkit::RecordingUi ui_;
    apptest::SlowPages pages_;
    std::unique_ptr<CCalyxoDlg> dialog_;
    std::vector<std::string> files_;
};

constexpr QRgb kGround = 0xff565656u;

}  // namespace previewtest
