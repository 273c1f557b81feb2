/*
 * Supplies repeatable inputs and runs them through the coder and through zlib, all in memory. The
 * generators take a seed and use mt19937 directly with a modulo, because its sequence is fixed by
 * the C++ standard while the library's distributions may differ between platforms. Deflate packs
 * with the code under test and ZlibInflateRaw unpacks independently of it.
 */
#include "zip/zip_test_inputs.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>

#include "support/checkout_paths.h"
#include "zip/deflate_coder.h"

namespace ziptest {

std::vector<uint8_t> RandomBytes(size_t size, uint32_t seed) {
    std::mt19937 gen(seed);
    std::vector<uint8_t> out(size);
    for (auto& b : out) b = static_cast<uint8_t>(gen() >> 24);
    return out;
}

std::vector<uint8_t> WordText(size_t size, uint32_t seed) {
    static const char* const kWords[] = {
        "the",        "page",    "of",        "a",         "table",     "with",   "text",
        "column",     "line",    "paragraph", "document",  "converter", "font",   "and",
        "image",      "border",  "cell",      "row",       "is",        "in",     "to",
        "layout",     "reading", "order",     "output",    "package",   "folder", "archive",
        "writer",     "entry",   "header",    "directory", "central",   "record", "size",
        "compressed", "window",  "match",     "distance",  "length",    "block",  "tree"};
    std::mt19937 gen(seed);
    std::vector<uint8_t> out;
    out.reserve(size + 16);
    size_t sentence = 0;
    while (out.size() < size) {
        const char* w = kWords[gen() % std::size(kWords)];
        out.insert(out.end(), w, w + std::strlen(w));
        if (++sentence % 13 == 0) {
            out.push_back('.');
            out.push_back(gen() % 4 == 0 ? '\n' : ' ');
        } else {
            out.push_back(' ');
        }
        // About one word in 17 is followed by a number, which breaks up the repeated words and
        // gives the coder literals as well as matches.
        if (gen() % 17 == 0) {
            std::string number = std::to_string(gen() % 100000);
            out.insert(out.end(), number.begin(), number.end());
            out.push_back(' ');
        }
    }
    // The loop may run past the wanted size, so the text is cut to it exactly, even in the middle
    // of a word.
    out.resize(size);
    return out;
}

// Builds text whose repeats lie close to the 32768-byte limit of a deflate window, on both sides
// of it. Fresh text comes from another seed and is used up in order.
std::vector<uint8_t> FarRepeatText(size_t size, uint32_t seed) {
    std::mt19937 gen(seed);
    std::vector<uint8_t> fresh = WordText(size, seed + 1);
    std::vector<uint8_t> out;
    out.reserve(size);
    size_t next = 0;
    while (out.size() < size) {
        size_t chunk = 200 + gen() % 600;
        if (out.size() > 40000 && gen() % 2 == 0) {
            // Gives 32000 to 33000. As out holds more than 40000 bytes here, the source starts at
            // 7001 or later, and a chunk of at most 799 bytes ends well before the copy begins.
            size_t distance = 32000 + gen() % 1001;
            size_t from = out.size() - distance;
            for (size_t i = 0; i < chunk; ++i) out.push_back(out[from + i]);
        } else {
            // No more fresh bytes are used than out has received, so some remain as long as out is
            // short of size and the outer loop always advances.
            for (size_t i = 0; i < chunk && next < fresh.size(); ++i) out.push_back(fresh[next++]);
        }
    }
    out.resize(size);
    return out;
}

std::vector<uint8_t> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<uint8_t> FixtureJpeg() {
    return ReadFileBytes(std::string(PAGINOR_SOURCE_DIR) + "/tests/zip/data/photo.jpg");
}

bool ZlibInflateRaw(const std::vector<uint8_t>& stream, std::vector<uint8_t>& out) {
    z_stream z{};
    // Negative window bits select a raw stream without zlib header or checksum; 15 allows the full
    // 32 KB window.
    if (inflateInit2(&z, -15) != Z_OK) return false;
    out.clear();
    std::vector<uint8_t> buffer(1 << 16);
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    int rc;
    do {
        z.next_out = buffer.data();
        z.avail_out = static_cast<uInt>(buffer.size());
        rc = inflate(&z, Z_NO_FLUSH);
        // What is left of avail_out tells how much was written. Output is added before the result
        // is tested, so a failed call still leaves the part decoded so far.
        out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - z.avail_out));
    } while (rc == Z_OK);
    // A truncated stream ends the loop with an error code, and bytes left after the last block
    // count as a failure too.
    bool ok = rc == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    return ok;
}

std::vector<uint8_t> Deflate(const std::vector<uint8_t>& input, int level, std::string* error,
                             size_t chunk) {
    size_t pos = 0;
    std::vector<uint8_t> out;
    auto read = [&](uint8_t* buf, size_t size) -> long {
        // chunk caps each read, which lets a test feed the coder in small pieces. At the end of
        // the input the minimum is 0, and so a chunk of 0 would look like empty input.
        size_t n = std::min({size, chunk, input.size() - pos});
        if (n) std::memcpy(buf, input.data() + pos, n);
        pos += n;
        return static_cast<long>(n);
    };
    auto write = [&](const uint8_t* data, size_t size) {
        out.insert(out.end(), data, data + size);
        return true;
    };
    std::string text = DeflateCompress(level, read, write);
    // The text is passed on only if the caller asked for it; the output so far is returned in
    // either case.
    if (error) *error = text;
    return out;
}

}  // namespace ziptest
