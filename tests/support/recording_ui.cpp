/*
 * Stands in for the user in window tests. Each message box, dialog or chooser is recorded and then
 * answered from the front of a script, so the answers have to be scripted in the order in which
 * the program asks. A call that the next answer does not fit fails the test and is treated as
 * cancelled, so the program runs on without blocking. Opening a file, folder or web address needs
 * no script and is only recorded.
 */
#include "support/recording_ui.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QSpinBox>

#include "util/text_convert.h"

namespace testkit {

namespace {

// The first matching type decides how the text is read: buttons are checked only by "1", and combo
// boxes take an index, not an item's text. Text that is no number reads as 0, so there it picks
// the first entry.
void FillControl(QDialog& dialog, const std::string& name, const std::string& value) {
    QWidget* control = dialog.findChild<QWidget*>(QString::fromStdString(name));
    if (!control) {
        ADD_FAILURE() << "dialog " << dialog.objectName().toStdString() << " has no control "
                      << name;
        return;
    }
    const QString text = QString::fromStdString(value);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        edit->setText(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setChecked(value == "1");
    } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
        combo->setCurrentIndex(text.toInt());
    } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
        spin->setValue(text.toInt());
    } else if (auto* slider = qobject_cast<QAbstractSlider*>(control)) {
        slider->setValue(text.toInt());
    } else {
        ADD_FAILURE() << "cannot fill control " << name;
    }
}

}  // namespace

const char* KindName(UiKind kind) {
    switch (kind) {
        case UiKind::kMessageBox:
            return "message box";
        case UiKind::kModalDialog:
            return "modal dialog";
        case UiKind::kOpenFiles:
            return "file chooser";
        case UiKind::kFolder:
            return "folder chooser";
        case UiKind::kOpenWeb:
            return "web address";
        case UiKind::kOpenFile:
            return "open file";
        case UiKind::kOpenFolder:
            return "open folder";
    }
    return "?";
}

bool RecordingUi::Next(UiKind kind, const UiCall& call, UiAnswer& answer) {
    // The call is logged first, so even an unscripted one can be inspected. On a mismatch the
    // answer stays at the front, and a later call of its kind can still take it.
    calls_.push_back(call);
    if (script_.empty() || script_.front().kind != kind) {
        ADD_FAILURE() << "unscripted " << KindName(kind) << " \"" << WideToUtf8(call.caption)
                      << "\": \"" << WideToUtf8(call.text) << "\"" << call.dialogName;
        return false;
    }
    answer = std::move(script_.front());
    script_.pop_front();
    return true;
}

int RecordingUi::MessageBox(QWidget*, const std::wstring& text, const std::wstring& caption,
                            UiButtons buttons, UiIcon) {
    UiCall call;
    call.kind = UiKind::kMessageBox;
    call.caption = caption;
    call.text = text;
    call.buttons = buttons;
    UiAnswer answer;
    return Next(UiKind::kMessageBox, call, answer) ? answer.result : kUiCancel;
}

int RecordingUi::RunModal(QDialog& dialog) {
    UiCall call;
    call.kind = UiKind::kModalDialog;
    call.caption = dialog.windowTitle().toStdWString();
    call.dialogName = dialog.objectName().toStdString();
    UiAnswer answer;
    if (!Next(UiKind::kModalDialog, call, answer)) return QDialog::Rejected;
    // The dialog is not shown and runs no event loop here. Controls are filled before done, so the
    // dialog's OK handling sees the scripted values.
    for (const auto& [name, value] : answer.fill) FillControl(dialog, name, value);
    // Ended the way its buttons end it, so what a dialog does on OK happens.
    dialog.done(answer.result);
    return answer.result;
}

std::vector<std::string> RecordingUi::ChooseOpenFiles(QWidget*, const std::wstring& caption,
                                                      const std::string& folder,
                                                      const std::wstring&) {
    UiCall call;
    call.kind = UiKind::kOpenFiles;
    call.caption = caption;
    call.path = folder;
    UiAnswer answer;
    return Next(UiKind::kOpenFiles, call, answer) ? answer.paths : std::vector<std::string>();
}

std::string RecordingUi::ChooseFolder(QWidget*, const std::wstring& caption,
                                      const std::string& start) {
    UiCall call;
    call.kind = UiKind::kFolder;
    call.caption = caption;
    call.path = start;
    UiAnswer answer;
    // A scripted answer without a path stands for a cancelled chooser and gives the same empty
    // result as an unscripted call.
    if (!Next(UiKind::kFolder, call, answer) || answer.paths.empty()) return {};
    return answer.paths.front();
}

bool RecordingUi::OpenWebAddress(const std::string& address) {
    // The values are matched to UiCall's fields by position, so a change in the order of those
    // fields must be carried over here and in the two functions below.
    calls_.push_back({UiKind::kOpenWeb, {}, {}, UiButtons::kOk, {}, address});
    return true;
}

bool RecordingUi::OpenFile(const std::string& path) {
    calls_.push_back({UiKind::kOpenFile, {}, {}, UiButtons::kOk, {}, path});
    return !failOpens_;
}

bool RecordingUi::OpenFolder(const std::string& path) {
    calls_.push_back({UiKind::kOpenFolder, {}, {}, UiButtons::kOk, {}, path});
    return !failOpens_;
}

}  // namespace testkit
