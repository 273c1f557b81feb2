#pragma once

// The main window with a recording UiServices, a fresh user and folders of its own, and a
// page converter that notes every page it converts (the file, the page, whether OCR was on)
// before converting it for real.

#include <gtest/gtest.h>

#include <QString>

#include <sys/types.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/calyxo_dlg.h"
#include "controls/file_list_ctrl.h"
#include "support/recording_ui.h"
#include "support/user_profile.h"
#include "worker/writer_slots.h"

namespace apptest {

struct PageCall {
    std::string document;
    int page = 0;
    bool ocr = false;
};

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the window over these writers, its output folder edit set to out/.
    CCalyxoDlg& Open(JobWriterSet writers);
    CCalyxoDlg& Open();

    // Copies tests/data/<fixture> to in/<name>; its path.
    std::string Input(const std::string& fixture, const std::string& name);
    // Writes in/<name> with these bytes.
    std::string WriteInput(const std::string& name, const std::string& bytes);

    // Presses Add, the file chooser answering with the paths and later questions with `then`.
    void AddByDialog(const std::vector<std::string>& paths,
                     const std::vector<testkit::UiAnswer>& then = {});
    // Drops the files on the list and lets the window take them in; what the drop source heard:
    // whether the drop was accepted, and how many user calls had been made by then.
    struct DropAnswer {
        bool accepted = false;
        size_t callsBeforeAnswer = 0;
    };
    DropAnswer Drop(const std::vector<std::string>& paths);
    void Click(int id);
    // A left click on a cell of the list.
    void ClickCell(int row, int column);
    // Runs the event loop until no batch runs; false after the time-out.
    bool WaitUntilIdle(double seconds = 60);

    CListCtrlEx& List();
    std::vector<QString> Column(int column);
    std::vector<PageCall> PageCalls();
    // Message boxes and dialogs asked for: "box:" + caption, "dialog:" + object name.
    std::vector<std::string> Asked() const;

    testkit::TempUserProfile profile_;
    testkit::RecordingUi ui_;
    std::string in_;
    std::string out_;
    std::unique_ptr<CCalyxoDlg> dialog_;
    std::atomic<int> millisecondsPerPage_{0};
    std::atomic<pid_t> workerThread_{0};  // the thread that converted the last page

private:
    std::mutex mutex_;
    std::vector<PageCall> pageCalls_;
};

// "Waiting..." and the like as QString.
QString Q(const char* text);

}  // namespace apptest
