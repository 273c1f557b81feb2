/*
 * Turns the literals and matches tallied for one block into deflate bits. Each tally raises symbol
 * frequencies; FlushBlock builds the literal and distance trees from them, then the tree that
 * codes their lengths, compares the sizes of the block forms and sends the smallest it can. The
 * running bit total is compared with the writer's after each block, so whatever is sent must also
 * be counted. A failure records its text only if no error is set yet, and coding mostly goes on.
 */
#include "zip/deflate_block_coder.h"

#include "zip/lz_window.h"

namespace {

constexpr unsigned kMaxStoredLength = 0xFFFF;

// Walks the code lengths of a tree as the run-length coded code-length symbols of a dynamic
// block header, calling emit(symbol, repeat value, repeat bits) for each.
template <typename Emit>
void WalkCodeLengths(const HuffmanCode* codes, int maxCode, Emit emit) {
    // A run ends at a change of length or at maxCount. Nine codes of length 8 come out as 8, a
    // repeat of six, 8, 8: the first seven fill a run, the other two are too few for a repeat.
    int previous = -1;
    int next = codes[0].length;
    int count = 0;
    int maxCount = next == 0 ? 138 : 7;
    int minCount = next == 0 ? 3 : 4;
    for (int n = 0; n <= maxCode; ++n) {
        int current = next;
        // No code length equals 0xFFFF, so the last run ends at maxCode.
        next = n < maxCode ? codes[n + 1].length : 0xFFFF;
        if (++count < maxCount && current == next) continue;
        if (count < minCount) {
            for (; count > 0; --count) emit(current, 0, 0);
        } else if (current != 0) {
            // A repeat symbol copies the length before it, so a new length goes out once by itself
            // first.
            if (current != previous) {
                emit(current, 0, 0);
                --count;
            }
            emit(kRepeatPrevious3To6, count - 3, 2);
        } else if (count <= 10) {
            emit(kRepeatZero3To10, count - 3, 3);
        } else {
            emit(kRepeatZero11To138, count - 11, 7);
        }
        count = 0;
        previous = current;
        if (next == 0) {
            maxCount = 138, minCount = 3;
        } else if (current == next) {
            maxCount = 6, minCount = 3;
        } else {
            maxCount = 7, minCount = 4;
        }
    }
}

}  // namespace

CDeflateBlockCoder::CDeflateBlockCoder(CBitWriter& out, int level, std::string& error)
    : out_(out),
      tables_(GetDeflateTables()),
      level_(level),
      error_(error),
      lengthOrLiteral_(kSymbolBufferSize),
      distances_(kSymbolBufferSize) {
    if (tables_.error) Fail(tables_.error);
    ResetBlock();
}

void CDeflateBlockCoder::ResetBlock() {
    literalTree_.freq.fill(0);
    distanceTree_.freq.fill(0);
    bitLengthTree_.freq.fill(0);
    // The end-of-block symbol is sent once per block and needs a code even when nothing was
    // tallied.
    literalTree_.freq[kEndOfBlock] = 1;
    symbols_ = 0;
    matches_ = 0;
}

bool CDeflateBlockCoder::TallyMatch(unsigned distance, unsigned length, long blockInput) {
    // Lengths 3 to 258 become 0 to 255 to fit a byte; a length under 3 wraps to a huge value and
    // fails the test below.
    unsigned lengthIndex = length - 3;
    unsigned distIndex = distance - 1;
    if (distance == 0 || distance > kMaxDistance || lengthIndex > 255) {
        Fail("ct_tally: bad match");
        return false;
    }
    lengthOrLiteral_[symbols_] = static_cast<uint8_t>(lengthIndex);
    distances_[symbols_] = static_cast<uint16_t>(distance);
    ++literalTree_.freq[tables_.lengthCode[lengthIndex] + kLiteralCount + 1];
    ++distanceTree_.freq[tables_.DistanceCode(distIndex)];
    ++matches_;
    return Tallied(blockInput);
}

