#include "writers/common/part_output.h"

#include "util/utf8_codec.h"
#include "zip/crc32.h"

namespace {

// Wide characters held before they go to the file: a few KiB of UTF-8 a write.
constexpr std::size_t kChunk = 8192;

}  // namespace

CPartOutput::~CPartOutput() {
    if (file_) std::fclose(file_);
}

bool CPartOutput::Open(const std::string& path, const JobSignals& jobSignals) {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    toFile_ = true;
    pending_.clear();
    // A NUL inside the path would silently name another file.
    if (!path.empty() && path.find('\0') == std::string::npos) {
        file_ = std::fopen(path.c_str(), "wb");
    }
    signals_ = jobSignals;
    failed_ = !signals_.NotedWrite(file_ != nullptr, path);
    path_ = path;
    if (!failed_) pending_.reserve(kChunk);
    deflate_.reset();
    deflated_ = DeflatedPart{};
    return !failed_;
}

bool CPartOutput::OpenDeflated(const std::string& path, const JobSignals& jobSignals) {
    if (!Open(path, jobSignals)) return false;
    deflate_ = std::make_unique<CDeflateStream>(
        kZipDeflateLevel,
        [this](const uint8_t* data, size_t size) { return WriteBytes(data, size); });
    return true;
}

CPartOutput& CPartOutput::operator<<(std::wstring_view text) {
    if (failed_) return *this;
    if (toFile_ && pending_.empty() && text.size() >= kChunk) {
        // A large piece (a page's body) goes to the file without a copy.
        WriteOut(text);
        return *this;
    }
    pending_.append(text);
    if (toFile_ && pending_.size() >= kChunk) Flush();
    return *this;
}

void CPartOutput::WriteOut(std::wstring_view text) {
    if (!file_ || failed_ || text.empty()) return;
    // UTF-32 converts piece by piece to the same bytes as whole.
    bytes_.clear();
    utf8::Encode(text, bytes_, false);
    if (!deflate_) {
        WriteBytes(bytes_.data(), bytes_.size());
        return;
    }
    deflated_.crc =
        UpdateCrc32(deflated_.crc, reinterpret_cast<const uint8_t*>(bytes_.data()), bytes_.size());
    deflated_.size += bytes_.size();
    if (!deflate_->Write(bytes_.data(), bytes_.size())) failed_ = true;
}

bool CPartOutput::WriteBytes(const void* data, size_t size) {
    // A lost piece fails the part for good: a later write that reaches the file leaves a hole.
    if (!signals_.NotedWrite(std::fwrite(data, 1, size, file_) == size, path_)) failed_ = true;
    return !failed_;
}

void CPartOutput::Flush() {
    WriteOut(pending_);
    pending_.clear();
}

bool CPartOutput::Close() {
    if (!file_) return false;
    Flush();
    if (deflate_ && !failed_ && !deflate_->Finish().empty()) failed_ = true;
    deflate_.reset();
    const bool closed = signals_.NotedWrite(std::fclose(file_) == 0, path_);
    file_ = nullptr;
    pending_.clear();
    return closed && !failed_;
}

std::wstring CPartOutput::TakeText() {
    std::wstring text;
    if (!toFile_) text.swap(pending_);
    return text;
}

std::wstring PartText(const std::function<void(CPartOutput&)>& write) {
    CPartOutput out;
    write(out);
    return out.TakeText();
}

bool WritePartFile(const std::string& path, const std::function<void(CPartOutput&)>& write,
                   const JobSignals& jobSignals) {
    CPartOutput out;
    if (!out.Open(path, jobSignals)) return false;
    write(out);
    return out.Close();
}
