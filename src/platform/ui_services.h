#pragma once

// Everything that waits for the user or hands something to the desktop goes through one
// interface: message boxes, modal dialogs, file and folder choosers, opening a web address, a
// file or a folder. The program uses the Qt implementation; tests script a recording one.

#include <string>
#include <vector>

class QDialog;
class QWidget;

enum class UiKind {
    kMessageBox,
    kModalDialog,
    kOpenFiles,  // choose files to open
    kFolder,     // choose a folder
    kOpenWeb,
    kOpenFile,
    kOpenFolder,
};

// The answers of a message box, with the Windows codes the callers compare.
enum UiButton : int { kUiOk = 1, kUiCancel = 2, kUiYes = 6, kUiNo = 7 };

enum class UiButtons { kOk, kOkCancel, kYesNo, kYesNoCancel };

enum class UiIcon { kNone, kInformation, kWarning, kError, kQuestion };

class UiServices {
public:
    virtual ~UiServices() = default;

    // A modal message box; the button that ended it (kUiCancel when it was closed otherwise).
    virtual int MessageBox(QWidget* parent, const std::wstring& text, const std::wstring& caption,
                           UiButtons buttons, UiIcon icon) = 0;
    // Runs the dialog modally; its result code (QDialog::Accepted or QDialog::Rejected).
    virtual int RunModal(QDialog& dialog) = 0;
    // UTF-8 paths of the chosen files; empty when the user cancelled.
    virtual std::vector<std::string> ChooseOpenFiles(QWidget* parent, const std::wstring& caption,
                                                     const std::string& folder,
                                                     const std::wstring& filter) = 0;
    // The chosen folder; empty when the user cancelled.
    virtual std::string ChooseFolder(QWidget* parent, const std::wstring& caption,
                                     const std::string& start) = 0;
    // Hands the address, file or folder to the desktop; false when nothing could open it.
    virtual bool OpenWebAddress(const std::string& address) = 0;
    virtual bool OpenFile(const std::string& path) = 0;
    virtual bool OpenFolder(const std::string& path) = 0;
};
