/*
 * Builds the constant tables that map match lengths and distances to deflate codes, with their
 * bases and extra bits, and the codes of fixed blocks. They are made once, on the first
 * GetDeflateTables call, and shared by its callers from then on. A failed consistency check does
 * not stop the build but leaves a text in error for the caller to test.
 */
#include "zip/deflate_tables.h"

#include "zip/huffman_tree.h"

const std::array<uint8_t, kLengthCodeCount> kExtraLengthBits = {
    0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const std::array<uint8_t, kDistanceCodes> kExtraDistanceBits = {
    0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
const std::array<uint8_t, kBitLengthCodes> kExtraBitLengthBits = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                                  0, 0, 0, 0, 0, 0, 2, 3, 7};
const std::array<uint8_t, kBitLengthCodes> kBitLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                              11, 4,  12, 3, 13, 2, 14, 1, 15};

// Huffman codes are sent from their top bit, while the bit writer packs from the lowest, so codes
// are stored reversed: 110 of length 3 becomes 011.
unsigned ReverseBits(unsigned code, int length) {
    unsigned result = 0;
    for (int i = 0; i < length; ++i) {
        result = (result << 1) | (code & 1);
        code >>= 1;
    }
    return result;
}

namespace {

void BuildLengthCodes(DeflateTables& t) {
    int length = 0;
    int code = 0;
    for (; code < kLengthCodeCount - 1; ++code) {
        t.baseLength[code] = length;
        for (int n = 0; n < (1 << kExtraLengthBits[code]); ++n) t.lengthCode[length++] = code;
    }
    if (length != 256) t.error = "ct_init: length != 256";
    // Length 258 has a code of its own, although 255 + 3 would fit code 27.
    t.lengthCode[255] = code;
    t.baseLength[code] = 255;
}

void BuildDistanceCodes(DeflateTables& t) {
    int dist = 0;
    int code = 0;
    for (; code < 16; ++code) {
        t.baseDist[code] = dist;
        for (int n = 0; n < (1 << kExtraDistanceBits[code]); ++n) t.distCode[dist++] = code;
    }
    if (dist != 256) t.error = "ct_init: dist != 256";
    // Distances from 257 on are indexed in steps of 128.
    dist >>= 7;
    // These codes have 7 or more extra bits, so each slot stands for 128 distances. Index 600
    // belongs in slot 256 + (600 >> 7) = 260, which holds code 18 with base 512.
    for (; code < kDistanceCodes; ++code) {
        t.baseDist[code] = dist << 7;
        for (int n = 0; n < (1 << (kExtraDistanceBits[code] - 7)); ++n)
            t.distCode[256 + dist++] = code;
    }
    if (dist != 256) t.error = "ct_init: 256+dist != 512";
}

void BuildFixedCodes(DeflateTables& t) {
    std::array<int, kMaxCodeBits + 1> counts{};
    // The two symbols past the last length code are never sent, but without them the set of codes
    // would be incomplete.
    for (int n = 0; n < kLiteralLengthCodes + 2; ++n) {
        int length = n < 144 ? 8 : n < 256 ? 9 : n < 280 ? 7 : 8;
        t.fixedLiteral[n].length = length;
        ++counts[length];
    }
    if (!AssignHuffmanCodes(t.fixedLiteral.data(), kLiteralLengthCodes + 1, counts))
        t.error = "inconsistent bit counts";
    for (int n = 0; n < kDistanceCodes; ++n) {
        t.fixedDistance[n].length = 5;
        t.fixedDistance[n].code = ReverseBits(n, 5);
    }
}

DeflateTables MakeTables() {
    DeflateTables t;
    BuildLengthCodes(t);
    BuildDistanceCodes(t);
    BuildFixedCodes(t);
    return t;
}

}  // namespace

const DeflateTables& GetDeflateTables() {
    static const DeflateTables tables = MakeTables();
    return tables;
}
