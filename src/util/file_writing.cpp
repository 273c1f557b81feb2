#include <cstdio>
#include <initializer_list>
#include <string_view>

#include "util/file_helpers.h"
#include "util/job_signals.h"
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
    ok = jobSignals.NotedWrite(ok, path);
    return jobSignals.NotedWrite(std::fclose(file) == 0, path) && ok;
}

}  // namespace

bool WriteUtf8File(const std::string& path, const std::wstring& text,
                   const JobSignals& jobSignals) {
    if (text.empty()) return false;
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
    return WriteChunks(path, "wb", {WideToNarrowChs(text)}, jobSignals);
}

bool WriteBytesToFile(const std::string& path, const void* bytes, std::size_t count,
                      const JobSignals& jobSignals) {
    if (bytes == nullptr && count != 0) return false;
    return WriteChunks(path, "wb", {std::string_view(static_cast<const char*>(bytes), count)},
                       jobSignals);
}

bool AppendUtf8TextFile(const std::string& path, const std::wstring& text) {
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
        if (n < sizeof buffer) {
            ok = ok && !std::ferror(in);
            break;
        }
    }
    std::fclose(in);
    if (out != nullptr && std::fclose(out) != 0) ok = false;
    return ok;
}