// A block ends early when most of it is literals and a rough estimate says it already
// halves its input: a new block can then adapt its codes to what follows.
bool CDeflateBlockCoder::CompressesWell(long blockInput) const {
    // Guesses 8 bits per symbol, plus 5 and the extra bits per distance. With 4096 symbols, 1000
    // of them matches with 4 extra bits, that is 41768 bits or 5221 bytes, so the block ends if it
    // covers 10444 bytes or more.
    uint64_t outBits = static_cast<uint64_t>(symbols_) * 8;
    for (int code = 0; code < kDistanceCodes; ++code)
        outBits += static_cast<uint64_t>(distanceTree_.freq[code]) * (5 + kExtraDistanceBits[code]);
    uint64_t outBytes = outBits >> 3;
    return matches_ < symbols_ / 2 && outBytes < static_cast<uint64_t>(blockInput) / 2;
}

// Needs both other trees built, since it counts the symbols their code lengths will be sent as.
// Returns the rank in kBitLengthOrder of the last length that has to be sent.
int CDeflateBlockCoder::BuildBitLengthTree(BlockCost& cost) {
    auto count = [this](int symbol, int, int) { ++bitLengthTree_.freq[symbol]; };
    WalkCodeLengths(literalTree_.codes.data(), literalTree_.maxCode, count);
    WalkCodeLengths(distanceTree_.codes.data(), distanceTree_.maxCode, count);
    const HuffmanTreeShape shape{kBitLengthCodes, kMaxBitLengthBits, kExtraBitLengthBits.data(), 0,
                                 nullptr};
    BlockCost treeCost;
    if (!BuildHuffmanTree(bitLengthTree_, shape, treeCost)) Fail("inconsistent bit counts");
    // At least four code-length codes are always sent.
    int last = kBitLengthCodes - 1;
    for (; last >= 3; --last) {
        if (bitLengthTree_.codes[kBitLengthOrder[last]].length != 0) break;
    }
    // Adds 3 bits for each code-length length and 14 for the three counts: with last at 15, 48 +
    // 14 = 62 bits.
    cost.dynamicBits += treeCost.dynamicBits + 3 * (last + 1) + 5 + 5 + 4;
    return last;
}

void CDeflateBlockCoder::FlushBlock(const uint8_t* input, long inputLength, bool last) {
    const HuffmanTreeShape literalShape{kLiteralLengthCodes, kMaxCodeBits, kExtraLengthBits.data(),
                                        kLiteralCount + 1, tables_.fixedLiteral.data()};
    const HuffmanTreeShape distanceShape{kDistanceCodes, kMaxCodeBits, kExtraDistanceBits.data(), 0,
                                         tables_.fixedDistance.data()};
    BlockCost cost;
    if (!BuildHuffmanTree(literalTree_, literalShape, cost) ||
        !BuildHuffmanTree(distanceTree_, distanceShape, cost))
        Fail("inconsistent bit counts");
    int lastBitLengthCode = BuildBitLengthTree(cost);

    uint64_t dynamicBytes = (cost.dynamicBits + 3 + 7) >> 3;
    uint64_t fixedBytes = (cost.fixedBits + 3 + 7) >> 3;
    uint64_t bestBytes = fixedBytes <= dynamicBytes ? fixedBytes : dynamicBytes;
    const uint32_t lastBit = last ? 1 : 0;

    // The 4 bytes are the length and its complement. A tie goes to the stored form, then to the
    // fixed codes.
    if (input != nullptr && static_cast<uint64_t>(inputLength) + 4 <= bestBytes) {
        SendStoredBlock(input, inputLength, last);
    } else if (fixedBytes == bestBytes) {
        out_.PutBits((1 << 1) + lastBit, 3);
        SendSymbols(tables_.fixedLiteral.data(), tables_.fixedDistance.data());
        compressedBits_ += 3 + cost.fixedBits;
    } else {
        out_.PutBits((2 << 1) + lastBit, 3);
        SendAllTrees(lastBitLengthCode + 1);
        SendSymbols(literalTree_.codes.data(), distanceTree_.codes.data());
        compressedBits_ += 3 + cost.dynamicBits;
    }
    if (compressedBits_ != out_.BitsSent()) Fail("bad compressed size");
    ResetBlock();
}

