// The main window: it opens titled "Paginor" with its worker running, closes during a job
// without leaving a thread behind, and carries every control of its template at its place on
// the window's RGB(244, 244, 244) ground.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPixmap>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>

#include "app/calyxo_dlg.h"
#include "app/core/slow_job.h"
#include "app/dialog_controls.h"
#include "controls/skin_pictures.h"
#include "support/checkout_paths.h"
#include "support/recording_ui.h"
#include "support/user_profile.h"

using namespace apptest;

namespace {

// Puts the real window over a core whose page converter is slowed, so that a job is still under
// way when a test closes the window. Each test gets its window from OpenSlowWindow. Where a job is
// needed it goes straight into the worker's queue, past the window's own commands;
// WaitForFirstPage then tells that the worker is inside it, and ThreadGone checks the thread noted
// in pages_ once the window has closed. The template test queues nothing and compares only pixels,
// geometry and menu entries.
class CalyxoDlgTest : public ::testing::Test {
protected:
    // A window whose worker converts slowly into writers that keep nothing.
    std::unique_ptr<CCalyxoDlg> OpenSlowWindow() {
        // The slow converter goes in while the core is still idle, before the window takes the
        // core over. After the move `core` is null, so tests reach it through dialog->Core().
        auto core = std::make_unique<CCalyxoCore>(QuietWriters());
        MakeSlow(core->Worker(), pages_);
        return std::make_unique<CCalyxoDlg>(ui_, std::move(core));
    }

    // The window is a local of each test and so dies before these members, which it and its worker
    // use until then.
    testkit::TempUserProfile profile_;
    testkit::RecordingUi ui_;
    SlowPages pages_;
};

TEST_F(CalyxoDlgTest, OpensTitledPaginorWithItsWorkerRunning) {
    auto dialog = OpenSlowWindow();
    dialog->show();
    QApplication::processEvents();
    EXPECT_EQ(dialog->windowTitle(), "Paginor");
    EXPECT_EQ(dialog->size(), QSize(1026, 613));
    EXPECT_TRUE(dialog->isVisible());
    dialog->Core()->Worker().Enqueue({LongJob(1, 1)});
    EXPECT_TRUE(WaitForFirstPage(pages_)) << "no worker thread took the job";
    // No recorded call means that opening the window raised no message box or dialog.
    EXPECT_TRUE(ui_.Calls().empty());
}

TEST_F(CalyxoDlgTest, ClosingDuringAJobStopsAndJoinsTheWorker) {
    auto dialog = OpenSlowWindow();
    dialog->show();
    auto item = std::make_unique<CPdfFileItem>();
    // The same id as the job's, so the close happens with the converting file in the list.
    item->Id = 1;
    item->SetInputPath(SamplePdf());
    item->SetPageCount(1);
    dialog->Core()->FileList().Append(std::move(item));
    dialog->Core()->Worker().Enqueue({LongJob(1, 1000)});
    ASSERT_TRUE(WaitForFirstPage(pages_));

    const auto start = std::chrono::steady_clock::now();
    // QWidget::close() returns true only when the close event was accepted, so a window that
    // refuses to close fails here.
    EXPECT_TRUE(dialog->close());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    // Checked while the dialog object still exists: the close itself has to join the thread, not
    // the destructor.
    EXPECT_TRUE(ThreadGone(pages_.workerThread)) << "the worker outlived its window";
    EXPECT_FALSE(dialog->isVisible());
    // Progress messages still queued for the window are dropped with it.
    dialog.reset();
    // Runs the event loop once the window is deleted, so that a message still aimed at it would
    // show up here.
    QApplication::processEvents();
}

TEST_F(CalyxoDlgTest, TheCloseButtonEndsTheWindow) {
    auto dialog = OpenSlowWindow();
    dialog->show();
    dialog->Core()->Worker().Enqueue({LongJob(1, 1000)});
    ASSERT_TRUE(WaitForFirstPage(pages_));
    // click() emits its signal directly, and the checks follow without an event loop run, so the
    // whole shutdown has to happen inside this call.
    static_cast<QAbstractButton*>(dialog->Control(1010))->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->Core()->IsShutDown());
    EXPECT_TRUE(ThreadGone(pages_.workerThread));
}

