#include "util/owned_entries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "util/file_helpers.h"
#include "util/paths.h"

namespace {

// Short names (a dot and three letters) and the names beside them: a few letters more, or a
// tag.
constexpr size_t kLongestMarkedName = 64;

struct Owner {
    long long pid = 0;
    unsigned long long start = 0;
    std::string host;
};

// Field 22 of /proc/PID/stat: when the process started, in clock ticks since boot. The
// command name before it may hold spaces and parentheses; the fields follow the last ')'.
// False with errno set when the process is not there or the file cannot be read.
bool ReadStartTime(const std::string& pid, unsigned long long& start) {
    std::ifstream in("/proc/" + pid + "/stat");
    if (!in) return false;
    std::string line;
    std::getline(in, line);
    const size_t close = line.rfind(')');
    if (close == std::string::npos) {
        errno = EIO;
        return false;
    }
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
        if (i == 22)
            return std::from_chars(field.data(), field.data() + field.size(), start).ec ==
                   std::errc();
    }
    errno = EIO;
    return false;
}

// Eight hex digits of the host name: folders shared between machines keep each one's entries.
std::string HostTag() {
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    uint32_t hash = 2166136261u;
    for (const char* c = name; *c; ++c) hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
    char text[9];
    std::snprintf(text, sizeof text, "%08x", hash);
    return text;
}

bool ParseUnsigned(std::string_view text, unsigned long long& value) {
    return !text.empty() &&
           std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc() &&
           std::to_string(value).size() == text.size();
}

// "<pid>-<start>-<host>" at the start of `text`, followed by "-"; `length` is the tag's.
bool ParseTag(std::string_view text, Owner& owner, size_t& length) {
    size_t at = 0;
    std::string_view parts[3];
    for (std::string_view& part : parts) {
        const size_t dash = text.find('-', at);
        if (dash == std::string_view::npos) return false;
        part = text.substr(at, dash - at);
        at = dash + 1;
    }
    unsigned long long pid = 0;
    if (!ParseUnsigned(parts[0], pid) || pid == 0 || !ParseUnsigned(parts[1], owner.start) ||
        parts[2].size() != 8)
        return false;
    owner.pid = static_cast<long long>(pid);
    owner.host = std::string(parts[2]);
    length = at - 1;
    return true;
}

int OpenEntry(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

bool IsIdentity(const struct stat& info, const EntryIdentity& identity) {
    return info.st_dev == identity.device && info.st_ino == identity.inode;
}

// Removes one entry of an ended owner, holding its lock meanwhile so that nobody else takes the
// entry as theirs; nothing when the lock is held (the owner lives, in this namespace or any
// other) or the name no longer leads to the locked entry. With `identity`, only that entry is
// the owner's. True when no entry of the owner's is left under the name: none was there, what
// is there is not this user's or not the owner's entry, or it was removed.
bool RemoveUnheldEntry(const std::string& path, const EntryIdentity* identity = nullptr) {
    const int fd = OpenEntry(path);
    if (fd < 0) return errno == ENOENT || errno == ELOOP;
    struct stat info {};
    const bool known = ::fstat(fd, &info) == 0;
    bool gone = false;
    if (known && info.st_uid != ::geteuid()) {
        gone = true;
    } else if (identity && !(known && IsIdentity(info, *identity))) {
        // The name was given to another entry after the mark was made: never the owner's.
        gone = known;
    } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && IsEntryAt(path, fd)) {
        if (S_ISDIR(info.st_mode)) {
            gone = DeleteFolderTree(path);
        } else if (S_ISREG(info.st_mode)) {
            gone = ::unlink(path.c_str()) == 0;
        }
    }
    ::close(fd);
    return gone;
}

// A mark of an ended owner and the entry it names.
struct EndedMark {
    std::string mark;
    std::string entry;
    bool identified = false;  // the mark records which entry it was made for
    EntryIdentity identity;
};

// "<entry>~<device>-<inode>" after a mark's "-~"; an entry without them is not identified.
bool ParseMarked(std::string_view marked, EndedMark& out) {
    const size_t tilde = marked.rfind('~');
    out.entry = std::string(marked.substr(0, tilde));
    if (tilde == std::string_view::npos) return IsMarkableName(out.entry);
    const std::string_view identity = marked.substr(tilde + 1);
    const size_t dash = identity.find('-');
    out.identified = dash != std::string_view::npos &&
                     ParseUnsigned(identity.substr(0, dash), out.identity.device) &&
                     ParseUnsigned(identity.substr(dash + 1), out.identity.inode);
    return IsMarkableName(out.entry);
}

