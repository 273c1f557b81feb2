#pragma once
// Result codes and entry kinds of the ZIP archive writer.

#include <cstdint>

constexpr int32_t kZipOk = 0;
constexpr int32_t kZipCannotOpen = 0x00000200;      // a file cannot be created, opened or read
constexpr int32_t kZipCannotWrite = 0x00000400;     // a header, data or the directory not written
constexpr int32_t kZipBadArguments = 0x00010000;    // null handle, empty or unusable name
constexpr int32_t kZipEarlierFailure = 0x00040000;  // an earlier write or seek failed
constexpr int32_t kZipAlreadyClosed = 0x00050000;
constexpr int32_t kZipWrongHandleKind = 0x00080000;
constexpr int32_t kZipNoFile = 0x01000000;  // a write without an open file
constexpr int32_t kZipSeekFailed = 0x02000000;
constexpr int32_t kZipStopped = 0x04000000;  // the job was asked to stop

// What CZipWriter::Add adds.
enum ZipEntryKind : int32_t {
    kZipPlainFile = 1,  // a file stored as it is, without extra fields ("mimetype")
    kZipFile = 2,       // a file, deflated unless its extension names a compressed format
    kZipFolder = 4,     // a folder entry, no data
};
