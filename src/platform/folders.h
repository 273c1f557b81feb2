#pragma once

// The folders the program starts from, as UTF-8 paths without a trailing "/", never cut short.

#include <string>

// The folder of the running program (Resource/ and tessdata/ sit next to it); empty when it
// cannot be found.
std::string ProgramFolderPath();
// The user's documents folder ($HOME/Documents unless the desktop names another); the home
// folder when the desktop knows none.
std::string DocumentsFolder();
// Makes the folder and its missing parents; true when it exists afterwards.
bool CreateFolderTree(const std::string& folder);
