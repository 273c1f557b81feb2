#include "zip/crc32.h"

#include <array>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

// Eight tables, so that eight bytes are folded in per step.
CrcTables MakeCrcTables() {
    CrcTables t{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][n] = c;
    }
    for (uint32_t n = 0; n < 256; ++n) {
        for (int k = 1; k < 8; ++k) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
    }
    return t;
}

const CrcTables& Tables() {
    static const CrcTables tables = MakeCrcTables();
    return tables;
}

// The register, not inverted, over `size` bytes by the tables.
uint32_t TableCrc(uint32_t c, const uint8_t* data, size_t size) {
    const CrcTables& t = Tables();
    while (size >= 8) {
        uint32_t lo = c ^ (uint32_t{data[0]} | uint32_t{data[1]} << 8 | uint32_t{data[2]} << 16 |
                           uint32_t{data[3]} << 24);
        c = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^
            t[3][data[4]] ^ t[2][data[5]] ^ t[1][data[6]] ^ t[0][data[7]];
        data += 8;
        size -= 8;
    }
    while (size-- > 0) c = (c >> 8) ^ t[0][(c ^ *data++) & 0xFF];
    return c;
}

#if defined(__x86_64__)

// Folding with carry-less multiplication: four 16-byte lanes are carried 64 bytes ahead at a
// time (x^(512+32) and x^(512-32) modulo the polynomial, bit-reflected), then folded into one
// lane (the same for 128 bits). The lane left is 16 bytes whose CRC from a zero register is
// the CRC of everything folded into it; the tables finish it and the tail.
constexpr long long kFold512Low = 0x154442bd4;
constexpr long long kFold512High = 0x1c6e41596;
constexpr long long kFold128Low = 0x1751997d0;
constexpr long long kFold128High = 0x0ccaa009e;

__attribute__((target("pclmul,sse2"))) inline __m128i Fold(__m128i lane, __m128i constants,
                                                           __m128i next) {
    const __m128i low = _mm_clmulepi64_si128(lane, constants, 0x00);
    const __m128i high = _mm_clmulepi64_si128(lane, constants, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

__attribute__((target("pclmul,sse2"))) uint32_t FoldedCrc(uint32_t c, const uint8_t* data,
                                                          size_t size) {
    auto load = [](const uint8_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    };
    __m128i x0 = _mm_xor_si128(load(data), _mm_cvtsi32_si128(static_cast<int>(c)));
    __m128i x1 = load(data + 16);
    __m128i x2 = load(data + 32);
    __m128i x3 = load(data + 48);
    data += 64;
    size -= 64;
    const __m128i by512 = _mm_set_epi64x(kFold512High, kFold512Low);
    while (size >= 64) {
        x0 = Fold(x0, by512, load(data));
        x1 = Fold(x1, by512, load(data + 16));
        x2 = Fold(x2, by512, load(data + 32));
        x3 = Fold(x3, by512, load(data + 48));
        data += 64;
        size -= 64;
    }
    const __m128i by128 = _mm_set_epi64x(kFold128High, kFold128Low);
    __m128i x = Fold(x0, by128, x1);
    x = Fold(x, by128, x2);
    x = Fold(x, by128, x3);
    while (size >= 16) {
        x = Fold(x, by128, load(data));
        data += 16;
        size -= 16;
    }
    uint8_t lane[16];
    _mm_storeu_si128(reinterpret_cast<__m128i*>(lane), x);
    return TableCrc(TableCrc(0, lane, sizeof lane), data, size);
}

bool CanFold() {
    static const bool can = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");
    return can;
}

#endif

}  // namespace

uint32_t UpdateCrc32(uint32_t crc, const uint8_t* data, size_t size) {
    const uint32_t c = ~crc;
#if defined(__x86_64__)
    if (size >= 64 && CanFold()) return ~FoldedCrc(c, data, size);
#endif
    return ~TableCrc(c, data, size);
}

uint32_t UpdateCrc32ByTables(uint32_t crc, const uint8_t* data, size_t size) {
    return ~TableCrc(~crc, data, size);
}
