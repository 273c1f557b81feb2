#pragma once
// The callbacks through which the deflate coder reads its input and hands over its output.

#include <cstddef>
#include <cstdint>
#include <functional>

// Reads up to `size` bytes; returns the number read, 0 at the end of the input, -1 on an error.
using DeflateReadFn = std::function<long(uint8_t* buffer, size_t size)>;

// Takes `size` compressed bytes; returns false when they could not be written.
using DeflateWriteFn = std::function<bool(const uint8_t* data, size_t size)>;
