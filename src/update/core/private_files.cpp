/*
 * Keeps downloaded files in one folder of the user's own. Creating and moving files both go
 * through the folder check first, and an empty string reports failure. A file is created empty and
 * closed, then grown by path with appends, measured, and finally renamed to its lasting name.
 */
#include "update/core/private_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "util/paths.h"

std::string UpdateFolder() {
    const std::string folder = TempPath("Update");
    if (folder.empty()) return {};
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
    struct stat info {};
    // mkdir may have found something already there. lstat does not follow links, so a link, a
    // plain file or another user's folder is refused.
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid()) {
        return {};
    }
    return folder;
}

std::string CreatePrivateFile(const std::string& prefix) {
    const std::string folder = UpdateFolder();
    if (folder.empty()) return {};
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = prefix;
        for (int i = 0; i < 8; ++i) name += kLetters[device() % 36];
        const std::string path = JoinPath(folder, name);
        // O_EXCL makes creation fail if the name exists, so no existing file is reused. Only that
        // error leads to another random name; others, such as a full disk, give up at once.
        const int fd =
            open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            close(fd);
            return path;
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

bool AppendToFile(const std::string& path, const std::vector<char>& bytes) {
    // Without O_CREAT a missing file is an error, and O_NOFOLLOW refuses a link as the last path
    // component.
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked: if 4096 of 10000 are written, the next round
        // offers the remaining 5904. After an error, the bytes already written stay in the file.
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            close(fd);
            return false;
        }
        done += static_cast<size_t>(written);
    }
    // Some file systems report a failed write only at close, so its result counts too.
    return close(fd) == 0;
}

int64_t PrivateFileSize(const std::string& path) {
    struct stat info {};
    if (path.empty() || lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return -1;
    return static_cast<int64_t>(info.st_size);
}

std::string MoveIntoFolder(const std::string& path, const std::string& name) {
    const std::string folder = UpdateFolder();
    // Refusing slashes and a leading dot keeps the target directly inside the folder and rules out
    // "..".
    if (folder.empty() || name.empty() || name.find('/') != std::string::npos || name[0] == '.') {
        return {};
    }
    const std::string target = JoinPath(folder, name);
    // rename() replaces a link at the target, never what it points to.
    if (std::rename(path.c_str(), target.c_str()) != 0) return {};
    return target;
}
