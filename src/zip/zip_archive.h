#pragma once
// The state of one archive being written: the file, the entries written so far and the
// first failed write or seek, after which nothing more is added.

#include <cstdint>
#include <string>
#include <vector>

#include "zip/deflated_part.h"
#include "zip/zip_entry_record.h"
#include "zip/zip_output_file.h"

class CZipSourceFile;

class CZipArchive {
public:
    // The job's stop request ends an entry under way; failed writes are noted in `jobSignals`.
    bool Create(const std::string& path, const JobSignals& jobSignals) {
        signals_ = jobSignals;
        return file_.Create(path, jobSignals);
    }

    int32_t Add(const std::string& utf8Name, const std::string& source, int32_t kind);
    // A file entry whose data is in `source` deflated already.
    int32_t AddDeflated(const std::string& utf8Name, const std::string& source,
                        const DeflatedPart& part);
    int32_t Close();

private:
    int32_t CheckCanAdd() const;
    // Names the entry and places it at the end of the file.
    int32_t NewEntry(const std::string& utf8Name, bool folder, ZipEntryRecord& entry) const;
    int32_t AddFolder(ZipEntryRecord& entry);
    int32_t AddFile(ZipEntryRecord& entry, const std::string& source,
                    const DeflatedPart* deflated = nullptr);
    int32_t WriteStored(CZipSourceFile& source);
    int32_t WriteDeflated(CZipSourceFile& source);
    int32_t Finish(ZipEntryRecord& entry);
    // Writes at the end of the file; a failure becomes the archive's error.
    bool Write(const std::vector<uint8_t>& bytes) { return Write(bytes.data(), bytes.size()); }
    bool Write(const void* data, size_t size);

    CZipOutputFile file_;
    JobSignals signals_;
    int32_t error_ = 0;
    bool ended_ = false;
    std::vector<ZipEntryRecord> entries_;
};
