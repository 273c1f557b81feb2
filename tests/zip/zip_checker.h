#pragma once
// Reads a written archive back header by header, checks what every ZIP entry must satisfy
// (local fields equal to the central ones, extra field layout, versions, end record), and
// gives the entries for the tests' own checks.

#include <cstdint>
#include <string>
#include <vector>

struct CheckedEntry {
    std::string name;
    uint16_t versionMadeBy = 0;
    uint16_t versionNeeded = 0;
    uint16_t flags = 0;
    uint16_t method = 0;
    uint32_t dosDateTime = 0;
    uint32_t crc = 0;
    uint32_t compressedSize = 0;
    uint32_t size = 0;
    uint16_t localExtraLength = 0;
    uint16_t centralExtraLength = 0;
    uint32_t externalAttributes = 0;
    uint32_t localHeaderOffset = 0;
    uint32_t localModifiedTime = 0;  // extra field times, when there is an extra field
    uint32_t localAccessedTime = 0;
    uint32_t localCreatedTime = 0;
    uint32_t centralModifiedTime = 0;
    std::vector<uint8_t> rawData;  // the entry's data as stored
    std::vector<uint8_t> data;     // inflated when deflated
};

struct CheckedArchive {
    bool ok = false;
    std::vector<std::string> problems;  // every rule broken, in words
    std::vector<CheckedEntry> entries;
    uint32_t directoryOffset = 0;
    uint32_t directorySize = 0;

    const CheckedEntry* Find(const std::string& name) const;
    std::vector<std::string> Names() const;
};

CheckedArchive CheckArchive(const std::string& path);
