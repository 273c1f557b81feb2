#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

// A font as shown here: an installed family (one of the names font fallback keeps for the
// process, so its address names it), a size and a style. What is measured of a font once is
// kept under it.
struct InstalledFontKey {
    const std::wstring* family;
    uint32_t sizeBits;
    bool bold;
    bool italic;
    bool operator==(const InstalledFontKey& other) const {
        return family == other.family && sizeBits == other.sizeBits && bold == other.bold &&
               italic == other.italic;
    }
};

struct InstalledFontKeyHash {
    size_t operator()(const InstalledFontKey& key) const {
        size_t hash = std::hash<const std::wstring*>()(key.family);
        hash ^= std::hash<uint32_t>()(key.sizeBits) + 0x9e3779b97f4a7c15ull + (hash << 6);
        return hash ^ ((size_t(key.bold) << 1) | size_t(key.italic));
    }
};

// A size as the bits of its float: sizes are compared exactly.
inline uint32_t SizeBits(float size) {
    uint32_t bits = 0;
    std::memcpy(&bits, &size, sizeof bits);
    return bits;
}
