// Folder removal by descriptor: each folder is opened without following links, so a link (or a
// folder swapped for one during the walk) is removed as a link and its target is never touched.
// However deep the tree, at most two descriptors are open at a time: a process near its limit
// of open files (`ulimit -n`) still removes its folders.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "util/file_helpers.h"

namespace {

// The names in the folder open as `fd`, but "." and ".."; false when they cannot be read.
bool ListNames(int fd, std::vector<std::string>& names) {
    const int listing = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (listing < 0) return false;
    DIR* dir = fdopendir(listing);
    if (dir == nullptr) {
        close(listing);
        return false;
    }
    // The copy shares its reading place with `fd`: from the start, as an earlier listing left it.
    rewinddir(dir);
    while (const dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    closedir(dir);
    return true;
}

bool IsEntry(int fd, const struct stat& entry) {
    struct stat info;
    return fstat(fd, &info) == 0 && info.st_dev == entry.st_dev && info.st_ino == entry.st_ino;
}

// Empties the folder open as `fd`; true when every entry went. A subfolder is emptied with this
// folder closed, which is opened again through the subfolder's ".." and must still be this
// folder (else the walk ends here). `fd` is left open on the folder, or -1.
bool EmptyOpenFolder(int& fd) {
    struct stat self;
    std::vector<std::string> names;
    if (fstat(fd, &self) != 0 || !ListNames(fd, names)) return false;
    bool ok = true;
    for (const std::string& name : names) {
        struct stat info;
        if (fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            ok = ok && errno == ENOENT;
            continue;
        }
        if (!S_ISDIR(info.st_mode)) {
            if (unlinkat(fd, name.c_str(), 0) != 0 && errno != ENOENT) ok = false;
            continue;
        }
        if (unlinkat(fd, name.c_str(), AT_REMOVEDIR) == 0) continue;
        int child = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child < 0) {
            ok = false;
            continue;
        }
        close(fd);
        const bool emptied = EmptyOpenFolder(child);
        fd = child < 0 ? -1 : openat(child, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (child >= 0) close(child);
        if (fd >= 0 && !IsEntry(fd, self)) {
            close(fd);
            fd = -1;
        }
        if (fd < 0) return false;
        if (!emptied || unlinkat(fd, name.c_str(), AT_REMOVEDIR) != 0) ok = false;
    }
    return ok;
}

}  // namespace

bool EmptyFolderAt(int fd) {
    // A description of its own: reading the folder must not move the caller's offset.
    int own = openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool ok = own >= 0 && EmptyOpenFolder(own);
    if (own >= 0) close(own);
    return ok;
}

bool DeleteFolderTree(const std::string& folder) {
    if (folder.empty() || folder.find('\0') != std::string::npos) return false;
    struct stat info;
    if (lstat(folder.c_str(), &info) != 0) return errno == ENOENT;
    if (S_ISLNK(info.st_mode)) return unlink(folder.c_str()) == 0;
    if (!S_ISDIR(info.st_mode)) return false;
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    bool ok = fd >= 0 && EmptyOpenFolder(fd);
    if (fd >= 0) close(fd);
    if (rmdir(folder.c_str()) != 0) ok = false;
    return ok;
}
