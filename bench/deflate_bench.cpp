// Compresses the corpus with our deflate coder and with zlib at level 8, and prints for each
// input the size ratio and the throughput ratio (ours / zlib).

#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "deflate_corpus.h"
#include "zip/deflate_coder.h"

namespace {

using Clock = std::chrono::steady_clock;

// Feeds the coder from memory and only counts what it writes, so no output storage is timed. A
// non-empty result from the coder counts as failure and gives size 0.
size_t OurDeflate(const std::vector<uint8_t>& input) {
    size_t pos = 0;
    size_t outSize = 0;
    // Hands out at most what is left: with 100 bytes remaining and a request for 4096 it copies
    // 100, and the next call returns 0 for the end of input.
    auto read = [&](uint8_t* buf, size_t size) -> long {
        size_t n = std::min(size, input.size() - pos);
        if (n) std::memcpy(buf, input.data() + pos, n);
        pos += n;
        return static_cast<long>(n);
    };
    auto write = [&](const uint8_t*, size_t size) {
        outSize += size;
        return true;
    };
    if (!DeflateCompress(kZipDeflateLevel, read, write).empty()) return 0;
    return outSize;
}

size_t ZlibDeflate(const std::vector<uint8_t>& input) {
    z_stream z{};
    // Negative window bits ask zlib for a raw deflate stream, so no zlib header or checksum is
    // added to the counted size.
    deflateInit2(&z, 8, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::vector<uint8_t> out(16384);
    z.next_in = const_cast<Bytef*>(input.data());
    z.avail_in = static_cast<uInt>(input.size());
    size_t outSize = 0;
    int rc;
    // Z_OK means the buffer filled up and more output is waiting; Z_STREAM_END ends the loop. The
    // same buffer is overwritten each turn: 40000 compressed bytes take three turns, 16384 + 16384
    // + 7232.
    do {
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        rc = deflate(&z, Z_FINISH);
        outSize += out.size() - z.avail_out;
    } while (rc == Z_OK);
    deflateEnd(&z);
    return outSize;
}

// The times start far above any real run, so the first run replaces them through std::min.
struct Timing {
    size_t ours = 0;
    size_t zlib = 0;
    double ourSeconds = 1e9;
    double zlibSeconds = 1e9;
};

// Returns the elapsed time and passes the compressed size out through the reference, which every
// run overwrites.
template <typename Fn>
double Seconds(Fn fn, const std::vector<uint8_t>& input, size_t& size) {
    auto start = Clock::now();
    size = fn(input);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs both coders in turns on one input and keeps each one's best time, so that a busy
// machine slows both alike.
Timing Measure(const std::vector<uint8_t>& input) {
    Timing t;
    double total = 0;
    // At least 5 runs and at most 40, stopping in between once both coders together have used 2
    // seconds. At 0.3 s per pair it stops after 7 runs (2.1 s); at 1 s per pair it still makes 5.
    for (int run = 0; run < 40 && (run < 5 || total < 2.0); ++run) {
        double ours = Seconds(OurDeflate, input, t.ours);
        double zlib = Seconds(ZlibDeflate, input, t.zlib);
        t.ourSeconds = std::min(t.ourSeconds, ours);
        t.zlibSeconds = std::min(t.zlibSeconds, zlib);
        total += ours + zlib;
    }
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    std::printf("%-14s %10s %10s %10s %8s %9s %9s %8s\n", "input", "bytes", "ours", "zlib-8",
                "size", "ours MB/s", "zlib MB/s", "speed");
    for (const CorpusItem& item : LoadDeflateCorpus()) {
        // An optional argument picks one input by its exact name; a name that matches nothing
        // leaves only the header and the legend.
        if (argc > 1 && item.name != argv[1]) continue;
        Timing t = Measure(item.bytes);
        double mb = item.bytes.size() / 1e6;
        // Both coders read the same bytes, so the throughput ratio is the inverse ratio of the
        // times: 0.1 s for ours against 0.2 s for zlib prints 2.00.
        std::printf("%-14s %10zu %10zu %10zu %8.4f %9.1f %9.1f %8.2f\n", item.name.c_str(),
                    item.bytes.size(), t.ours, t.zlib, double(t.ours) / double(t.zlib),
                    mb / t.ourSeconds, mb / t.zlibSeconds, t.zlibSeconds / t.ourSeconds);
    }
    std::printf("size = ours / zlib (lower is better); speed = our throughput / zlib's\n");
    return 0;
}
