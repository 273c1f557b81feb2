#pragma once
// A small independent RFC 1951 decoder for the tests: it decodes a raw deflate stream and
// reports the structure the coder chose (block types, code counts, match distances).

#include <cstdint>
#include <string>
#include <vector>

struct DeflateBlockInfo {
    int type = 0;  // 0 stored, 1 fixed codes, 2 dynamic codes
    bool last = false;
    size_t outputBytes = 0;  // decoded bytes of this block
};

struct DeflateWalk {
    bool ok = false;
    std::string error;
    std::vector<uint8_t> output;
    std::vector<DeflateBlockInfo> blocks;
    size_t bytesConsumed = 0;  // whole bytes of the stream up to and including the last block
    unsigned maxDistance = 0;
    unsigned literals = 0;
    unsigned matches = 0;
    unsigned maxMatchLength = 0;
};

DeflateWalk WalkDeflate(const std::vector<uint8_t>& stream);
