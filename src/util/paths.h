#pragma once

// Paths are UTF-8 byte strings (std::string or std::filesystem::path, whose native form here is
// the same bytes). A path is never narrowed through a code page.

#include <filesystem>
#include <string>
#include <string_view>

#include "util/job_signals.h"

// Fixed names of the writers' working folders; they live inside TempRoot().
inline constexpr const char kTempCreateDirName[] = "TempCreateDir";
inline constexpr const char kEPubDirName[] = "EPubDir";

// The path of a wide (UTF-32) name: its UTF-8 bytes. Use this, never std::filesystem::path's own
// wide constructor, which goes through the process locale and throws on non-ASCII text.
std::filesystem::path NativePath(const std::wstring& path);

// A path's UTF-8 bytes as wide text for display; bytes that are not UTF-8 show as U+FFFD.
std::wstring WidePath(const std::filesystem::path& path);

// "a/b": one "/" between the parts whatever trailing or leading separators they carry.
// An empty part gives the other part unchanged.
std::string JoinPath(std::string_view folder, std::string_view name);

// This process's private temporary folder (mode 0700, made with mkdtemp under $TMPDIR or /tmp on
// first use, from any thread, named "paginor-" + OwnerTag() + random letters, held locked while
// the process lives; removed again at normal exit). Those of this user's processes that ended
// without removing theirs are removed when it is made. Empty when no such folder can be made; the
// next call tries again.
std::string TempRoot();

// The temporary root as it is now, without making one (nor sweeping): empty when none is made.
std::string CurrentTempRoot();

// Removes the temporary root now, for a process about to end without its exit handlers; from
// here on TempRoot() is empty.
void RemoveTempRootForGood();

// JoinPath(TempRoot(), name), or empty when there is no temporary root.
std::string TempPath(std::string_view name);

// Creates a new empty file named prefix + six random characters in the temporary root and
// returns its path; empty on failure (noted in `jobSignals` when the file could not be made). The
// caller removes the file.
std::string MakeTempFile(std::string_view prefix, const JobSignals& jobSignals);

// Creates a new empty folder (mode 0700) named prefix + six random characters in the temporary
// root and returns its path; empty on failure (noted in `jobSignals`). No two calls, from any
// thread, get the same one.
std::string MakeTempFolder(std::string_view prefix, const JobSignals& jobSignals);

// The folder that holds the running executable (from /proc/self/exe), without a trailing "/";
// empty when it cannot be found.
std::string ProgramFolder();
