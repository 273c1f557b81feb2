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

// Removes this user's entries of `folder` named prefix + tag + "-..." (files, or folders with
// all they hold) whose owner has ended. Links and unreadable names are left alone.
void RemoveEndedOwnersEntries(const std::string& folder, std::string_view prefix);
