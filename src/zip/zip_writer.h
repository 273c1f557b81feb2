#pragma once
// Writes one ZIP archive (no ZIP64, encryption or spanning) to a new file, entry by entry.
// Each local header is written first with bit 3 set and zero CRC and sizes, and rewritten in
// place once the entry's data is out; no data descriptors occur.

#include <cstdint>
#include <memory>
#include <string>

#include "util/job_signals.h"
#include "zip/deflated_part.h"
#include "zip/zip_codes.h"

class CZipArchive;

constexpr int32_t kArchiveKindZipWriter = 2;

// What the package code holds for an open archive. A handle of another kind belongs to the
// archive reader, which nothing here opens.
struct ArchiveHandle {
    ArchiveHandle();
    ~ArchiveHandle();
    int32_t kind = 0;
    std::unique_ptr<CZipArchive> writer;
};

class CZipWriter {
public:
    // Creates the archive file (replacing an old one); null when it cannot be created, with
    // the last error kZipCannotOpen. The archive stops and notes failed writes by `jobSignals`.
    static std::unique_ptr<ArchiveHandle> Create(const std::string& outputPath,
                                                 const JobSignals& jobSignals);

    // Adds an entry named `name` (UTF-8): for kZipFile and kZipPlainFile the file at
    // `source`, for kZipFolder nothing (source unused). Returns a kZip... code.
    static int32_t Add(ArchiveHandle* handle, const std::string& name, const std::string& source,
                       int32_t kind);
    static int32_t Add(ArchiveHandle* handle, const std::wstring& name, const std::string& source,
                       int32_t kind);
    // Adds a file entry whose data `source` holds deflated already (see DeflatedPart).
    static int32_t AddDeflated(ArchiveHandle* handle, const std::string& name,
                               const std::string& source, const DeflatedPart& part);

    // Writes the central directory and the end record and closes the file. The handle stays
    // valid, but refuses further adds.
    static int32_t Close(ArchiveHandle* handle);

    // The result of the last Create, Add or Close on the calling thread.
    static int32_t LastError();
};
