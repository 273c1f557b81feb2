/*
 * Writes wide text as UTF-8 to one file at a time; a failed write sticks until the next Open, so
 * later writes are skipped and Close returns false.
 */
#include "writers/docx/part_stream.h"

#include "util/text_convert.h"

CPartStream::~CPartStream() {
    if (file_) std::fclose(file_);
}

bool CPartStream::Open(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = std::fopen(path.c_str(), "wb");
    failed_ = file_ == nullptr;
    return file_ != nullptr;
}

void CPartStream::Write(const std::wstring& text) {
    if (!file_ || failed_ || text.empty()) return;
    buffer_ = WideToUtf8(text);
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) failed_ = true;
}

bool CPartStream::Close() {
    if (!file_) return false;
    // Taken before the close, which must run even when the flush fails.
    const bool flushed = std::fflush(file_) == 0;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return flushed && closed && !failed_;
}
