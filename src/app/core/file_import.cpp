#include "app/core/file_import.h"

#include <sys/stat.h>

#include "app/core/file_words.h"
#include "engine/document/opened_pdf.h"
#include "engine/document/pdf_converter.h"
#include "util/text_convert.h"

const std::wstring kRefusedFilesMessage =
    L"Cannot import following files because they are not normal PDF files:";

namespace {

// The probe of a regular file from its page count or open result.
ImportKind KindOfCount(int32_t pageCount, const StopToken& stop) {
    if (pageCount == kOpenStopped || stop.Requested()) return ImportKind::kUnreadable;
    if (pageCount >= 1) return ImportKind::kImported;
    if (pageCount == kOpenPasswordRefused) return ImportKind::kLocked;
    return ImportKind::kRefused;
}

// False, with the probe filled in, for a path that is no regular file.
bool StatRegularFile(const std::string& path, ImportProbe& probe) {
    // Nothing but a regular file is opened: a FIFO would hold the reader in open(). A pipe,
    // device or socket is refused by name.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
    if (!S_ISREG(info.st_mode)) {
        probe.kind = ImportKind::kRefused;
        return false;
    }
    probe.bytes = static_cast<int64_t>(info.st_size);
    return true;
}

}  // namespace

ImportRead ReadImportFile(const std::string& path, const StopToken& stop) {
    ImportRead read;
    if (!StatRegularFile(path, read.probe)) return read;
    OpenedPdf opened;
    read.probe.pageCount = opened.Open(path, std::string(), std::string(), stop);
    read.probe.kind = KindOfCount(read.probe.pageCount, stop);
    if (read.probe.kind != ImportKind::kImported) return read;
    read.preview = OpenPreview(path, std::string(), std::string(), &opened, stop);
    // Stopped while the pages were measured: nothing is imported.
    if (stop.Requested()) read.probe.kind = ImportKind::kUnreadable;
    return read;
}

OpenedPreview ReadWithPassword(const std::string& path, const std::string& password,
                               const StopToken& stop) {
    return OpenPreview(path, password, password, nullptr, stop);
}

ImportProbe ProbePdfFile(const std::string& path, const StopToken& stop) {
    ImportProbe probe;
    if (!StatRegularFile(path, probe)) return probe;
    probe.pageCount = GetPdfPageCount(path, std::string(), std::string(), stop);
    probe.kind = KindOfCount(probe.pageCount, stop);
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
