#pragma once
// Bit output of the deflate coder: bits are packed from the least significant bit of each
// byte, and full buffers go to the sink.

#include <array>
#include <cstdint>

#include "zip/deflate_stream.h"

class CBitWriter {
public:
    static constexpr size_t kBufferSize = 16384;

    explicit CBitWriter(const DeflateWriteFn& sink) : sink_(sink) {}

    // Sends the lowest `count` bits of `value` (count at most 32).
    void PutBits(uint32_t value, int count) {
        bits_ |= static_cast<uint64_t>(value) << bitCount_;
        bitCount_ += count;
        if (bitCount_ >= 32) {
            PutWord(static_cast<uint32_t>(bits_));
            bits_ >>= 32;
            bitCount_ -= 32;
        }
    }

    // Pads the pending bits with zeros to a whole byte.
    void AlignToByte();

    // Sends bytes as they are; the output must be aligned to a byte.
    void PutAlignedBytes(const uint8_t* data, size_t size);

    // Aligns and hands everything over to the sink; false when the sink failed at any time.
    bool Finish();

    // Bits sent so far, padding included.
    uint64_t BitsSent() const { return (flushedBytes_ + used_) * 8 + bitCount_; }

    bool Failed() const { return failed_; }

private:
    void PutWord(uint32_t word) {
        if (used_ + 4 > kBufferSize) Flush();
        buffer_[used_] = static_cast<uint8_t>(word);
        buffer_[used_ + 1] = static_cast<uint8_t>(word >> 8);
        buffer_[used_ + 2] = static_cast<uint8_t>(word >> 16);
        buffer_[used_ + 3] = static_cast<uint8_t>(word >> 24);
        used_ += 4;
    }
    void PutByte(uint8_t byte) {
        if (used_ == kBufferSize) Flush();
        buffer_[used_++] = byte;
    }
    void Flush();

    const DeflateWriteFn& sink_;
    std::array<uint8_t, kBufferSize> buffer_{};
    size_t used_ = 0;
    uint64_t flushedBytes_ = 0;
    uint64_t bits_ = 0;
    int bitCount_ = 0;
    bool failed_ = false;
};
