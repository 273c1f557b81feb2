#pragma once
// A file being added to an archive: opened for reading, its attributes and times, and a
// reader that keeps the count and CRC-32 of the bytes read.

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <string>

class CZipSourceFile {
public:
    CZipSourceFile() = default;
    ~CZipSourceFile();
    CZipSourceFile(const CZipSourceFile&) = delete;
    CZipSourceFile& operator=(const CZipSourceFile&) = delete;

    // Opens a regular file for reading; false for anything else or when it cannot be opened.
    // Opening never blocks (a named pipe is refused, not waited on).
    bool Open(const std::string& path);

    // Reads up to `size` bytes; 0 at the end, -1 on a read error.
    long Read(uint8_t* buffer, size_t size);

    uint64_t Size() const { return size_; }
    uint64_t BytesRead() const { return bytesRead_; }
    uint32_t Crc() const { return crc_; }
    bool ReadOnly() const { return readOnly_; }
    std::time_t ModifiedTime() const { return modified_; }
    std::time_t AccessedTime() const { return accessed_; }
    std::time_t CreatedTime() const { return created_; }

private:
    void ReadTimes();

    int fd_ = -1;
    uint64_t size_ = 0;
    uint64_t bytesRead_ = 0;
    uint32_t crc_ = 0;
    bool readOnly_ = false;
    std::time_t modified_ = 0;
    std::time_t accessed_ = 0;
    std::time_t created_ = 0;
};
