/*
 * Lists a folder in an order that does not depend on how the file system returns its entries. Each
 * name is typed while the directory is open, then the collected list is sorted by comparing
 * upper-cased UTF-16 keys built afresh for every comparison.
 */
#include "zip/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

#include "util/utf8_codec.h"

namespace {

// Upper-casing decides where '_' (0x5F) falls: "ab" sorts before "a_b", because 'B' is 0x42.
std::u16string SortKey(const std::string& name) {
    std::wstring decoded;
    utf8::Decode(name, decoded, false);
    std::u16string key;
    key.reserve(decoded.size());
    for (wchar_t ch : decoded) {
        auto c = static_cast<uint32_t>(ch);
        if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
        if (c >= 0x10000) {
            // Code points above 0xFFFF become surrogate pairs: U+1F600 gives 0xD83D, 0xDE00 and so
            // sorts before U+FF01.
            key.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            key.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            key.push_back(static_cast<char16_t>(c));
        }
    }
    return key;
}

FolderEntryType TypeOf(int dirFd, const dirent* d) {
    struct stat st {};
    // Without AT_SYMLINK_NOFOLLOW a link would report its target's type, and the S_ISLNK test
    // could not match.
    if (fstatat(dirFd, d->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) return FolderEntryType::kOther;
    if (S_ISLNK(st.st_mode)) return FolderEntryType::kLink;
    if (S_ISDIR(st.st_mode)) return FolderEntryType::kFolder;
    if (S_ISREG(st.st_mode)) return FolderEntryType::kFile;
    return FolderEntryType::kOther;
}

}  // namespace

int CompareFolderNames(const std::string& a, const std::string& b) {
    int byKey = SortKey(a).compare(SortKey(b));
    if (byKey != 0) return byKey;
    // "A.txt" and "a.txt" share a key; the byte comparison puts "A.txt" first, where std::sort
    // alone would leave their order open.
    return a.compare(b);
}

bool ListFolderSorted(const std::string& folder, std::vector<FolderEntry>& entries) {
    entries.clear();
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir) return false;
    while (const dirent* d = readdir(dir.get())) {
        std::string name = d->d_name;
        if (name == "." || name == "..") continue;
        entries.push_back({name, TypeOf(dirfd(dir.get()), d)});
    }
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& x, const FolderEntry& y) {
        return CompareFolderNames(x.name, y.name) < 0;
    });
    return true;
}
