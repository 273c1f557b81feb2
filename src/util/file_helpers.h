#pragma once

// Writing whole files and removing folder trees. Paths are UTF-8 (std::string, or a
// std::filesystem::path, which converts to one here). No function creates missing folders,
// throws, or reports anything beyond its result and the failed write it notes in `jobSignals`.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "util/job_signals.h"

// The text as UTF-8 without a byte-order mark. False, and no file touched, for an empty text.
bool WriteUtf8File(const std::string& path, const std::wstring& text,
                   const JobSignals& jobSignals = {});

// The bytes as they are. False, and no file touched, for an empty text.
bool WriteNarrowFile(const std::string& path, const std::string& bytes,
                     const JobSignals& jobSignals = {});

// lines[start], lines[start + 1], ... while the index is below both lines.size() and limit,
// back to back. False, and no file touched, for an empty vector.
bool WriteNarrowLines(const std::vector<std::string>& lines, const std::string& path,
                      std::size_t start, std::size_t limit, const JobSignals& jobSignals = {});

// The text in code page 936 (GB18030 when it does not fit; see WideToNarrowChs), in a file made
// anew by MakeNewOutputFile: a name already taken is a failure. An empty text gives an empty
// file. False at once for an empty path.
bool WriteNarrowTextFile(const std::string& path, const std::wstring& text,
                         const JobSignals& jobSignals = {});

// The bytes as they are; a count of 0 gives an empty file.
bool WriteBytesToFile(const std::string& path, const void* bytes, std::size_t count,
                      const JobSignals& jobSignals = {});

// Copies the bytes of `from` into `to`, made or emptied as fopen does: a new file gets the
// permissions the umask and the folder's default ACL give, never those of `from`.
bool CopyFileBytes(const std::string& from, const std::string& to);

// Copies the bytes of the file `from` (never read through a link) into a file `to` made anew by
// MakeNewOutputFile. False with errno set on failure (what was made stays for the caller).
bool CopyIntoNewFile(const std::string& from, const std::string& to);

// Appends EF BB BF and then the text as UTF-8, on every call; creates the file when missing.
bool AppendUtf8TextFile(const std::string& path, const std::wstring& text);

// Removes the folder and everything in it, going on past entries that cannot be removed.
// Symbolic links are removed themselves, never followed (also when the path itself is one).
// Nothing is done when the path is missing or not a folder. True when nothing is left.
bool DeleteFolderTree(const std::string& folder);

// Removes everything in the folder open as `fd`, whatever name it has now, and leaves the folder
// and `fd` as they are. Links are removed, never followed. True when nothing is left.
bool EmptyFolderAt(int fd);
