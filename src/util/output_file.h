#pragma once

// Outputs are written under a hidden temporary name inside their own folder and take their
// final name only when complete, by a rename that never replaces: a half-written output never
// carries a final name, and two conversions into one folder at once keep both results.

#include <cstddef>
#include <cstdio>
#include <string>

// An output name made of a base, a "(n)" counter from 1 on (none for 0) and an extension,
// with the base cut at a whole UTF-8 character so the name fits `nameMax` bytes; the base
// keeps its first character however small `nameMax` is.
std::string FittedOutputName(const std::string& base, int n, const std::string& extension,
                             size_t nameMax);

// The longest file name the folder's file system takes (255 when it does not say).
size_t FolderNameMax(const std::string& folder);

// A new empty file, or an empty folder, under a hidden name of this process's own in `folder`;
// empty (with `error` set to errno) when it cannot be made. A file is made as any program's new
// file is (the umask and the folder's default ACL give its permissions); a folder stays private
// (0700) while it is written, and takes the mode mkdir would have given it when it is claimed.
// It stays live, held open and locked so that no other process takes it for an ended one's,
// until it is claimed or removed. Staging outputs of processes that have ended are removed
// first.
std::string MakeStagingOutput(const std::string& folder, bool isFolder, int& error);

// A descriptor to write a file from its start. A live staging file is
// opened (and emptied) only while its name still leads to the file made exclusively under it:
// never a new file, nor another one put under its name; any other path is made or emptied as
// fopen's "wb" does. -1 with errno set on failure, and
// always once the process is ending. `readable`: open for reading too, as "w+b" does.
int OpenOutputDescriptor(const std::string& path, bool readable = false);
// The same as a stdio stream; nullptr with errno set on failure.
std::FILE* OpenOutputFile(const std::string& path, bool readable = false);

// A new file named `path`, open for writing, made only anew and never through a link
// (O_CREAT|O_EXCL|O_NOFOLLOW, mode 0666 less the umask). Inside a live staging folder it is made
// through the descriptor the folder is held by: a link or file another process put under the
// name is never written through, a folder moved or swapped under the job gets nothing outside
// the job's own, and the folder is whole only while it still holds the file. Any other path is
// made by its name. -1 with errno set on failure (EEXIST: the name is taken), and always once the
// process is ending.
int MakeNewOutputFile(const std::string& path);

// Whether the live staging output is still the entry this process made (nobody removed or
// replaced it) and, for a folder, still holds every file noted in it.
bool StagingOutputIsWhole(const std::string& staging);

// Renames the finished staging output (a file, or a folder of files) to the first free name
// of base(first), base(first + 1), ... plus the extension in `folder` (base alone for 0); a name
// that exists (of any kind) is never replaced, and a name the file system refuses as too long
// is cut shorter (to one character of the base at least). A folder takes its published mode
// first. Returns the final path, or empty with `error` set to errno (the staging output then
// stays for the caller to remove).
std::string ClaimOutputName(const std::string& staging, const std::string& folder,
                            const std::string& base, const std::string& extension, bool isFolder,
                            int first, int& error);

// Removes a staging output (a file, or a folder tree, also while files are still being added
// to it), where it is now: in the folder it was made in, or under its
// own name in that folder moved elsewhere meanwhile; nothing for an empty path. An entry another
// process renamed or replaced is not followed: what now has its name is left, and a folder of
// ours is emptied where it went.
void RemoveStagingOutput(const std::string& staging, bool isFolder);

// A cancel removes a staging folder of up to this many files at once; a larger one is left.
inline constexpr size_t kFilesRemovedAtOnce = 256;

// Removes a staging output as RemoveStagingOutput does, but a folder of more than
// kFilesRemovedAtOnce files (the pages a long JPEG job wrote) is left where it is, no longer
// held: the next staging output this process makes in that folder removes it first, and so
// does any process's once this one has ended. A cancel so answers at once, whatever the job
// had written, however slow the disk.
void RemoveOrLeaveStagingOutput(const std::string& staging, bool isFolder);

// Removes the staging folders RemoveOrLeaveStagingOutput left, where each still is the folder
// left: for a process about to end, once its jobs have stopped and its answer is given.
void RemoveLeftStagingOutputs();

// Removes every staging output of this process not yet claimed or
// removed, where it is now (as RemoveStagingOutput): for a process that must end at once, while
// its jobs may still be writing. From here on none is made, opened for writing or moved.
void RemoveLiveStagingOutputs();
