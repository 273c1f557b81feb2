/*
 * Gathers packed bits in a fixed buffer that goes to the sink when full and at Finish; up to 31
 * bits wait in bits_ between calls, so AlignToByte must have emptied them before raw bytes are
 * copied.
 */
#include "zip/bit_writer.h"

#include <algorithm>
#include <cstring>

void CBitWriter::Flush() {
    if (used_ == 0) return;
    // After a failure the output is dropped: the caller fails the whole stream anyway.
    if (!failed_ && !sink_(buffer_.data(), used_)) failed_ = true;
    // Counted even after a failure, so BitsSent stays in step with the block coder's total.
    flushedBytes_ += used_;
    used_ = 0;
}

void CBitWriter::AlignToByte() {
    while (bitCount_ > 0) {
        PutByte(static_cast<uint8_t>(bits_));
        bits_ >>= 8;
        bitCount_ = std::max(bitCount_ - 8, 0);
    }
    bits_ = 0;
}

void CBitWriter::PutAlignedBytes(const uint8_t* data, size_t size) {
    while (size > 0) {
        if (used_ == kBufferSize) Flush();
        size_t chunk = std::min(size, kBufferSize - used_);
        std::memcpy(buffer_.data() + used_, data, chunk);
        used_ += chunk;
        data += chunk;
        size -= chunk;
    }
}

bool CBitWriter::Finish() {
    AlignToByte();
    Flush();
    return !failed_;
}
