#pragma once
// A part deflated as it was written (CDeflateStream at the level of every entry), its deflated
// bytes kept in a file of the package folder: what the entry needs besides them.

#include <cstdint>
#include <map>
#include <string>

struct DeflatedPart {
    uint32_t crc = 0;   // CRC-32 of the part's own bytes
    uint64_t size = 0;  // the part's own size
};

// The deflated parts of a package folder, by entry name ("word/document.xml").
using DeflatedParts = std::map<std::string, DeflatedPart>;
