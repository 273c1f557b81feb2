#pragma once
// Code tables of the deflate format (RFC 1951) shared by the block coder.

#include <array>
#include <cstdint>

constexpr int kLiteralCount = 256;
constexpr int kEndOfBlock = 256;
constexpr int kLengthCodeCount = 29;
constexpr int kLiteralLengthCodes = kLiteralCount + 1 + kLengthCodeCount;  // 286
constexpr int kDistanceCodes = 30;
constexpr int kBitLengthCodes = 19;
constexpr int kMaxCodeBits = 15;
constexpr int kMaxBitLengthBits = 7;

// Code-length alphabet symbols that repeat a length or a run of zeros.
constexpr int kRepeatPrevious3To6 = 16;
constexpr int kRepeatZero3To10 = 17;
constexpr int kRepeatZero11To138 = 18;

struct HuffmanCode {
    uint16_t code = 0;  // bit-reversed, ready to be sent least significant bit first
    uint16_t length = 0;
};

struct DeflateTables {
    std::array<uint8_t, 256> lengthCode{};  // match length - 3 -> length code (0..28)
    std::array<uint8_t, 512> distCode{};    // see DistanceCode()
    std::array<int, kLengthCodeCount> baseLength{};
    std::array<int, kDistanceCodes> baseDist{};
    std::array<HuffmanCode, kLiteralLengthCodes + 2> fixedLiteral{};
    std::array<HuffmanCode, kDistanceCodes> fixedDistance{};
    const char* error = nullptr;  // set when the tables came out inconsistent

    // Distance code of a match distance minus one.
    int DistanceCode(unsigned dist) const {
        return dist < 256 ? distCode[dist] : distCode[256 + (dist >> 7)];
    }
};

extern const std::array<uint8_t, kLengthCodeCount> kExtraLengthBits;
extern const std::array<uint8_t, kDistanceCodes> kExtraDistanceBits;
extern const std::array<uint8_t, kBitLengthCodes> kExtraBitLengthBits;
extern const std::array<uint8_t, kBitLengthCodes> kBitLengthOrder;

// The tables, built once on first use.
const DeflateTables& GetDeflateTables();

// Reverses the lowest `length` bits of `code`.
unsigned ReverseBits(unsigned code, int length);
