#pragma once
// Second half of the deflate coder: collects the literals and matches of one block, ends
// blocks, and writes each one as a stored, fixed-code or dynamic-code block.

#include <string>
#include <vector>

#include "zip/bit_writer.h"
#include "zip/huffman_tree.h"

class CDeflateBlockCoder {
public:
    static constexpr unsigned kSymbolBufferSize = 0x8000;

    CDeflateBlockCoder(CBitWriter& out, int level, std::string& error);

    // Records a literal byte. `blockInput` is the number of input bytes the block covers so
    // far. Returns true when the block should end now.
    bool TallyLiteral(uint8_t literal, long blockInput) {
        lengthOrLiteral_[symbols_] = literal;
        distances_[symbols_] = 0;
        ++literalTree_.freq[literal];
        return Tallied(blockInput);
    }

    // Records a match of `length` (3..258) bytes at `distance` (1..32506) bytes back.
    bool TallyMatch(unsigned distance, unsigned length, long blockInput);

    // Writes the block; `input` points at its input bytes when they are still in the window,
    // else it is null and the block cannot be stored.
    void FlushBlock(const uint8_t* input, long inputLength, bool last);

private:
    bool Tallied(long blockInput) {
        ++symbols_;
        if (level_ > 2 && (symbols_ & 0xFFF) == 0 && CompressesWell(blockInput)) return true;
        return symbols_ == kSymbolBufferSize - 1 || matches_ == kSymbolBufferSize;
    }
    bool CompressesWell(long blockInput) const;
    void ResetBlock();
    int BuildBitLengthTree(BlockCost& cost);
    void SendStoredBlock(const uint8_t* input, long length, bool last);
    void SendAllTrees(int bitLengthCodes);
    void SendSymbols(const HuffmanCode* literals, const HuffmanCode* distances);
    void Fail(const char* text) {
        if (error_.empty()) error_ = text;
    }

    CBitWriter& out_;
    const DeflateTables& tables_;
    int level_;
    std::string& error_;
    std::vector<uint8_t> lengthOrLiteral_;  // literal byte, or match length - 3
    std::vector<uint16_t> distances_;       // 0 for a literal
    unsigned symbols_ = 0;
    unsigned matches_ = 0;
    HuffmanTree literalTree_;
    HuffmanTree distanceTree_;
    HuffmanTree bitLengthTree_;
    uint64_t compressedBits_ = 0;  // what the blocks should have taken, checked against the output
};
