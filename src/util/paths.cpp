#include "util/paths.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "util/file_helpers.h"
#include "util/owned_entries.h"
#include "util/text_convert.h"

namespace {

constexpr const char kRootPrefix[] = "paginor-";

struct TempRootState {
    std::mutex mutex;
    std::string root;
    int held = -1;  // open on the root and locked while it is this process's
    pid_t owner = 0;
    bool cleanupRegistered = false;
    bool removed = false;  // removed for good: no new root is made
};

TempRootState& RootState() {
    static TempRootState state;
    return state;
}

// Tries to remove the root while a job may still be adding to it: again until it is gone.
constexpr int kRootRemoveTries = 100;

// Only the process that made the folder removes it: a forked child exits without touching it.
void RemoveTempRoot(bool forGood) {
    TempRootState& state = RootState();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.root.empty() && state.owner == getpid()) {
        for (int i = 0; i < kRootRemoveTries && !DeleteFolderTree(state.root); ++i) {
        }
    }
    if (state.held >= 0) close(state.held);
    state.held = -1;
    state.root.clear();
    state.removed = state.removed || forGood;
}

void RemoveTempRootAtExit() {
    RemoveTempRoot(false);
}

std::vector<std::string> TempBases() {
    std::vector<std::string> bases;
    const char* env = std::getenv("TMPDIR");
    if (env != nullptr && env[0] == '/') bases.emplace_back(env);
    bases.emplace_back("/tmp");
    return bases;
}

constexpr int kRootTries = 10;

// Whether no other user can rename or replace what this process makes in `base`: a folder of
// root's or this user's, writable by others only with the sticky bit (as /tmp is).
bool IsPrivateEnoughBase(const std::string& base) {
    struct stat info {};
    if (::stat(base.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    if (info.st_uid != 0 && info.st_uid != ::geteuid()) return false;
    return (info.st_mode & (S_IWGRP | S_IWOTH)) == 0 || (info.st_mode & S_ISVTX) != 0;
}

// Named with this process's tag and held locked through `held`; the folders of processes that
// have ended go first.
std::string MakePrivateFolder(int& held) {
    for (const std::string& base : TempBases()) {
        if (!IsPrivateEnoughBase(base)) continue;
        RemoveEndedOwnersEntries(base, kRootPrefix);
        for (int i = 0; i < kRootTries; ++i) {
            std::string pattern = JoinPath(base, std::string(kRootPrefix) + OwnerTag() + "-XXXXXX");
            if (mkdtemp(pattern.data()) == nullptr) break;
            held = HoldNewEntry(pattern);
            if (held >= 0) return pattern;
            // Taken by a sweep before it was held: that sweep removes it (or has).
            if (errno == EEXIST || errno == ENOENT) continue;
            // Never a folder in use without its lock, which a sweep could take from under it.
            const int code = errno;
            ::rmdir(pattern.c_str());
            errno = code;
            return {};
        }
    }
    return {};
}

std::string ReadExecutablePath() {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return {};
        if (static_cast<std::size_t>(n) < buffer.size()) return std::string(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace

std::filesystem::path NativePath(const std::wstring& path) {
    return std::filesystem::path(WideToUtf8(path));
}

std::wstring WidePath(const std::filesystem::path& path) {
    return Utf8ToWide(path.native());
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    if (name.empty()) return std::string(folder);
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    std::string path(folder);
    path += '/';
    path += name;
    return path;
}

std::string TempRoot() {
    TempRootState& state = RootState();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.root.empty() || state.removed) return state.root;
    state.root = MakePrivateFolder(state.held);
    if (state.root.empty()) return {};
    state.owner = getpid();
    if (!state.cleanupRegistered) {
        state.cleanupRegistered = std::atexit(RemoveTempRootAtExit) == 0;
    }
    return state.root;
}

std::string CurrentTempRoot() {
    TempRootState& state = RootState();
    std::lock_guard<std::mutex> lock(state.mutex);
    return state.root;
}

void RemoveTempRootForGood() {
    RemoveTempRoot(true);
}

std::string TempPath(std::string_view name) {
    const std::string root = TempRoot();
    return root.empty() ? std::string() : JoinPath(root, name);
}

std::string MakeTempFile(std::string_view prefix, const JobSignals& jobSignals) {
    const std::string root = TempRoot();
    if (root.empty()) return {};
    std::string pattern = JoinPath(root, std::string(prefix) + "XXXXXX");
    const int fd = mkstemp(pattern.data());
    if (!jobSignals.NotedWrite(fd >= 0, pattern)) return {};
    close(fd);
    return pattern;
}

std::string MakeTempFolder(std::string_view prefix, const JobSignals& jobSignals) {
    const std::string root = TempRoot();
    if (root.empty()) return {};
    std::string pattern = JoinPath(root, std::string(prefix) + "XXXXXX");
    if (!jobSignals.NotedWrite(mkdtemp(pattern.data()) != nullptr, pattern)) return {};
    return pattern;
}

std::string ProgramFolder() {
    static const std::string folder = [] {
        const std::string exe = ReadExecutablePath();
        const std::size_t slash = exe.rfind('/');
        if (slash == std::string::npos) return std::string();
        return slash == 0 ? std::string("/") : exe.substr(0, slash);
    }();
    return folder;
}