TEST_F(CalyxoDlgTest, EveryControlOfTheTemplateAtItsPlace) {
    auto dialog = OpenSlowWindow();
    dialog->show();
    QApplication::processEvents();

    const QImage shot = dialog->grab().toImage();
    const std::string png = std::string(PAGINOR_TEST_OUTPUT) + "/main_window.png";
    // QImage::save creates no folders, so the output folder has to exist first.
    std::filesystem::create_directories(PAGINOR_TEST_OUTPUT);
    EXPECT_TRUE(shot.save(QString::fromStdString(png), "PNG")) << png;
    EXPECT_EQ(shot.size(), QSize(1026, 613));
    // A point of bare ground: the options panel ends at row 290 + 283 - 1 = 572.
    EXPECT_EQ(shot.pixelColor(9, 582), QColor(244, 244, 244));
    // The frame: the top band and the divider between the list and the preview.
    EXPECT_EQ(shot.pixel(600, 14), SkinBitmap(161).pixel(0, 14));
    // Column 466 lies between the list, whose last column is 7 + 456 - 1 = 462, and the preview,
    // which starts at 468.
    EXPECT_EQ(shot.pixel(466, 300), SkinBitmap(160).pixel(0, 0));

    const int ids[] = {999,  1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009,
                       1010, 1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019, 1020,
                       1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029, 1032, 1037,
                       1038, 1039, 1040, 1043, 1061, 1063, 1113, 1114, 1128, 1132, 1133,
                       1136, 1137, 1144, 1145, 1146, 1147, 1148, 1157};
    for (int id : ids) EXPECT_NE(dialog->Control(id), nullptr) << "id" << id;
    // Together with the loop above this keeps the list complete: a control added to
    // DialogControls() fails here until its id is listed.
    EXPECT_EQ(DialogControls().size(), std::size(ids)) << "a control without a test";

    struct Place {
        int id;
        QPoint at;
    };
    // a = (1026 - 752) / 2 + 469 = 606 centres the page navigation over the preview; the
    // page-number edit goes to a + 118 once the window has been sized.
    for (const Place p :
         {Place{1000, {7, 32}},    Place{1003, {121, 32}}, Place{1004, {121, 32}},
          Place{1002, {235, 32}},  Place{1001, {349, 32}}, Place{999, {7, 95}},
          Place{1025, {606, 48}},  Place{1026, {642, 48}}, Place{1029, {826, 48}},
          Place{1028, {857, 48}},  Place{1027, {724, 52}}, Place{1038, {774, 54}},
          Place{1007, {941, 6}},   Place{1008, {961, 6}},  Place{1009, {981, 6}},
          Place{1024, {981, 6}},   Place{1010, {1001, 6}}, Place{1128, {476, 95}},
          Place{1148, {796, 95}},  Place{1114, {876, 95}}, Place{1137, {986, 95}},
          Place{1039, {468, 127}}, Place{1017, {18, 431}}, Place{1018, {18, 457}}}) {
        EXPECT_EQ(dialog->Control(p.id)->pos(), p.at) << "id" << p.id;
    }
    EXPECT_EQ(dialog->Control(999)->size(), QSize(456, 194));
    // QRect::bottomRight() is the last pixel inside, so from (468, 127) the preview is 1019 - 468
    // + 1 = 552 wide and 590 - 127 + 1 = 464 high.
    EXPECT_EQ(dialog->Control(1039)->geometry().bottomRight(), QPoint(1019, 590));
    // Whatever the template leaves open sits in the options panel (6, 290, 458 x 283).
    const QRect panel(6, 290, 458, 283);
    for (int id : {1005, 1006, 1011, 1012, 1013, 1014, 1015, 1016, 1019, 1020, 1021, 1022, 1023,
                   1032, 1063, 1157}) {
        EXPECT_TRUE(panel.contains(dialog->Control(id)->geometry())) << "id" << id;
    }
    // 1004 and 1024 share their places with 1003 and 1009, so they must start hidden or they would
    // overlap them.
    for (int id : {1004, 1024, 1136, 1157, 1032, 1037, 1040}) {
        EXPECT_TRUE(dialog->Control(id)->isHidden()) << "id" << id;
    }

    ASSERT_NE(dialog->HelpMenu(), nullptr);
    std::set<QString> actions;
    for (QAction* action : dialog->HelpMenu()->actions()) {
        if (!action->isSeparator()) actions.insert(action->objectName());
    }
    // Compared as a set, so the order of the entries is free but a missing or extra one fails.
    EXPECT_EQ(actions, (std::set<QString>{"id32777", "id32778", "id32780", "id32870", "id32781"}));
}

}  // namespace
