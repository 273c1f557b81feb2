/*
 * Reads one regular file while counting its bytes and updating their CRC-32, so both describe the
 * whole file only after Read has returned 0.
 */
#include "zip/zip_source_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "zip/crc32.h"

CZipSourceFile::~CZipSourceFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool CZipSourceFile::Open(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd_ < 0) return false;
    struct stat st {};
    // Checks the opened descriptor rather than the path, so the file tested is the one read. On
    // refusal the destructor closes it.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    int flags = ::fcntl(fd_, F_GETFL);
    // Non-blocking mode served the opening only.
    if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
    size_ = static_cast<uint64_t>(st.st_size);
    readOnly_ = (st.st_mode & S_IWUSR) == 0;
    modified_ = st.st_mtim.tv_sec;
    accessed_ = st.st_atim.tv_sec;
    // Stays in place when the file system or platform gives no creation time.
    created_ = modified_;
    ReadTimes();
    return true;
}

// The creation time, where the file system keeps one.
void CZipSourceFile::ReadTimes() {
#ifdef STATX_BTIME
    struct statx sx {};
    if (::statx(fd_, "", AT_EMPTY_PATH, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME))
        created_ = static_cast<std::time_t>(sx.stx_btime.tv_sec);
#endif
}

long CZipSourceFile::Read(uint8_t* buffer, size_t size) {
    for (;;) {
        ssize_t n = ::read(fd_, buffer, size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        bytesRead_ += static_cast<uint64_t>(n);
        crc_ = UpdateCrc32(crc_, buffer, static_cast<size_t>(n));
        return static_cast<long>(n);
    }
}
