#pragma once

// The update's downloads live in one private folder (mode 0700) under the process's temporary
// root, as files of mode 0600 created exclusively and never opened through a link.

#include <cstdint>
#include <string>
#include <vector>

// The folder, made on first use; empty when it cannot be made.
std::string UpdateFolder();
// A new empty file named prefix + random characters in the folder; empty on failure.
std::string CreatePrivateFile(const std::string& prefix);
// Appends to an existing regular file of the folder; false on any failure.
bool AppendToFile(const std::string& path, const std::vector<char>& bytes);
// The size of a regular file, -1 when there is none.
int64_t PrivateFileSize(const std::string& path);
// Moves the file to name inside the folder, replacing what is there; the new path or empty.
std::string MoveIntoFolder(const std::string& path, const std::string& name);
