/*
 * Writes and copies whole files by two routes. Replacing and appending go through stdio in
 * WriteChunks, or fopen directly in CopyFileBytes; files that must not exist yet come from
 * MakeNewOutputFile as descriptors and are filled by WriteAll. On both routes a file counts as
 * written only when its close succeeds too, since a delayed write error may first show there.
 * Where a JobSignals is passed, each step's result goes through NotedWrite straight after the
 * call, while errno still belongs to it.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "util/file_helpers.h"
#include "util/job_signals.h"
#include "util/output_file.h"
#include "util/text_convert.h"

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Opens the file in the given mode, writes every chunk and closes it; true only when the open,
// every write and the close succeeded.
bool WriteChunks(const std::string& path, const char* mode,
                 std::initializer_list<std::string_view> chunks, const JobSignals& jobSignals) {
    // A NUL inside the path would silently name another file.
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    std::FILE* file = std::fopen(path.c_str(), mode);
    if (!jobSignals.NotedWrite(file != nullptr, path)) return false;
    bool ok = true;
    for (std::string_view chunk : chunks) {
        if (!ok) break;
        if (!chunk.empty()) ok = std::fwrite(chunk.data(), 1, chunk.size(), file) == chunk.size();
    }
    // Noted before fclose, which may change errno.
    ok = jobSignals.NotedWrite(ok, path);
    // The close stands left of && so that it runs after a failed write as well; otherwise the
    // stream would leak.
    return jobSignals.NotedWrite(std::fclose(file) == 0, path) && ok;
}

// Writes all of `bytes` to `fd`; false with errno set when a write fails.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so one is supplied for the caller to report.
            if (n == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Closes `fd`; false with errno set when the close reports a lost write.
bool Closed(int fd) {
    // On Linux an interrupted close has already released the descriptor. Calling it again could
    // close one that another thread has just opened, so EINTR counts as closed.
    return ::close(fd) == 0 || errno == EINTR;
}

// Copies what is left of `in` into `out`; false with errno set when a read or write fails.
bool CopyAll(int in, int out) {
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!WriteAll(out, std::string_view(buffer, static_cast<size_t>(n)))) return false;
    }
}

}  // namespace

bool WriteUtf8File(const std::string& path, const std::wstring& text,
                   const JobSignals& jobSignals) {
    if (text.empty()) return false;
    // The converted text is a temporary that lives until this whole statement ends, so the view of
    // it stays valid during the write.
    return WriteChunks(path, "wb", {WideToUtf8(text)}, jobSignals);
}

bool WriteNarrowFile(const std::string& path, const std::string& bytes,
                     const JobSignals& jobSignals) {
    if (bytes.empty()) return false;
    return WriteChunks(path, "wb", {bytes}, jobSignals);
}

bool WriteNarrowLines(const std::vector<std::string>& lines, const std::string& path,
                      std::size_t start, std::size_t limit, const JobSignals& jobSignals) {
    if (lines.empty()) return false;
    std::string bytes;
    for (std::size_t i = start; i < lines.size() && i < limit; ++i) bytes += lines[i];
    return WriteChunks(path, "wb", {bytes}, jobSignals);
}

bool WriteNarrowTextFile(const std::string& path, const std::wstring& text,
                         const JobSignals& jobSignals) {
    if (path.empty()) return false;
    const std::string bytes = WideToNarrowChs(text);
    const int fd = MakeNewOutputFile(path);
    if (!jobSignals.NotedWrite(fd >= 0, path)) return false;
    const bool written = jobSignals.NotedWrite(WriteAll(fd, bytes), path);
    // Closed comes first so that the descriptor is given back even when the write failed.
    return jobSignals.NotedWrite(Closed(fd), path) && written;
}

bool WriteBytesToFile(const std::string& path, const void* bytes, std::size_t count,
                      const JobSignals& jobSignals) {
    // A null pointer is accepted only with a count of 0, where the empty chunk is never read.
    if (bytes == nullptr && count != 0) return false;
    return WriteChunks(path, "wb", {std::string_view(static_cast<const char*>(bytes), count)},
                       jobSignals);
}

bool AppendUtf8TextFile(const std::string& path, const std::wstring& text) {
    // An empty text still appends the three mark bytes.
    return WriteChunks(path, "ab", {kUtf8Bom, WideToUtf8(text)}, JobSignals{});
}

bool CopyFileBytes(const std::string& from, const std::string& to) {
    if (from.find('\0') != std::string::npos || to.find('\0') != std::string::npos) return false;
    std::FILE* in = std::fopen(from.c_str(), "rb");
    if (in == nullptr) return false;
    std::FILE* out = std::fopen(to.c_str(), "wb");
    bool ok = out != nullptr;
    char buffer[65536];
    while (ok) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, in);
        if (n > 0) ok = std::fwrite(buffer, 1, n, out) == n;
        // A short read means the end of the file or an error, and only ferror tells them apart.
        // The bytes that came with it are already written by then.
        if (n < sizeof buffer) {
            ok = ok && !std::ferror(in);
            break;
        }
    }
    std::fclose(in);
    if (out != nullptr && std::fclose(out) != 0) ok = false;
    return ok;
}

bool CopyIntoNewFile(const std::string& from, const std::string& to) {
    if (from.find('\0') != std::string::npos) {
        errno = EINVAL;
        return false;
    }
    // O_NOFOLLOW refuses a link only as the last part of the path; links among its folders are
    // still followed.
    const int in = ::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return false;
    // Made only once the source is open, so a missing source leaves no empty target behind.
    const int out = MakeNewOutputFile(to);
    bool ok = out >= 0 && CopyAll(in, out);
    int code = errno;
    // A failed close replaces the saved code only when the copy had succeeded, so the caller sees
    // the first cause.
    if (out >= 0 && !Closed(out) && ok) {
        ok = false;
        code = errno;
    }
    ::close(in);
    errno = code;
    return ok;
}
