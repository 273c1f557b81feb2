/*
 * Closes the gaps in a file by sliding the kept bytes down over the cut ones, then trims the tail.
 * CutFileSpans sorts the spans and checks them all before the first write, then hands each stretch
 * after a cut to MoveDown, front to back. The moves use positioned reads and writes, so the
 * descriptor's own offset neither matters nor changes.
 */
#include "util/file_cuts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Moves [from, end) down to `to` (to <= from), a buffer at a time.
bool MoveDown(int fd, uint64_t from, uint64_t end, uint64_t to, std::vector<char>& buffer) {
    // Going upward matters where source and target overlap: with to <= from, a write lands only on
    // bytes already read.
    while (from < end) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(buffer.size(), end - from));
        const ssize_t got = ::pread(fd, buffer.data(), want, static_cast<off_t>(from));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            if (got == 0) errno = EIO;  // the file got shorter under us
            return false;
        }
        size_t put = 0;
        while (put < static_cast<size_t>(got)) {
            const ssize_t n = ::pwrite(fd, buffer.data() + put, static_cast<size_t>(got) - put,
                                       static_cast<off_t>(to + put));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            put += static_cast<size_t>(n);
        }
        from += static_cast<uint64_t>(got);
        to += static_cast<uint64_t>(got);
    }
    return true;
}

}  // namespace

bool CutFileSpans(int fd, std::vector<ByteSpan> spans) {
    spans.erase(
        std::remove_if(spans.begin(), spans.end(), [](const ByteSpan& s) { return s.length == 0; }),
        spans.end());
    if (spans.empty()) return true;
    std::sort(spans.begin(), spans.end(),
              [](const ByteSpan& a, const ByteSpan& b) { return a.offset < b.offset; });
    struct stat info {};
    if (::fstat(fd, &info) != 0) return false;
    const uint64_t size = static_cast<uint64_t>(info.st_size);
    for (size_t k = 0; k < spans.size(); ++k) {
        const uint64_t end = spans[k].offset + spans[k].length;
        const uint64_t next = k + 1 < spans.size() ? spans[k + 1].offset : size;
        // The first test catches an end that wraps past 64 bits, the second an overlap or a span
        // past the file's end. Touching spans pass and leave an empty stretch between them.
        if (end < spans[k].offset || end > next) {
            errno = EINVAL;
            return false;
        }
    }
    std::vector<char> buffer(1 << 16);
    // With size 100 and spans 10+5 and 40+10, [15, 40) goes to 10 and [50, 100) to 35, so the file
    // is cut to 85.
    uint64_t to = spans.front().offset;
    for (size_t k = 0; k < spans.size(); ++k) {
        const uint64_t from = spans[k].offset + spans[k].length;
        const uint64_t end = k + 1 < spans.size() ? spans[k + 1].offset : size;
        if (!MoveDown(fd, from, end, to, buffer)) return false;
        to += end - from;
    }
    return ::ftruncate(fd, static_cast<off_t>(to)) == 0;
}
