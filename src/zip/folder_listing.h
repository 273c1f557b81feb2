#pragma once
// One folder's entries in the order the original platform's file system gives them: names
// compared after upper-casing, so that archives come out the same there and here.

#include <string>
#include <vector>

enum class FolderEntryType { kFile, kFolder, kLink, kOther };

struct FolderEntry {
    std::string name;
    FolderEntryType type;
};

// Lists the folder without "." and "..", sorted by CompareFolderNames. Symbolic links are
// reported as links, not followed. False when the folder cannot be read.
bool ListFolderSorted(const std::string& folder, std::vector<FolderEntry>& entries);

// Orders UTF-8 names by their UTF-16 units after upper-casing the ASCII letters; names equal
// that way are ordered by their bytes. Returns <0, 0 or >0.
int CompareFolderNames(const std::string& a, const std::string& b);
