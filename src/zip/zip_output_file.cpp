/*
 * Collects appended bytes in a buffer and writes them to one descriptor. `position_` counts
 * buffered bytes too, so it runs ahead of the descriptor's offset until a flush. Rewrite therefore
 * flushes, seeks back, overwrites and returns to the end.
 */
#include "zip/zip_output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "util/output_file.h"

namespace {
constexpr size_t kBufferSize = 1 << 16;
}

CZipOutputFile::~CZipOutputFile() {
    // Does not flush: bytes still buffered are lost unless Close ran first.
    if (fd_ >= 0) ::close(fd_);
}

bool CZipOutputFile::Create(const std::string& path, const JobSignals& jobSignals) {
    // A staging file is written through the descriptor it was made with, never made anew.
    fd_ = OpenOutputDescriptor(path);
    path_ = path;
    signals_ = jobSignals;
    position_ = 0;
    buffer_.clear();
    buffer_.reserve(kBufferSize);
    return signals_.NotedWrite(fd_ >= 0, path);
}

bool CZipOutputFile::WriteAll(const uint8_t* data, size_t size) {
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop goes on with the rest.
        ssize_t n = ::write(fd_, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;  // a write that takes nothing: the disk is full
        if (n <= 0) return signals_.NotedWrite(false, path_);
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool CZipOutputFile::Flush() {
    if (fd_ < 0) return false;
    bool ok = WriteAll(buffer_.data(), buffer_.size());
    // Emptied even after a failure, so the same bytes are not sent twice.
    buffer_.clear();
    return ok;
}

bool CZipOutputFile::Write(const void* data, size_t size) {
    if (fd_ < 0) return false;
    position_ += size;
    const auto* bytes = static_cast<const uint8_t*>(data);
    // With 60000 bytes buffered, 10000 more would exceed 65536: the buffer is flushed and the new
    // bytes start it afresh. Pieces of 65536 or more bypass it, after the flush that keeps the
    // order.
    if (buffer_.size() + size > kBufferSize) {
        if (!Flush()) return false;
        if (size >= kBufferSize) return WriteAll(bytes, size);
    }
    buffer_.insert(buffer_.end(), bytes, bytes + size);
    return true;
}

bool CZipOutputFile::Rewrite(uint64_t offset, const std::vector<uint8_t>& bytes, bool& seekFailed) {
    seekFailed = false;
    if (!Flush()) return false;
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0) {
        seekFailed = true;
        return false;
    }
    bool written = WriteAll(bytes.data(), bytes.size());
    // Returns to the end even after a failed write.
    if (::lseek(fd_, static_cast<off_t>(position_), SEEK_SET) < 0) {
        seekFailed = true;
        return false;
    }
    return written;
}

bool CZipOutputFile::Close() {
    if (fd_ < 0) return false;
    bool ok = Flush();
    if (!signals_.NotedWrite(::close(fd_) == 0, path_)) ok = false;
    fd_ = -1;
    return ok;
}
