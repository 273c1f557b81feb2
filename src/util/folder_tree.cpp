// Folder removal by descriptor: each folder is opened without following links, so a link (or a
// folder swapped for one during the walk) is removed as a link and its target is never touched.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "util/file_helpers.h"

namespace {

bool RemoveEntry(int parent, const char* name);

// Empties the folder open as `fd` (taken over and closed); true when every entry went.
bool EmptyFolder(int fd) {
    DIR* dir = fdopendir(fd);
    if (dir == nullptr) {
        close(fd);
        return false;
    }
    bool ok = true;
    while (const dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        if (!RemoveEntry(dirfd(dir), entry->d_name)) ok = false;
    }
    closedir(dir);
    return ok;
}

bool RemoveEntry(int parent, const char* name) {
    struct stat info;
    if (fstatat(parent, name, &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
    if (!S_ISDIR(info.st_mode)) return unlinkat(parent, name, 0) == 0;
    const int fd = openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    bool ok = fd >= 0 && EmptyFolder(fd);
    if (unlinkat(parent, name, AT_REMOVEDIR) != 0) ok = false;
    return ok;
}

}  // namespace

bool EmptyFolderAt(int fd) {
    // A description of its own: reading the folder must not move the caller's offset.
    const int own = openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return own >= 0 && EmptyFolder(own);
}

bool DeleteFolderTree(const std::string& folder) {
    if (folder.empty() || folder.find('\0') != std::string::npos) return false;
    struct stat info;
    if (lstat(folder.c_str(), &info) != 0) return errno == ENOENT;
    if (S_ISLNK(info.st_mode)) return unlink(folder.c_str()) == 0;
    if (!S_ISDIR(info.st_mode)) return false;
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    bool ok = fd >= 0 && EmptyFolder(fd);
    if (rmdir(folder.c_str()) != 0) ok = false;
    return ok;
}
