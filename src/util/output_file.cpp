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
// What a writer adds below a staging output: a page file of a folder output.
constexpr size_t kRoomBelowStaging = 16;
constexpr int kMaxCounter = 100000;
constexpr int kNameTries = 100;
// The longest name most file systems take; some report more than they accept.
constexpr size_t kCommonNameMax = 255;

// Tries to remove a folder whose writer may still be adding files: again until it is gone.
constexpr int kRemoveTries = 100;

// An entry made and not yet claimed or removed: a staging output.
struct LiveEntry {
    bool isFolder = false;
    // Open, and locked, while the entry is ours; a file's is the one it was made with.
    int fd = -1;
    std::map<std::string, ino_t> files;  // a folder's files made in it, by name
    mode_t publishedMode = 0;            // a folder's mode once it is claimed
    // The mark that tells a short name (no owner's tag) as ours to a later sweep; empty: none.
    std::string mark;
};

// The live entries, for a process that must end at once; once it is ending no entry is made,
// opened or moved any more.
struct LiveStaging {
    std::mutex mutex;
    std::map<std::string, LiveEntry> entries;
    bool ending = false;
    // Staging folders left, too big to remove on a cancel, by path: what each was and its mark.
    std::map<std::string, std::pair<EntryIdentity, std::string>> left;
};

