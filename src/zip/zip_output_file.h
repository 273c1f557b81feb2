#pragma once
// The archive file on disk: buffered writes that count the write position, and seeks back
// to rewrite a header in place.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "util/job_signals.h"

class CZipOutputFile {
public:
    CZipOutputFile() = default;
    ~CZipOutputFile();
    CZipOutputFile(const CZipOutputFile&) = delete;
    CZipOutputFile& operator=(const CZipOutputFile&) = delete;

    // Opens the file for writing from its start (OpenOutputDescriptor); false when that fails.
    // Failed writes are noted in `jobSignals`.
    bool Create(const std::string& path, const JobSignals& jobSignals);

    bool IsOpen() const { return fd_ >= 0; }

    // Appends bytes at the write position; false when they could not all be written.
    bool Write(const void* data, size_t size);

    // Writes the buffered bytes out; false when that fails.
    bool Flush();

    // Overwrites bytes at an earlier offset and returns to the end. `seekFailed` tells
    // whether a failure was a seek rather than a write.
    bool Rewrite(uint64_t offset, const std::vector<uint8_t>& bytes, bool& seekFailed);

    // Flushes and closes; false when either fails.
    bool Close();

    const std::string& Path() const { return path_; }

    // Bytes written so far: the offset of the next byte.
    uint64_t Position() const { return position_; }

private:
    bool WriteAll(const uint8_t* data, size_t size);

    int fd_ = -1;
    std::string path_;
    JobSignals signals_;
    uint64_t position_ = 0;
    std::vector<uint8_t> buffer_;
};
