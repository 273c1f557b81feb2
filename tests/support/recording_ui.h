#pragma once

// A UiServices for tests: records every call (kind, caption, text, buttons), answers from a
// script in order, fills a modal dialog's controls by object name before answering, and fails
// the test on a modal call nobody scripted instead of waiting for a user.

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/ui_services.h"

namespace testkit {

struct UiCall {
    UiKind kind = UiKind::kMessageBox;
    std::wstring caption;  // message box caption or dialog title
    std::wstring text;     // message box text
    UiButtons buttons = UiButtons::kOk;
    std::string dialogName;  // object name of a modal dialog
    std::string path;        // folder, file or web address handed over
};

struct UiAnswer {
    UiKind kind = UiKind::kMessageBox;
    int result = kUiOk;  // message box button, or the dialog's result code
    // Dialog controls by object name: a line edit's text, "1"/"0" for a check or radio
    // button, an index for a combo box, a number for a spin box or a slider.
    std::map<std::string, std::string> fill;
    std::vector<std::string> paths;  // chosen files or folder
};

class RecordingUi : public UiServices {
public:
    void Script(UiAnswer answer) { script_.push_back(std::move(answer)); }
    const std::vector<UiCall>& Calls() const { return calls_; }
    // Answers scripted but never asked for.
    size_t Unused() const { return script_.size(); }
    // Files and folders handed over are then not opened, as where no program is set up for them.
    void FailOpens(bool fail) { failOpens_ = fail; }

    int MessageBox(QWidget* parent, const std::wstring& text, const std::wstring& caption,
                   UiButtons buttons, UiIcon icon) override;
    int RunModal(QDialog& dialog) override;
    std::vector<std::string> ChooseOpenFiles(QWidget* parent, const std::wstring& caption,
                                             const std::string& folder,
                                             const std::wstring& filter) override;
    std::string ChooseFolder(QWidget* parent, const std::wstring& caption,
                             const std::string& start) override;
    bool OpenWebAddress(const std::string& address) override;
    bool OpenFile(const std::string& path) override;
    bool OpenFolder(const std::string& path) override;

private:
    // The next answer when it is of this kind; a test failure (and no answer) otherwise.
    bool Next(UiKind kind, const UiCall& call, UiAnswer& answer);

    std::deque<UiAnswer> script_;
    std::vector<UiCall> calls_;
    bool failOpens_ = false;
};

const char* KindName(UiKind kind);

}  // namespace testkit
