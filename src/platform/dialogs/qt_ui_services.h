/*
 * Carries out the UiServices calls with modal Qt dialogs and the desktop's open service, adding no
 * fields of its own.
 */
#pragma once

// The real dialogs and desktop hand-offs, over Qt Widgets.

#include "platform/ui_services.h"

class QtUiServices : public UiServices {
public:
    // Returns a kUi code, not Qt's button value.
    int MessageBox(QWidget* parent, const std::wstring& text, const std::wstring& caption,
                   UiButtons buttons, UiIcon icon) override;
    int RunModal(QDialog& dialog) override;
    // Empty when the user cancels, as is ChooseFolder's result.
    std::vector<std::string> ChooseOpenFiles(QWidget* parent, const std::wstring& caption,
                                             const std::string& folder,
                                             const std::wstring& filter) override;
    std::string ChooseFolder(QWidget* parent, const std::wstring& caption,
                             const std::string& start) override;
    // False without trying for anything but a valid https address.
    bool OpenWebAddress(const std::string& address) override;
    bool OpenFile(const std::string& path) override;
    bool OpenFolder(const std::string& path) override;
};
