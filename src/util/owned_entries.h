#pragma once

// Names of entries a process leaves in shared folders while it runs (staging outputs in the
// output folder, its private folder in the temporary folder) carry the owner's tag, so that a
// later start can remove what an owner killed outright left behind, and nothing of a live one.

#include <string>
#include <string_view>

// "<process id>-<start time>-<host>" of this process.
const std::string& OwnerTag();

// Whether the owner named by `tag` has ended: a process of this host that is gone, or whose id
// now belongs to a process started later. False for a tag it cannot read, another host's, or
// when the process table cannot be read.
bool OwnerHasEnded(std::string_view tag);

// A new random name: prefix + OwnerTag() + "-" + six letters or digits.
std::string OwnedName(std::string_view prefix);

// Takes the lock an owner holds on each of its entries for as long as the entry is its: the
// kernel lets go of it when the process ends, in whatever PID namespace it ran. `fd` is open on
// the entry just made at `path` (taken over; -1: the entry is opened here). Returns the locked
// descriptor, to be kept open; -1 with errno EEXIST when the entry was taken away before the
// lock was had (the caller makes another), or with the open's errno. On a file system without
// locks the descriptor comes back unlocked.
int HoldNewEntry(const std::string& path, int fd = -1);

// Whether `path` names the entry open as `fd` (the same inode of the same device).
bool IsEntryAt(const std::string& path, int fd);

// Which entry a name led to when it was marked: a later entry of the same name is another.
struct EntryIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
};
// The identity of the entry open as `fd`; false with errno when it cannot be read.
bool IdentityOf(int fd, EntryIdentity& identity);

// The name of the mark that tells an entry of `folder` named `entry` (a short name without the
// owner's tag, as a path near the length limit needs) is this process's: prefix + tag + "-~" +
// entry + "~" + device + "-" + inode of the entry. The mark is made in the folder next to the
// entry, after the entry is held, and removed after the entry is gone or renamed.
std::string OwnerMarkName(std::string_view prefix, const std::string& entry,
                          const EntryIdentity& identity);
// Whether `entry` may stand in a mark: a dot, then letters, digits, dots and dashes, as short
// names and the names beside them are.
bool IsMarkableName(const std::string& entry);
// Makes or removes the mark `mark` in `folder` (the folder's path may leave no room for the
// mark's name under the path limit). Making returns 0 or errno.
int MakeOwnerMark(const std::string& folder, const std::string& mark);
void RemoveOwnerMark(const std::string& folder, const std::string& mark);

// Removes this user's entries of `folder` named prefix + tag + "-..." (files, or folders with
// all they hold) whose owner has ended: its lock on the entry can be taken, and the process
// table (where it can tell) does not show the owner running. An entry a mark names is removed
// by the same rule, with its mark, and only while the name still leads to the entry the mark
// was made for; a mark that records no entry goes alone. Another host's entries, links and
// unreadable names are left alone.
void RemoveEndedOwnersEntries(const std::string& folder, std::string_view prefix);
