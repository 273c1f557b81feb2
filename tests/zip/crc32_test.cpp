#include "zip/crc32.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

uint32_t Reference(uint32_t crc, const uint8_t* data, size_t size) {
    return static_cast<uint32_t>(crc32_z(crc, data, size));
}

// Every length around the folding's steps (16 and 64 bytes), at every alignment, alone and
// continued from a CRC of other bytes, agrees with zlib's, with or without the processor's
// carry-less multiplication.
TEST(Crc32, AgreesWithZlibAtEveryLengthAndAlignment) {
    std::mt19937 random(7);
    std::vector<uint8_t> bytes(1200);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    for (size_t offset = 0; offset < 16; ++offset) {
        for (size_t size = 0; size + offset <= 700; ++size) {
            const uint8_t* data = bytes.data() + offset;
            const uint32_t expected = Reference(0, data, size);
            ASSERT_EQ(UpdateCrc32(0, data, size), expected) << offset << " " << size;
            ASSERT_EQ(UpdateCrc32ByTables(0, data, size), expected) << offset << " " << size;
            const uint32_t before = Reference(0, bytes.data() + 900, 37);
            ASSERT_EQ(UpdateCrc32(before, data, size), Reference(before, data, size));
        }
    }
    // A part of megabytes, in pieces as a writer hands them over.
    std::vector<uint8_t> part(3 << 20);
    for (size_t k = 0; k < part.size(); ++k)
        part[k] = static_cast<uint8_t>("<w:r>"[k % 5] + k / 4096);
    uint32_t crc = 0;
    for (size_t at = 0; at < part.size(); at += 16381)
        crc = UpdateCrc32(crc, part.data() + at, std::min<size_t>(16381, part.size() - at));
    EXPECT_EQ(crc, Reference(0, part.data(), part.size()));
}

}  // namespace