// This user's marks of ended owners in `folder`: the entry each names goes by the lock rule
// while it is still the entry the mark was made for, and the mark with it (or at once, when
// nothing of the owner's is under its name any more). A mark that does not tell which entry it
// was made for cannot vouch for any: it goes alone.
void RemoveEndedOwnersMarks(const std::string& folder, const std::vector<EndedMark>& marks) {
    if (marks.empty()) return;
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    for (const EndedMark& m : marks) {
        struct stat info {};
        if (::fstatat(dir, m.mark.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        if (!m.identified || RemoveUnheldEntry(JoinPath(folder, m.entry), &m.identity))
            ::unlinkat(dir, m.mark.c_str(), 0);
    }
    ::close(dir);
}

}  // namespace

const std::string& OwnerTag() {
    static const std::string tag = [] {
        unsigned long long start = 0;
        ReadStartTime("self", start);
        return std::to_string(::getpid()) + "-" + std::to_string(start) + "-" + HostTag();
    }();
    return tag;
}

bool OwnerHasEnded(std::string_view tag) {
    Owner owner;
    size_t length = 0;
    if (!ParseTag(std::string(tag) + "-", owner, length) || owner.host != HostTag()) return false;
    // Without a process table nothing can be told apart: keep everything.
    if (::access("/proc/self/stat", R_OK) != 0) return false;
    unsigned long long start = 0;
    if (!ReadStartTime(std::to_string(owner.pid), start)) return errno == ENOENT;
    return start != owner.start;
}

std::string OwnedName(std::string_view prefix) {
    static constexpr char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[6] = {};
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        // Only the name's uniqueness depends on it; the exclusive create still guards.
        static thread_local unsigned counter = static_cast<unsigned>(::getpid());
        for (unsigned char& b : bytes)
            b = static_cast<unsigned char>(counter++ * 2654435761u >> 24);
    }
    std::string name(prefix);
    name += OwnerTag();
    name += '-';
    for (unsigned char b : bytes) name += kLetters[b % (sizeof kLetters - 1)];
    return name;
}

bool IdentityOf(int fd, EntryIdentity& identity) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return false;
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    return true;
}

std::string OwnerMarkName(std::string_view prefix, const std::string& entry,
                          const EntryIdentity& identity) {
    return std::string(prefix) + OwnerTag() + "-~" + entry + "~" + std::to_string(identity.device) +
           "-" + std::to_string(identity.inode);
}

bool IsMarkableName(const std::string& entry) {
    if (entry.size() < 2 || entry.size() > kLongestMarkedName || entry[0] != '.' || entry == "..")
        return false;
    for (const char c : entry) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    }
    return true;
}

int MakeOwnerMark(const std::string& folder, const std::string& mark) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return errno;
    const int fd = ::openat(dir, mark.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    const int code = fd < 0 ? errno : 0;
    if (fd >= 0) ::close(fd);
    ::close(dir);
    return code;
}

void RemoveOwnerMark(const std::string& folder, const std::string& mark) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    ::unlinkat(dir, mark.c_str(), 0);
    ::close(dir);
}

void RemoveEndedOwnersEntries(const std::string& folder, std::string_view prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> ended;
    std::vector<EndedMark> marks;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.substr(0, prefix.size()) != prefix) continue;
        Owner owner;
        size_t length = 0;
        if (!ParseTag(name.substr(prefix.size()), owner, length)) continue;
        if (!OwnerHasEnded(name.substr(prefix.size(), length))) continue;
        // prefix + tag + "-~" + entry is a mark; else the name is the owner's entry itself.
        const size_t at = prefix.size() + length + 1;
        if (name.size() > at && name[at] == '~') {
            EndedMark mark;
            mark.mark = std::string(name);
            if (ParseMarked(name.substr(at + 1), mark)) marks.push_back(std::move(mark));
        } else {
            ended.emplace_back(name);
        }
    }
    ::closedir(dir);
    for (const std::string& name : ended) RemoveUnheldEntry(JoinPath(folder, name));
    RemoveEndedOwnersMarks(folder, marks);
}

int HoldNewEntry(const std::string& path, int fd) {
    if (fd < 0) fd = OpenEntry(path);
    if (fd < 0) return -1;
    // Held by another: a sweep that took the entry for an ended owner's is removing it.
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (taken || !IsEntryAt(path, fd)) {
        ::close(fd);
        errno = EEXIST;
        return -1;
    }
    return fd;
}

bool IsEntryAt(const std::string& path, int fd) {
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}
