#include "util/output_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "util/file_helpers.h"
#include "util/paths.h"

namespace {

constexpr const char kStagingPattern[] = ".paginor-part-XXXXXX";
constexpr int kMaxCounter = 100000;

// The umask as the kernel reports it; reading it never changes it, so any thread may ask.
mode_t ReadUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) != 0) continue;
        return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
    }
    return 022;
}

mode_t ProcessUmask() {
    static const mode_t mask = ReadUmask();
    return mask;
}

void GiveUsualPermissions(const std::string& staging, bool isFolder) {
    if (!isFolder) {
        ::chmod(staging.c_str(), NewFileMode());
        return;
    }
    ::chmod(staging.c_str(), NewFolderMode());
    std::error_code error;
    namespace fs = std::filesystem;
    for (fs::recursive_directory_iterator it(staging, error), end; !error && it != end;
         it.increment(error)) {
        const fs::file_status status = it->symlink_status(error);
        if (fs::is_regular_file(status)) ::chmod(it->path().c_str(), NewFileMode());
        if (fs::is_directory(status)) ::chmod(it->path().c_str(), NewFolderMode());
    }
}

// Where the file system has no non-replacing rename: an empty placeholder is made exclusively
// under the name, then the output is renamed over that placeholder, which is ours.
int ClaimThroughPlaceholder(const std::string& staging, const std::string& target, bool isFolder) {
    if (isFolder) {
        if (::mkdir(target.c_str(), 0700) != 0) return errno;
    } else {
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) return errno;
        ::close(fd);
    }
    if (::rename(staging.c_str(), target.c_str()) == 0) return 0;
    const int code = errno;
    if (isFolder) {
        ::rmdir(target.c_str());
    } else {
        ::unlink(target.c_str());
    }
    return code;
}

int RenameWithoutReplacing(const std::string& staging, const std::string& target, bool isFolder) {
    if (::renameat2(AT_FDCWD, staging.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    const int code = errno;
    if (code == EINVAL || code == ENOSYS || code == EOPNOTSUPP)
        return ClaimThroughPlaceholder(staging, target, isFolder);
    return code;
}

}  // namespace

std::string FittedOutputName(const std::string& base, int n, const std::string& extension,
                             size_t nameMax) {
    const std::string suffix = (n > 0 ? "(" + std::to_string(n) + ")" : "") + extension;
    if (base.size() + suffix.size() <= nameMax || suffix.size() >= nameMax) return base + suffix;
    size_t cut = nameMax - suffix.size();
    // Never half a character: step back over UTF-8 continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
    return base.substr(0, cut) + suffix;
}

size_t FolderNameMax(const std::string& folder) {
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<size_t>(limit) : 255;
}

mode_t NewFileMode() {
    return 0666 & ~ProcessUmask();
}

mode_t NewFolderMode() {
    return 0777 & ~ProcessUmask();
}

std::string MakeStagingOutput(const std::string& folder, bool isFolder, int& error) {
    std::string pattern = JoinPath(folder, kStagingPattern);
    error = 0;
    if (isFolder) {
        if (::mkdtemp(pattern.data())) return pattern;
        error = errno;
        return {};
    }
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return pattern;
    }
    error = errno;
    return {};
}

std::string ClaimOutputName(const std::string& staging, const std::string& folder,
                            const std::string& base, const std::string& extension, bool isFolder,
                            int& error) {
    GiveUsualPermissions(staging, isFolder);
    const size_t nameMax = FolderNameMax(folder);
    error = EEXIST;
    for (int n = 0; n < kMaxCounter && error == EEXIST; ++n) {
        const std::string target = JoinPath(folder, FittedOutputName(base, n, extension, nameMax));
        error = RenameWithoutReplacing(staging, target, isFolder);
        // A folder in the way of a folder output answers "not empty" on some file systems.
        if (error == ENOTEMPTY) error = EEXIST;
        if (error == 0) return target;
    }
    return {};
}

void RemoveStagingOutput(const std::string& staging, bool isFolder) {
    if (staging.empty()) return;
    if (isFolder) {
        DeleteFolderTree(staging);
    } else {
        ::unlink(staging.c_str());
    }
}
