#pragma once

// Cutting byte spans out of a file that is already written, in place.

#include <cstdint>
#include <vector>

struct ByteSpan {
    uint64_t offset = 0;
    uint64_t length = 0;
};

// Removes the spans from the file open for reading and writing on `fd`: what follows each
// moves up, and the file gets shorter by their total. The spans may come in any order but must
// not overlap or pass the file's end (EINVAL, nothing changed). False with errno set when a
// read, a write or the shortening fails; the file is then left part moved.
bool CutFileSpans(int fd, std::vector<ByteSpan> spans);
