#pragma once
// Length-limited Huffman trees for one deflate block, built from symbol frequencies.

#include <array>
#include <cstdint>

#include "zip/deflate_tables.h"

// Everything a tree needs besides its frequencies.
struct HuffmanTreeShape {
    int elements;              // number of symbols
    int maxLength;             // longest code allowed
    const uint8_t* extraBits;  // extra bits of the symbols from extraBase on, or null
    int extraBase;
    const HuffmanCode* fixedCodes;  // fixed codes the block would otherwise use, or null
};

constexpr int kMaxTreeElements = kLiteralLengthCodes;

struct HuffmanTree {
    std::array<uint32_t, kMaxTreeElements> freq{};
    std::array<HuffmanCode, kMaxTreeElements + 1> codes{};
    int maxCode = -1;  // largest symbol with a non-zero frequency
};

// Costs of a block in bits: with the dynamic codes, and with the fixed codes.
struct BlockCost {
    int64_t dynamicBits = 0;
    int64_t fixedBits = 0;
};

// Builds the code lengths and codes of `tree` from its frequencies and adds the block's cost
// with these codes (and with the fixed codes) to `cost`. At least two codes always get a length.
// Returns false when the codes came out inconsistent.
bool BuildHuffmanTree(HuffmanTree& tree, const HuffmanTreeShape& shape, BlockCost& cost);

// Gives codes[0..maxCode] canonical codes for their lengths; counts[n] is the number of codes
// of length n. Returns false when the counts do not make a complete code.
bool AssignHuffmanCodes(HuffmanCode* codes, int maxCode,
                        const std::array<int, kMaxCodeBits + 1>& counts);
