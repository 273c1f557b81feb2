/*
 * Decodes a raw deflate stream without zlib and records how it was coded, so that tests can check
 * block types, distances and match lengths as well as the output. WalkDeflate reads block after
 * block through one BitReader, whose position carries over from block to block. Stored blocks are
 * copied, while the others first get a literal and a distance Decoder, from fixed or transmitted
 * code lengths, and then run through DecodeSymbols. The helpers report bad input by throwing, and
 * WalkDeflate turns that into the error text of its result.
 */
#include "zip/deflate_walker.h"

#include <array>
#include <stdexcept>

namespace {

// Takes the bits of each byte from the lowest up. It keeps only a reference to the data, which
// must outlive it.
class BitReader {
public:
    explicit BitReader(const std::vector<uint8_t>& data) : data_(data) {}
    // The first bit read becomes the lowest. A count of 0 reads nothing and gives 0, which symbols
    // without extra bits rely on.
    unsigned Bits(int count) {
        unsigned value = 0;
        for (int i = 0; i < count; ++i) value |= Bit() << i;
        return value;
    }
    unsigned Bit() {
        if (pos_ >= data_.size()) throw std::runtime_error("stream ends early");
        unsigned bit = (data_[pos_] >> bit_) & 1;
        if (++bit_ == 8) bit_ = 0, ++pos_;
        return bit;
    }
    void Align() {
        if (bit_ != 0) bit_ = 0, ++pos_;
    }
    // Ignores the bit position, so Align must come first when a byte has been read in part.
    uint8_t Byte() {
        if (pos_ >= data_.size()) throw std::runtime_error("stored data ends early");
        return data_[pos_++];
    }
    // A byte read in part counts as used: after ten bits pos_ is 1 and bit_ is 2, which gives 2.
    size_t BytesUsed() const { return pos_ + (bit_ ? 1 : 0); }

private:
    const std::vector<uint8_t>& data_;
    size_t pos_ = 0;
    int bit_ = 0;
};

// Canonical Huffman decoding table: counts per length and symbols in code order.
struct Decoder {
    std::array<int, 16> counts{};
    std::vector<int> symbols;
};

// Builds the table from one code length per symbol, where 0 means that the symbol is unused.
// Lengths {2, 1, 0, 2} give one code of length 1 and two of length 2, and the symbols in code
// order 1, 0, 3.
Decoder MakeDecoder(const std::vector<int>& lengths) {
    Decoder d;
    for (int len : lengths) ++d.counts[len];
    // Unused symbols must not count, or they would shift the offsets of all real codes.
    d.counts[0] = 0;
    std::array<int, 16> offsets{};
    for (int len = 1; len < 16; ++len) offsets[len] = offsets[len - 1] + d.counts[len - 1];
    d.symbols.assign(lengths.size(), 0);
    for (size_t s = 0; s < lengths.size(); ++s)
        if (lengths[s]) d.symbols[offsets[lengths[s]]++] = static_cast<int>(s);
    // Tracks how many codes are still free at each length. Below zero, there are more codes than
    // bit patterns. Free codes left over are accepted, as the fixed distance code needs with 30 of
    // its 32 patterns in use.
    int left = 1;
    for (int len = 1; len < 16; ++len) {
        left = (left << 1) - d.counts[len];
        if (left < 0) throw std::runtime_error("over-subscribed code");
    }
    return d;
}

// Reads one bit at a time; first is the lowest code of the current length and index the place of
// its symbol. With the lengths {2, 1, 0, 2}, bits 1 1 fail at length 1, then give code 3 with
// first 2 and index 1, so symbols[2], which is 3.
int Decode(BitReader& in, const Decoder& d) {
    int code = 0, first = 0, index = 0;
    for (int len = 1; len < 16; ++len) {
        code |= static_cast<int>(in.Bit());
        int count = d.counts[len];
        if (code - count < first) return d.symbols[index + (code - first)];
        index += count;
        first = (first + count) << 1;
        code <<= 1;
    }
    throw std::runtime_error("bad code");
}

// Indexed by the symbol less 257; the extra bits are added to the base. Index 8 has base 11 and
// one extra bit, so it stands for 11 or 12.
const int kLengthBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                           31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const int kLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                            2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const int kDistBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                         33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                         1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const int kDistExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                          6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void DecodeSymbols(BitReader& in, const Decoder& lit, const Decoder& dist, DeflateWalk& w) {
    for (;;) {
        int sym = Decode(in, lit);
        if (sym < 256) {
            w.output.push_back(static_cast<uint8_t>(sym));
            ++w.literals;
            continue;
        }
        if (sym == 256) return;
        sym -= 257;
        if (sym >= 29) throw std::runtime_error("bad length symbol");
        unsigned len = kLengthBase[sym] + in.Bits(kLengthExtra[sym]);
        int dsym = Decode(in, dist);
        if (dsym >= 30) throw std::runtime_error("bad distance symbol");
        unsigned d = kDistBase[dsym] + in.Bits(kDistExtra[dsym]);
        // Output of all blocks so far is in reach, as matches may cross block borders. The check
        // also keeps the index in the copy below from wrapping around.
        if (d > w.output.size()) throw std::runtime_error("distance too far back");
        // Copies byte by byte because a match may overlap its own output: after "ab", distance 2
        // and length 5 append "ababa".
        for (unsigned i = 0; i < len; ++i) w.output.push_back(w.output[w.output.size() - d]);
        ++w.matches;
        if (d > w.maxDistance) w.maxDistance = d;
        if (len > w.maxMatchLength) w.maxMatchLength = len;
    }
}

void ReadDynamicCodes(BitReader& in, Decoder& lit, Decoder& dist) {
    static const int order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    // The declarators are initialised from left to right, so the three counts are read in stream
    // order.
    int nlen = in.Bits(5) + 257, ndist = in.Bits(5) + 1, ncode = in.Bits(4) + 4;
    if (nlen > 286 || ndist > 30) throw std::runtime_error("bad code counts");
    // Lengths beyond the ncode transmitted ones stay 0, meaning unused.
    std::vector<int> lengths(19, 0);
    for (int i = 0; i < ncode; ++i) lengths[order[i]] = in.Bits(3);
    Decoder lencode = MakeDecoder(lengths);
    // Literal and distance lengths form one list, since a repeat may run from the first set into
    // the second. They are split only at the end.
    std::vector<int> all;
    while (static_cast<int>(all.size()) < nlen + ndist) {
        int sym = Decode(in, lencode);
        if (sym < 16) {
            all.push_back(sym);
            continue;
        }
        // The value stays 0 for symbols 17 and 18, which repeat unused lengths 3 to 10 and 11 to
        // 138 times; symbol 16 repeats the previous length 3 to 6 times.
        int value = 0, repeat;
        if (sym == 16) {
            if (all.empty()) throw std::runtime_error("repeat with no previous length");
            value = all.back();
            repeat = 3 + in.Bits(2);
        } else if (sym == 17) {
            repeat = 3 + in.Bits(3);
        } else {
            repeat = 11 + in.Bits(7);
        }
        if (static_cast<int>(all.size()) + repeat > nlen + ndist)
            throw std::runtime_error("too many lengths");
        all.insert(all.end(), repeat, value);
    }
    // Index 256 exists because nlen is at least 257. Without this code DecodeSymbols could leave
    // the block only by an exception.
    if (all[256] == 0) throw std::runtime_error("no end-of-block code");
    lit = MakeDecoder(std::vector<int>(all.begin(), all.begin() + nlen));
    dist = MakeDecoder(std::vector<int>(all.begin() + nlen, all.end()));
}

void FixedCodes(Decoder& lit, Decoder& dist) {
    std::vector<int> lengths(288);
    // Symbols 286 and 287 never stand for a length, but they take part in the numbering: without
    // them the nine-bit codes would start at the wrong value. DecodeSymbols rejects them if they
    // occur.
    for (int i = 0; i < 288; ++i) lengths[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
    lit = MakeDecoder(lengths);
    dist = MakeDecoder(std::vector<int>(30, 5));
}

}  // namespace

DeflateWalk WalkDeflate(const std::vector<uint8_t>& stream) {
    DeflateWalk w;
    BitReader in(stream);
    try {
        bool last = false;
        while (!last) {
            DeflateBlockInfo block;
            block.last = last = in.Bit();
            block.type = static_cast<int>(in.Bits(2));
            size_t before = w.output.size();
            if (block.type == 0) {
                // The length fields of a stored block start on a byte boundary, so the rest of the
                // current byte is skipped.
                in.Align();
                unsigned len = in.Byte();
                len |= unsigned{in.Byte()} << 8;
                unsigned nlen = in.Byte();
                nlen |= unsigned{in.Byte()} << 8;
                // The second field is the complement of the first: length 5 needs 0xFFFA.
                if ((len ^ 0xFFFF) != nlen) throw std::runtime_error("stored length check");
                for (unsigned i = 0; i < len; ++i) w.output.push_back(in.Byte());
            } else if (block.type == 1 || block.type == 2) {
                Decoder lit, dist;
                if (block.type == 1)
                    FixedCodes(lit, dist);
                else
                    ReadDynamicCodes(in, lit, dist);
                DecodeSymbols(in, lit, dist, w);
            } else {
                throw std::runtime_error("reserved block type");
            }
            block.outputBytes = w.output.size() - before;
            // Reached only by complete blocks. When one fails halfway, the output keeps its bytes
            // but the list does not show it.
            w.blocks.push_back(block);
        }
        w.bytesConsumed = in.BytesUsed();
        w.ok = true;
    } catch (const std::exception& e) {
        w.error = e.what();
    }
    return w;
}
