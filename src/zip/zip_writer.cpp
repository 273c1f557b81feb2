/*
 * Puts a handle-based interface over CZipArchive. Create makes the handle, adds go through it in
 * the order the entries should have, and Close completes the file. Each of these passes its result
 * through Report, which keeps it for LastError on the same thread.
 */
#include "zip/zip_writer.h"

#include <ctime>

#include "util/utf8_codec.h"
#include "zip/zip_archive.h"

namespace {

// Per thread: a package written on another thread at the same time cannot overwrite it.
thread_local int32_t lastError = 0;

int32_t Report(int32_t code) {
    lastError = code;
    return code;
}

// The writer behind a handle, or the code that refuses the handle.
int32_t WriterOf(ArchiveHandle* handle, CZipArchive*& writer) {
    if (!handle) return kZipBadArguments;
    if (handle->kind != kArchiveKindZipWriter) return kZipWrongHandleKind;
    writer = handle->writer.get();
    return writer ? kZipOk : kZipBadArguments;
}

}  // namespace

ArchiveHandle::ArchiveHandle() = default;
// Defined here, where CZipArchive is a complete type, because the header only declares it and
// unique_ptr needs the full type to delete it.
ArchiveHandle::~ArchiveHandle() = default;

std::unique_ptr<ArchiveHandle> CZipWriter::Create(const std::string& outputPath,
                                                  const JobSignals& jobSignals) {
    // localtime_r need not read the time zone setting itself, so it is loaded before any entry
    // time is made.
    tzset();
    auto handle = std::make_unique<ArchiveHandle>();
    handle->kind = kArchiveKindZipWriter;
    handle->writer = std::make_unique<CZipArchive>();
    if (!handle->writer->Create(outputPath, jobSignals)) {
        Report(kZipCannotOpen);
        return nullptr;
    }
    Report(kZipOk);
    return handle;
}

int32_t CZipWriter::Add(ArchiveHandle* handle, const std::string& name, const std::string& source,
                        int32_t kind) {
    CZipArchive* writer = nullptr;
    if (int32_t refused = WriterOf(handle, writer)) return Report(refused);
    return Report(writer->Add(name, source, kind));
}

int32_t CZipWriter::Add(ArchiveHandle* handle, const std::wstring& name, const std::string& source,
                        int32_t kind) {
    std::string utf8;
    // A name that cannot be converted is reported before the handle is looked at.
    if (name.find(L'\0') != std::wstring::npos || !utf8::Encode(name, utf8, true))
        return Report(kZipBadArguments);
    return Add(handle, utf8, source, kind);
}

int32_t CZipWriter::AddDeflated(ArchiveHandle* handle, const std::string& name,
                                const std::string& source, const DeflatedPart& part) {
    CZipArchive* writer = nullptr;
    if (int32_t refused = WriterOf(handle, writer)) return Report(refused);
    return Report(writer->AddDeflated(name, source, part));
}

int32_t CZipWriter::Close(ArchiveHandle* handle) {
    CZipArchive* writer = nullptr;
    if (int32_t refused = WriterOf(handle, writer)) return Report(refused);
    // A repeated Close reaches the archive too, which answers kZipAlreadyClosed.
    return Report(writer->Close());
}

int32_t CZipWriter::LastError() {
    return lastError;
}
