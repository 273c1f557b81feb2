#include "app/core/file_import.h"

#include <sys/stat.h>

#include "app/core/file_words.h"
#include "engine/document/pdf_converter.h"
#include "util/text_convert.h"

const std::wstring kRefusedFilesMessage =
    L"Cannot import following files because they are not normal PDF files:";

ImportProbe ProbePdfFile(const std::string& path, const StopToken& stop) {
    ImportProbe probe;
    // Nothing but a regular file is opened: a FIFO would hold the window in open(). A pipe,
    // device or socket is refused by name.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return probe;
    if (!S_ISREG(info.st_mode)) {
        probe.kind = ImportKind::kRefused;
        return probe;
    }
    probe.bytes = static_cast<int64_t>(info.st_size);

    probe.pageCount = GetPdfPageCount(path, std::string(), std::string(), stop);
    if (probe.pageCount == kOpenStopped || stop.Requested()) {
        probe.kind = ImportKind::kUnreadable;
    } else if (probe.pageCount >= 1) {
        probe.kind = ImportKind::kImported;
    } else if (probe.pageCount == kOpenPasswordRefused) {
        probe.kind = ImportKind::kLocked;
    } else {
        probe.kind = ImportKind::kRefused;
    }
    return probe;
}

std::unique_ptr<CPdfFileItem> MakeImportedItem(const std::string& path, const ImportProbe& probe,
                                               int32_t tableDetectMethod) {
    auto item = std::make_unique<CPdfFileItem>(tableDetectMethod);
    item->SetInputPath(path);
    item->SetSizeText(probe.bytes);
    item->PageRange = kRangeAllPages;
    if (probe.kind == ImportKind::kLocked) {
        item->Encrypted = 1;
    } else {
        item->SetPageCount(probe.pageCount);
    }
    item->Format = kFormatDocx;
    item->Status = kFileImported;
    item->SetStatusText(kFileImported - 1);
    return item;
}

void AppendRefusedFile(std::wstring& message, const std::string& path) {
    message += L"\r\n    \"" + Utf8ToWide(path) + L"\"";
}

int32_t PageCountWithPassword(const std::string& path, const std::string& password) {
    return GetPdfPageCount(path, password, password, StopToken());
}
