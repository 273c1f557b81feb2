#pragma once

// What importing a PDF finds out about it: whether it can be read at all, its size, and its
// page count or that it needs a password. Without any GUI toolkit; the window adds the rows.

#include <cstdint>
#include <memory>
#include <string>

#include "app/core/pdf_file_item.h"
#include "preview/core/opened_preview.h"
#include "util/job_signals.h"

enum class ImportKind {
    kUnreadable,  // could not be opened for reading: skipped without a word
    kImported,
    kLocked,   // needs a password
    kRefused,  // not a PDF the engine can read
};

struct ImportProbe {
    ImportKind kind = ImportKind::kUnreadable;
    int64_t bytes = 0;
    int32_t pageCount = 0;  // negative for a locked or refused file
};

// `stop` raised while the file is read through ends the read; the probe is then unreadable.
ImportProbe ProbePdfFile(const std::string& path, const StopToken& stop = {});

// What the window needs of a file it imports, read in one open off its thread: the probe and,
// for a file that imports, its preview (no preview for a locked or refused file, nor when
// `stop` was raised: the probe is then unreadable).
struct ImportRead {
    ImportProbe probe;
    OpenedPreview preview;
};
ImportRead ReadImportFile(const std::string& path, const StopToken& stop);

// A locked file opened with this password (tried as both the user and the owner password):
// its preview, without pages when the password is refused or the file cannot be read.
OpenedPreview ReadWithPassword(const std::string& path, const std::string& password,
                               const StopToken& stop);

// The item of an imported or locked file, before it gets its id: "All Pages", the first
// format with its name as status text, and its pages or the lock.
std::unique_ptr<CPdfFileItem> MakeImportedItem(const std::string& path, const ImportProbe& probe,
                                               int32_t tableDetectMethod);

// The start of the message that names refused files, and one line naming a file in it.
extern const std::wstring kRefusedFilesMessage;
void AppendRefusedFile(std::wstring& message, const std::string& path);
