#pragma once
// One entry's header fields, as its local header and its central-directory record give them.

#include <cstdint>
#include <string>
#include <vector>

struct ZipEntryRecord {
    std::string name;  // "/" separated; a folder's name ends in "/"
    bool utf8Name = false;
    bool hasExtraField = true;  // extended timestamps (not for plain entries)
    uint16_t flags = 0;
    uint16_t method = 0;  // 0 stored, 8 deflated
    uint32_t dosDateTime = 0;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t size = 0;
    uint32_t externalAttributes = 0;
    uint32_t localHeaderOffset = 0;
    uint32_t modifiedTime = 0;  // extra field times
    uint32_t accessedTime = 0;
    uint32_t createdTime = 0;
};

constexpr uint16_t kZipVersionMadeBy = 0x0B17;
constexpr uint16_t kZipVersionNeeded = 20;
constexpr uint16_t kZipFlagDataDescriptor = 0x0008;  // CRC and sizes not known yet
constexpr uint16_t kZipFlagUtf8Name = 0x0800;
constexpr uint16_t kZipMethodStored = 0;
constexpr uint16_t kZipMethodDeflated = 8;

// The local header (30 bytes, the name, the 17-byte extra field when there is one).
std::vector<uint8_t> LocalHeaderBytes(const ZipEntryRecord& entry);

// The central-directory header (46 bytes, the name, the 9-byte extra field when there is one).
std::vector<uint8_t> CentralHeaderBytes(const ZipEntryRecord& entry);

// The end of central directory record (22 bytes).
std::vector<uint8_t> EndRecordBytes(uint16_t entries, uint32_t directorySize,
                                    uint32_t directoryOffset);