void CDeflateBlockCoder::SendStoredBlock(const uint8_t* input, long length, bool last) {
    if (length < 0 || static_cast<unsigned long>(length) > kMaxStoredLength) {
        Fail("invalid length");
        return;
    }
    out_.PutBits(last ? 1 : 0, 3);
    out_.AlignToByte();
    out_.PutBits(static_cast<uint32_t>(length), 16);
    // Masked because PutBits ORs the whole value in. The two fields make 32 bits, which PutBits
    // moves to the buffer at once, so the bytes below follow in order.
    out_.PutBits(~static_cast<uint32_t>(length) & 0xFFFF, 16);
    out_.PutAlignedBytes(input, static_cast<size_t>(length));
    // Mirrors AlignToByte after the 3 header bits: a total of 14 becomes 17, padded to 24.
    compressedBits_ = (compressedBits_ + 3 + 7) & ~uint64_t{7};
    compressedBits_ += (static_cast<uint64_t>(length) + 4) << 3;
}

void CDeflateBlockCoder::SendAllTrees(int bitLengthCodes) {
    const int literalCodes = literalTree_.maxCode + 1;
    const int distanceCodes = distanceTree_.maxCode + 1;
    if (literalCodes < 257 || distanceCodes < 1 || bitLengthCodes < 4) Fail("not enough codes");
    if (literalCodes > kLiteralLengthCodes || distanceCodes > kDistanceCodes ||
        bitLengthCodes > kBitLengthCodes)
        Fail("too many codes");
    out_.PutBits(literalCodes - 257, 5);
    out_.PutBits(distanceCodes - 1, 5);
    out_.PutBits(bitLengthCodes - 4, 4);
    for (int rank = 0; rank < bitLengthCodes; ++rank)
        out_.PutBits(bitLengthTree_.codes[kBitLengthOrder[rank]].length, 3);
    const HuffmanCode* bl = bitLengthTree_.codes.data();
    // The repeat value goes above the code bits, so both leave in one call, code first.
    auto send = [this, bl](int symbol, int value, int bits) {
        out_.PutBits(bl[symbol].code | (static_cast<uint32_t>(value) << bl[symbol].length),
                     bl[symbol].length + bits);
    };
    // The same two walks as in BuildBitLengthTree, so that each symbol met here was counted there.
    WalkCodeLengths(literalTree_.codes.data(), literalCodes - 1, send);
    WalkCodeLengths(distanceTree_.codes.data(), distanceCodes - 1, send);
}

void CDeflateBlockCoder::SendSymbols(const HuffmanCode* literals, const HuffmanCode* distances) {
    for (unsigned i = 0; i < symbols_; ++i) {
        unsigned value = lengthOrLiteral_[i];
        unsigned distance = distances_[i];
        if (distance == 0) {
            out_.PutBits(literals[value].code, literals[value].length);
            continue;
        }
        int code = tables_.lengthCode[value];
        const HuffmanCode& lengthSymbol = literals[code + kLiteralCount + 1];
        int extra = kExtraLengthBits[code];
        // Length 20 is stored as 17, falls in code 12 with base 16, and sends 1 in 2 extra bits.
        uint32_t extraValue = extra ? value - tables_.baseLength[code] : 0;
        out_.PutBits(lengthSymbol.code | (extraValue << lengthSymbol.length),
                     lengthSymbol.length + extra);

        unsigned distIndex = distance - 1;
        int dcode = tables_.DistanceCode(distIndex);
        if (dcode >= kDistanceCodes) {
            Fail("bad d_code");
            return;
        }
        const HuffmanCode& distSymbol = distances[dcode];
        extra = kExtraDistanceBits[dcode];
        // Distance 100 has index 99, code 13 and base 96, and so sends 3 in 5 extra bits.
        extraValue = extra ? distIndex - tables_.baseDist[dcode] : 0;
        out_.PutBits(distSymbol.code | (extraValue << distSymbol.length),
                     distSymbol.length + extra);
    }
    out_.PutBits(literals[kEndOfBlock].code, literals[kEndOfBlock].length);
}
