#include "util/owned_entries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "util/file_helpers.h"
#include "util/paths.h"

namespace {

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

// Removes one entry of an ended owner, holding its lock meanwhile so that nobody else takes the
// entry as theirs; nothing when the lock is held (the owner lives, in this namespace or any
// other) or the name no longer leads to the locked entry.
void RemoveUnheldEntry(const std::string& path) {
    const int fd = OpenEntry(path);
    if (fd < 0) return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && IsEntryAt(path, fd)) {
        if (S_ISDIR(info.st_mode)) {
            DeleteFolderTree(path);
        } else if (S_ISREG(info.st_mode)) {
            ::unlink(path.c_str());
        }
    }
    ::close(fd);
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

void RemoveEndedOwnersEntries(const std::string& folder, std::string_view prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> ended;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.substr(0, prefix.size()) != prefix) continue;
        Owner owner;
        size_t length = 0;
        if (!ParseTag(name.substr(prefix.size()), owner, length)) continue;
        if (OwnerHasEnded(name.substr(prefix.size(), length))) ended.emplace_back(name);
    }
    ::closedir(dir);
    for (const std::string& name : ended) RemoveUnheldEntry(JoinPath(folder, name));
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
