#pragma once
// Inputs and helpers shared by the ZIP and deflate tests.

#include <cstdint>
#include <string>
#include <vector>

#include "zip/deflate_stream.h"

namespace ziptest {

std::vector<uint8_t> RandomBytes(size_t size, uint32_t seed);

// English-like text from a fixed vocabulary, seeded.
std::vector<uint8_t> WordText(size_t size, uint32_t seed);

// Text in which chunks repeat from 32,000 to 33,000 bytes further back, around the window's
// distance limit.
std::vector<uint8_t> FarRepeatText(size_t size, uint32_t seed);

// The fixture photo (a real JPEG file).
std::vector<uint8_t> FixtureJpeg();

std::vector<uint8_t> ReadFileBytes(const std::string& path);

// Raw inflate with zlib; ok only when the stream ends exactly at the end of the data.
bool ZlibInflateRaw(const std::vector<uint8_t>& stream, std::vector<uint8_t>& out);

// Compresses `input` with our coder, reading it in chunks of at most `chunk` bytes.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& input, int level = 8,
                             std::string* error = nullptr, size_t chunk = SIZE_MAX);

}  // namespace ziptest
