#pragma once
// Raw deflate compression (RFC 1951): lazy-matching LZ77 over a 32 KiB window with hash
// chains, followed by stored, fixed-code or dynamic-code blocks.

#include <cstdint>
#include <string>

#include "zip/deflate_stream.h"

// The level every ZIP entry is compressed with.
constexpr int kZipDeflateLevel = 8;

// Compresses everything `read` gives into one raw deflate stream handed to `write`, ending
// with a final block padded to a whole byte. Levels 1 to 8 are accepted. Returns an error
// text, empty on success; a read error, a failed write or a broken internal check sets it.
std::string DeflateCompress(int level, const DeflateReadFn& read, const DeflateWriteFn& write);

// The general purpose flag bits of a ZIP entry deflated at `level`.
uint16_t DeflateLevelFlags(int level);
