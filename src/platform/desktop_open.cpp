/*
 * Tries the desktop's open call first and shows an error box only when that returns false, so a
 * caller needs no message of its own.
 */
#include "platform/desktop_open.h"

#include "platform/ui_services.h"
#include "util/text_convert.h"

namespace {

// `what` lands in the middle of the sentence: L"file" gives "The file could not be opened:", with
// the path on the next line.
void TellNotOpened(UiServices& ui, QWidget* parent, const wchar_t* what, const std::string& path) {
    const std::wstring text = std::wstring(L"The ") + what + L" could not be opened:\n" +
                              Utf8ToWide(path) + L"\n\nNo program on this system opened it.";
    ui.MessageBox(parent, text, L"Error", UiButtons::kOk, UiIcon::kError);
}

}  // namespace

bool OpenFileOrTell(UiServices& ui, QWidget* parent, const std::string& path) {
    if (ui.OpenFile(path)) return true;
    TellNotOpened(ui, parent, L"file", path);
    return false;
}

bool OpenFolderOrTell(UiServices& ui, QWidget* parent, const std::string& path) {
    if (ui.OpenFolder(path)) return true;
    TellNotOpened(ui, parent, L"folder", path);
    return false;
}
