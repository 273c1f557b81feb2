#pragma once
// Raw deflate compression (RFC 1951): lazy-matching LZ77 over a 32 KiB window with hash
// chains, followed by stored, fixed-code or dynamic-code blocks.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "zip/deflate_stream.h"

// The level every ZIP entry is compressed with.
constexpr int kZipDeflateLevel = 8;

// Compresses everything `read` gives into one raw deflate stream handed to `write`, ending
// with a final block padded to a whole byte. Levels 1 to 8 are accepted. Returns an error
// text, empty on success; a read error, a failed write or a broken internal check sets it.
std::string DeflateCompress(int level, const DeflateReadFn& read, const DeflateWriteFn& write);

class CDeflater;

// One raw deflate stream fed piece by piece, as a part is written: its output is that of
// DeflateCompress over all the pieces in order, however they were cut. Until Finish the stream
// holds the last 64 KiB or so of its input.
class CDeflateStream {
public:
    CDeflateStream(int level, DeflateWriteFn write);
    ~CDeflateStream();
    CDeflateStream(const CDeflateStream&) = delete;
    CDeflateStream& operator=(const CDeflateStream&) = delete;

    // Codes what it can of the input so far; false once the stream failed (see Finish).
    bool Write(const void* data, size_t size);
    // Codes the rest and ends the stream; returns its error text, empty on success. Nothing can
    // be written after it.
    std::string Finish();

private:
    long Take(uint8_t* buffer, size_t size);
    size_t Waiting() const { return pending_.size() - taken_ + pieceSize_ - pieceTaken_; }

    std::string error_;
    std::vector<uint8_t> pending_;  // input not coded yet, from taken_ on
    size_t taken_ = 0;
    // The piece being written, read where it lies after what waits in pending_.
    const uint8_t* piece_ = nullptr;
    size_t pieceSize_ = 0;
    size_t pieceTaken_ = 0;
    bool ended_ = false;
    const DeflateWriteFn write_;  // the coder holds both callbacks by reference
    const DeflateReadFn read_;
    std::unique_ptr<CDeflater> deflater_;
};

// The general purpose flag bits of a ZIP entry deflated at `level`.
uint16_t DeflateLevelFlags(int level);
