#pragma once
// Entry names: their checks and form in the archive, and the choice of method by extension.

#include <string>

// Longest name accepted, in bytes (a folder's "/" comes on top).
constexpr size_t kMaxEntryNameBytes = 517;

// Makes the archive form of a UTF-8 name: every "\" becomes "/", and a folder's name ends in
// "/". False for an empty name, a name that is not valid UTF-8 or holds a NUL, and a name
// longer than kMaxEntryNameBytes.
bool MakeEntryName(const std::string& utf8, bool folder, std::string& out);

// True when the name holds bytes outside ASCII (it is then marked as UTF-8 in the headers).
bool NeedsUtf8Flag(const std::string& name);

// True when the rest of the name after its last "." is an extension of an already compressed
// format (".Z", ".zip", ".zoo", ".arc", ".lzh", ".arj", ".gz", ".tgz", in any letter case),
// which is stored rather than deflated.
bool IsStoredExtension(const std::string& name);