LiveStaging& Live() {
    static LiveStaging live;
    return live;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void CloseHeld(LiveEntry& entry) {
    if (entry.fd >= 0) ::close(entry.fd);
    entry.fd = -1;
}

// The entry at `path` is gone or renamed: its hold and its mark go.
void Release(const std::string& path, LiveEntry& entry) {
    CloseHeld(entry);
    if (!entry.mark.empty()) RemoveOwnerMark(FolderOf(path), entry.mark);
    entry.mark.clear();
}

// Where the entry held as `fd` is now: the kernel follows it when its folder is moved. Empty
// when it is gone or cannot be told.
std::string PathNow(int fd) {
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    std::string path(PATH_MAX, '\0');
    const ssize_t n = ::readlink(link.c_str(), path.data(), path.size());
    if (n <= 0 || static_cast<size_t>(n) >= path.size() || path[0] != '/') return {};
    path.resize(static_cast<size_t>(n));
    return path;
}

// Where the live entry made as `path` can still be reached: there, or under its own name in the
// folder it was moved with (while it is still the entry made); `path` when neither can be told.
// An entry that another process renamed is not followed.
std::string ReachablePath(const std::string& path, const LiveEntry& entry) {
    if (entry.fd < 0 || IsEntryAt(path, entry.fd)) return path;
    const std::string moved = PathNow(entry.fd);
    const bool ownName = !moved.empty() && NameOf(moved) == NameOf(path);
    return ownName && IsEntryAt(moved, entry.fd) ? moved : path;
}

// The live entry made as `path` goes; `at` is where it was removed (its mark lies beside it).
void ForgetLive(const std::string& path, const std::string& at) {
    std::lock_guard<std::mutex> lock(Live().mutex);
    const auto found = Live().entries.find(path);
    if (found == Live().entries.end()) return;
    Release(at, found->second);
    Live().entries.erase(found);
}

void RemoveNow(const std::string& path, bool isFolder) {
    if (!isFolder) {
        ::unlink(path.c_str());
        return;
    }
    for (int i = 0; i < kRemoveTries && !DeleteFolderTree(path); ++i) {
    }
}

// Removes the live entry at `path`, held as `fd` (-1: not held). What another process moved
// there in its place is not ours to remove; our folder, wherever it went, is emptied.
void RemoveHeld(const std::string& path, bool isFolder, int fd) {
    if (fd < 0 || IsEntryAt(path, fd)) {
        RemoveNow(path, isFolder);
    } else if (isFolder) {
        for (int i = 0; i < kRemoveTries && !EmptyFolderAt(fd); ++i) {
        }
    }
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

// The mode mkdir gives a new folder beside the folder open as `fd`, read from one made in it: a
// folder made in `fd` inherits its setgid bit and default ACL, as `fd` did from its parent, and
// gets the same umask. 0 or errno.
int ModeMkdirGives(int fd, mode_t& mode) {
    static constexpr char kProbe[] = ".mode";
    if (::mkdirat(fd, kProbe, 0777) != 0) return errno;
    struct stat info {};
    const int code = ::fstatat(fd, kProbe, &info, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
    ::unlinkat(fd, kProbe, AT_REMOVEDIR);
    mode = info.st_mode & 07777;
    return code;
}

// Whether the entry open as `fd` is this user's: a folder another user slipped under the name
// between its making and its opening is not.
bool OwnedByUs(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && info.st_uid == ::geteuid();
}

// A file is made as any program makes a new file, so the kernel applies the umask and the
// folder's default ACL; a folder is private until it is claimed, and `publishedMode` is what
// mkdir would have given it. `fd` is left open on it, locked.
int MakeNew(const std::string& path, bool isFolder, int& fd, mode_t& publishedMode) {
    fd = -1;
    if (isFolder) {
        if (::mkdir(path.c_str(), 0700) != 0) return errno;
    } else {
        // Held read-only: a file kept open for writing would keep its disk from being made
        // read-only, and the writer opens it only when it writes.
        fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) return errno;
    }
    fd = HoldNewEntry(path, fd);
    int code = fd >= 0 ? 0 : errno;
    if (code == 0 && !OwnedByUs(fd)) code = EEXIST;
    if (code == 0 && isFolder) code = ModeMkdirGives(fd, publishedMode);
    if (code == 0) return 0;
    if (fd >= 0) ::close(fd);
    fd = -1;
    // Taken away before the lock (a sweep removes it) or replaced by another's: not ours to
    // remove. Else it is ours but cannot be held.
    if (code != EEXIST) RemoveNow(path, isFolder);
    return code;
}

// Marks the entry at `path`, held as `fd`, as ours beside it, so that a sweep after a kill
// finds it and no other entry given its name later; 0 or errno.
int MarkAsOurs(const std::string& path, int fd, std::string& mark) {
    const std::string name = NameOf(path);
    if (!IsMarkableName(name)) return EINVAL;
    EntryIdentity identity;
    if (!IdentityOf(fd, identity)) return errno;
    mark = OwnerMarkName(kStagingPrefix, name, identity);
    const int code = MakeOwnerMark(FolderOf(path), mark);
    if (code != 0) mark.clear();
    return code;
}

// A new live file or folder under the first name `name` gives that is free; empty with
// `error` set to errno when none could be made. A name `name` says needs it gets a mark.
std::string MakeNewNamed(const std::function<std::string(bool& marked)>& name, bool isFolder,
                         int& error) {
    std::lock_guard<std::mutex> lock(Live().mutex);
    error = Live().ending ? ECANCELED : EEXIST;
    for (int i = 0; i < kNameTries && error == EEXIST; ++i) {
        bool marked = false;
        const std::string path = name(marked);
        int fd = -1;
        mode_t publishedMode = 0;
        error = MakeNew(path, isFolder, fd, publishedMode);
        if (error != 0) continue;
        std::string mark;
        if (marked) error = MarkAsOurs(path, fd, mark);
        if (error != 0) {
            // Never an entry a sweep could not tell as ours.
            RemoveNow(path, isFolder);
            ::close(fd);
            continue;
        }
        LiveEntry& entry = Live().entries[path];
        entry.isFolder = isFolder;
        entry.fd = fd;
        entry.mark = mark;
        entry.publishedMode = publishedMode;
        return path;
    }
    return {};
}

bool HoldsItsFiles(const LiveEntry& entry) {
    for (const auto& [name, inode] : entry.files) {
        struct stat info {};
        if (::fstatat(entry.fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_ino != inode)
            return false;
    }
    return true;
}

// Gives a staging folder the mode it was made without; 0 or errno.
int Publish(const std::string& staging) {
    std::lock_guard<std::mutex> lock(Live().mutex);
    const auto found = Live().entries.find(staging);
    if (found == Live().entries.end() || !found->second.isFolder || found->second.fd < 0) return 0;
    return ::fchmod(found->second.fd, found->second.publishedMode) == 0 ? 0 : errno;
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

namespace {

// Removes the staging folders this process left in `folder` (in every folder for an empty
// one), while each name still leads to the folder left.
void RemoveLeftEntries(const std::string& folder) {
    std::map<std::string, std::pair<EntryIdentity, std::string>> left;
    {
        std::lock_guard<std::mutex> lock(Live().mutex);
        for (auto it = Live().left.begin(); it != Live().left.end();) {
            if (!folder.empty() && FolderOf(it->first) != folder) {
                ++it;
                continue;
            }
            left.insert(*it);
            it = Live().left.erase(it);
        }
    }
    for (const auto& [path, what] : left) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
            info.st_dev == what.first.device && info.st_ino == what.first.inode)
            RemoveNow(path, true);
        if (!what.second.empty()) RemoveOwnerMark(FolderOf(path), what.second);
    }
}

}  // namespace

std::string MakeStagingOutput(const std::string& folder, bool isFolder, int& error) {
    RemoveEndedOwnersEntries(folder, kStagingPrefix);
    RemoveLeftEntries(folder);
    return MakeNewNamed(
        [&](bool& marked) {
            const std::string tagged = JoinPath(folder, OwnedName(kStagingPrefix));
            // The short name tells no owner: its mark does.
            marked = !Fits(tagged, kRoomBelowStaging);
            return marked ? JoinPath(folder, ShortHiddenName()) : tagged;
        },
        isFolder, error);
}

int OpenOutputDescriptor(const std::string& path, bool readable) {
    const int access = readable ? O_RDWR : O_WRONLY;
    std::lock_guard<std::mutex> lock(Live().mutex);
    if (Live().ending) {
        errno = ECANCELED;
        return -1;
    }
    const auto found = Live().entries.find(path);
    if (found == Live().entries.end() || found->second.isFolder || found->second.fd < 0)
        return ::open(path.c_str(), access | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    // The name is opened, never made, and must still lead to the file made under it.
    const int fd = ::open(path.c_str(), access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && (errno == ENOENT || errno == ELOOP)) errno = ESTALE;  // removed or replaced
    if (fd < 0) return -1;
    struct stat opened {};
    struct stat made {};
    if (::fstat(fd, &opened) != 0 || ::fstat(found->second.fd, &made) != 0 ||
        opened.st_dev != made.st_dev || opened.st_ino != made.st_ino) {
        ::close(fd);
        errno = ESTALE;
        return -1;
    }
    if (::ftruncate(fd, 0) != 0) {
        const int code = errno;
        ::close(fd);
        errno = code;
        return -1;
    }
    return fd;
}

std::FILE* OpenOutputFile(const std::string& path, bool readable) {
    if (path.empty() || path.find('\0') != std::string::npos) {
        errno = EINVAL;
        return nullptr;
    }
    const int fd = OpenOutputDescriptor(path, readable);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, readable ? "w+b" : "wb");
    if (file == nullptr) ::close(fd);
    return file;
}

int MakeNewOutputFile(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos) {
        errno = EINVAL;
        return -1;
    }
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    std::lock_guard<std::mutex> lock(Live().mutex);
    if (Live().ending) {
        errno = ECANCELED;
        return -1;
    }
    const auto found = Live().entries.find(FolderOf(path));
    if (found == Live().entries.end() || !found->second.isFolder || found->second.fd < 0)
        return ::open(path.c_str(), kFlags, 0666);
    LiveEntry& folder = found->second;
    const std::string name = NameOf(path);
    const int fd = ::openat(folder.fd, name.c_str(), kFlags, 0666);
    if (fd < 0) return -1;
    struct stat made {};
    if (::fstat(fd, &made) != 0) {
        const int code = errno;
        ::close(fd);
        ::unlinkat(folder.fd, name.c_str(), 0);
        errno = code;
        return -1;
    }
    folder.files[name] = made.st_ino;
    return fd;
}

bool StagingOutputIsWhole(const std::string& staging) {
    std::lock_guard<std::mutex> lock(Live().mutex);
    const auto found = Live().entries.find(staging);
    if (found == Live().entries.end()) return false;
    const LiveEntry& entry = found->second;
    // Without a held descriptor (no such entry was made here) there is nothing to compare.
    if (entry.fd >= 0 && !IsEntryAt(staging, entry.fd)) return false;
    return !entry.isFolder || HoldsItsFiles(entry);
}

std::string ClaimOutputName(const std::string& staging, const std::string& folder,
                            const std::string& base, const std::string& extension, bool isFolder,
                            int first, int& error) {
    size_t nameMax = FolderNameMax(folder);
    error = isFolder ? Publish(staging) : 0;
    if (error != 0) return {};
    error = EEXIST;
    for (int n = std::max(first, 0); n < kMaxCounter && error == EEXIST;) {
        const std::string name = FittedOutputName(base, n, extension, nameMax);
        error = RenameWithoutReplacing(staging, JoinPath(folder, name), isFolder);
        // A folder in the way of a folder output answers "not empty" on some file systems.
        if (error == ENOTEMPTY) error = EEXIST;
        if (error == 0) {
            ForgetLive(staging, staging);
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
    // Removed while still held, so that no sweep takes it meanwhile; through a descriptor of
    // its own, which an ending process closing the held one cannot take away; in the folder it
    // was moved with, if it was.
    int held = -1;
    std::string at = staging;
    {
        std::lock_guard<std::mutex> lock(Live().mutex);
        const auto found = Live().entries.find(staging);
        if (found != Live().entries.end() && found->second.fd >= 0) {
            held = ::fcntl(found->second.fd, F_DUPFD_CLOEXEC, 0);
            at = ReachablePath(staging, found->second);
        }
    }
    RemoveHeld(at, isFolder, held);
    if (held >= 0) ::close(held);
    ForgetLive(staging, at);
}

void RemoveLiveStagingOutputs() {
    std::map<std::string, LiveEntry> entries;
    {
        std::lock_guard<std::mutex> lock(Live().mutex);
        Live().ending = true;
        entries.swap(Live().entries);
    }
    // A writer may be at any step: a folder is emptied until it is gone, and every entry is
    // removed a second time in case a step under way when the first pass began put it back.
    // An entry whose folder was moved is removed where it is now.
    std::map<std::string, std::string> reachable;
    for (const auto& [path, entry] : entries) reachable[path] = ReachablePath(path, entry);
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& [path, entry] : entries)
            RemoveHeld(reachable[path], entry.isFolder, entry.fd);
    }
    for (auto& [path, entry] : entries) Release(reachable[path], entry);
}

void RemoveLeftStagingOutputs() {
    RemoveLeftEntries(std::string());
}

void RemoveOrLeaveStagingOutput(const std::string& staging, bool isFolder) {
    if (staging.empty()) return;
    {
        std::lock_guard<std::mutex> lock(Live().mutex);
        const auto found = Live().entries.find(staging);
        EntryIdentity identity;
        // Left only where it was made, still the folder made: what moved is removed as ever.
        if (found != Live().entries.end() && found->second.isFolder &&
            found->second.files.size() > kFilesRemovedAtOnce && found->second.fd >= 0 &&
            IsEntryAt(staging, found->second.fd) && IdentityOf(found->second.fd, identity)) {
            // Its lock goes with the descriptor; the mark stays for a later sweep to read.
            Live().left[staging] = {identity, found->second.mark};
            CloseHeld(found->second);
            Live().entries.erase(found);
            return;
        }
    }
    RemoveStagingOutput(staging, isFolder);
}
