#include "writers/epub/book_identifier.h"

#include <sys/random.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <random>

namespace {

// getrandom blocks only until the system's pool is first seeded; random_device is the fallback
// where that call is missing.
void FillRandom(std::array<uint8_t, 16>& bytes) {
    size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (got <= 0) break;
        filled += static_cast<size_t>(got);
    }
    if (filled == bytes.size()) return;
    std::random_device device;
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(device() & 0xFF);
}

}  // namespace

std::wstring NewBookIdentifier() {
    std::array<uint8_t, 16> bytes{};
    FillRandom(bytes);
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // the RFC 4122 variant
    static const wchar_t kHex[] = L"0123456789ABCDEF";
    std::wstring id;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) id += L'-';
        id += kHex[bytes[i] >> 4];
        id += kHex[bytes[i] & 0xF];
    }
    return id;
}
