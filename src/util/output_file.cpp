#include "util/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <functional>
#include <map>
#include <mutex>

#include "util/file_helpers.h"
#include "util/owned_entries.h"
#include "util/paths.h"

namespace {

constexpr const char kStagingPrefix[] = ".paginor-part-";
// The longest path the system takes (PATH_MAX counts the closing zero).
constexpr size_t kLongestPath = PATH_MAX - 1;
// What a writer adds below a staging output: a page file of a folder output, a file beside.
constexpr size_t kRoomBelowStaging = 16;
constexpr int kMaxCounter = 100000;
constexpr int kNameTries = 100;
// The longest name most file systems take; some report more than they accept.
constexpr size_t kCommonNameMax = 255;

// Staging outputs made and not yet claimed or removed, for a process that must end at once.
struct LiveStaging {
    std::mutex mutex;
    std::map<std::string, bool> paths;  // path, is a folder
};

LiveStaging& Live() {
    static LiveStaging live;
    return live;
}

void NoteLive(const std::string& path, bool isFolder) {
    std::lock_guard<std::mutex> lock(Live().mutex);
    Live().paths[path] = isFolder;
}

void ForgetLive(const std::string& path) {
    std::lock_guard<std::mutex> lock(Live().mutex);
    Live().paths.erase(path);
}

// A dot and three random letters: where the name with the owner's tag would make a path too
// long, a hidden name no longer than the shortest final name needs.
std::string ShortHiddenName() {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[3] = {};
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        // Only the name's uniqueness depends on them; the exclusive create still guards.
        static std::atomic<unsigned> counter{static_cast<unsigned>(::getpid())};
        const unsigned mixed = counter++ * 2654435761u;
        for (size_t i = 0; i < sizeof bytes; ++i)
            bytes[i] = static_cast<unsigned char>(mixed >> (8 * i + 8));
    }
    std::string name = ".";
    for (const unsigned char b : bytes) name += kLetters[b % (sizeof kLetters - 1)];
    return name;
}

// Whether `path` leaves `room` bytes under the path limit.
bool Fits(const std::string& path, size_t room) {
    return path.size() + room <= kLongestPath;
}

// Made as any program makes a new file or folder, so the kernel applies the umask and the
// folder's default ACL.
int MakeNew(const std::string& path, bool isFolder) {
    if (isFolder) return ::mkdir(path.c_str(), 0777) == 0 ? 0 : errno;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return errno;
    ::close(fd);
    return 0;
}

// A new file or folder under the first name `name` gives that is free; empty with `error` set
// to errno when none could be made.
std::string MakeNewNamed(const std::function<std::string()>& name, bool isFolder, int& error) {
    error = EEXIST;
    for (int i = 0; i < kNameTries && error == EEXIST; ++i) {
        const std::string path = name();
        error = MakeNew(path, isFolder);
        if (error == 0) return path;
    }
    return {};
}

// The limit to try after a name of `tried` bytes was refused as too long.
size_t ShorterLimit(size_t tried) {
    if (tried > kCommonNameMax) return kCommonNameMax;
    return tried - std::max<size_t>(1, tried / 8);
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
    if (base.size() + suffix.size() <= nameMax) return base + suffix;
    size_t cut = nameMax > suffix.size() ? nameMax - suffix.size() : 0;
    // Never half a character: step back over UTF-8 continuation bytes.
    while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) --cut;
    // Never nothing, which would hide the output behind its extension: one whole character.
    if (cut == 0 && !base.empty()) {
        cut = 1;
        while (cut < base.size() && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80) ++cut;
    }
    return base.substr(0, cut) + suffix;
}

size_t FolderNameMax(const std::string& folder) {
    const long limit = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<size_t>(limit) : 255;
}

std::string MakeStagingOutput(const std::string& folder, bool isFolder, int& error) {
    RemoveEndedOwnersEntries(folder, kStagingPrefix);
    const std::string path = MakeNewNamed(
        [&] {
            const std::string tagged = JoinPath(folder, OwnedName(kStagingPrefix));
            return Fits(tagged, kRoomBelowStaging) ? tagged : JoinPath(folder, ShortHiddenName());
        },
        isFolder, error);
    if (!path.empty()) NoteLive(path, isFolder);
    return path;
}

std::string MakeNewFileBeside(const std::string& path, int& error) {
    return MakeNewNamed(
        [&] {
            const std::string tagged = path + OwnedName(".");
            return Fits(tagged, 0) ? tagged : path + ShortHiddenName();
        },
        false, error);
}

std::string ClaimOutputName(const std::string& staging, const std::string& folder,
                            const std::string& base, const std::string& extension, bool isFolder,
                            int& error) {
    size_t nameMax = FolderNameMax(folder);
    error = EEXIST;
    for (int n = 0; n < kMaxCounter && error == EEXIST;) {
        const std::string name = FittedOutputName(base, n, extension, nameMax);
        error = RenameWithoutReplacing(staging, JoinPath(folder, name), isFolder);
        // A folder in the way of a folder output answers "not empty" on some file systems.
        if (error == ENOTEMPTY) error = EEXIST;
        if (error == 0) {
            ForgetLive(staging);
            return JoinPath(folder, name);
        }
        if (error == EEXIST) {
            ++n;
        } else if (error == ENAMETOOLONG) {
            // The file system takes less than it said: shorter, down to one character.
            const size_t limit = ShorterLimit(name.size());
            if (FittedOutputName(base, n, extension, limit).size() >= name.size()) break;
            nameMax = limit;
            error = EEXIST;
        }
    }
    return {};
}

void RemoveStagingOutput(const std::string& staging, bool isFolder) {
    if (staging.empty()) return;
    ForgetLive(staging);
    if (isFolder) {
        DeleteFolderTree(staging);
    } else {
        ::unlink(staging.c_str());
    }
}

void RemoveLiveStagingOutputs() {
    std::map<std::string, bool> paths;
    {
        std::lock_guard<std::mutex> lock(Live().mutex);
        paths.swap(Live().paths);
    }
    for (const auto& [path, isFolder] : paths) RemoveStagingOutput(path, isFolder);
}
