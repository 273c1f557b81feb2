#pragma once

// Handing a file or folder to the desktop with the user told when nothing could open it: where
// no program is set up for the file's type or for folders, the open call fails without a word.

#include <string>

class QWidget;
class UiServices;

// Whether the file or folder was opened; when not, an "Error" box names its path.
bool OpenFileOrTell(UiServices& ui, QWidget* parent, const std::string& path);
bool OpenFolderOrTell(UiServices& ui, QWidget* parent, const std::string& path);
