/*
 * Holds the update's decisions as small functions that do no network or file work. Version texts
 * are split into numbers before being compared, addresses and file names are checked character by
 * character, and download results become success flags or display texts. Two values are
 * process-wide, the program version and the authority file, each kept in a function-local static
 * behind a getter and a setter.
 */
#include "update/core/update_rules.h"

#include <cwctype>
#include <vector>

#ifndef PAGINOR_VERSION
#define PAGINOR_VERSION "0.0.0.0"
#endif

namespace {

bool SplitVersion(const std::wstring& text, std::vector<uint64_t>& parts) {
    parts.clear();
    uint64_t value = 0;
    int digits = 0;
    // The loop runs one step past the end so that the end closes the last part as a dot does.
    // "5.2" gives 5 and 2; "", "5." and "5..2" fail for a part without digits, and a part of more
    // than 9 digits fails too.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == L'.') {
            if (digits == 0) return false;
            parts.push_back(value);
            value = 0;
            digits = 0;
        } else if (text[i] >= L'0' && text[i] <= L'9') {
            if (++digits > 9) return false;
            value = value * 10 + static_cast<uint64_t>(text[i] - L'0');
        } else {
            return false;
        }
    }
    return !parts.empty();
}

// Rounds up, so 1 byte shows as 1 and 1025 bytes as 2.
int64_t Kb(int64_t bytes) {
    return bytes <= 0 ? 0 : (bytes + 1023) / 1024;
}

std::wstring& VersionStore() {
    static std::wstring version = [] {
        std::wstring text;
        for (const char* c = PAGINOR_VERSION; *c; ++c) text += static_cast<wchar_t>(*c);
        return text;
    }();
    return version;
}

}  // namespace

bool IsDottedVersion(const std::wstring& text) {
    std::vector<uint64_t> parts;
    return SplitVersion(text, parts);
}

int CompareVersions(const std::wstring& a, const std::wstring& b, bool& valid) {
    std::vector<uint64_t> left;
    std::vector<uint64_t> right;
    valid = SplitVersion(a, left) && SplitVersion(b, right);
    if (!valid) return 0;
    const size_t count = std::max(left.size(), right.size());
    left.resize(count, 0);
    right.resize(count, 0);
    for (size_t i = 0; i < count; ++i) {
        if (left[i] != right[i]) return left[i] < right[i] ? -1 : 1;
    }
    return 0;
}

bool IsNewerVersion(const std::wstring& program, const std::wstring& offered) {
    bool valid = false;
    // The comparison must stand left of &&, since it sets valid. An invalid text on either side
    // gives false.
    return CompareVersions(program, offered, valid) < 0 && valid;
}

bool IsHttpsUrl(const std::wstring& url) {
    const std::wstring scheme = L"https://";
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
        if (static_cast<wchar_t>(std::towlower(url[i])) != scheme[i]) return false;
    }
    const wchar_t first = url[scheme.size()];
    // One of these right after the scheme means that the host is empty.
    if (first == L'/' || first == L'?' || first == L'#' || first == L'@') return false;
    for (wchar_t c : url) {
        if (c <= L' ' || c == 0x7F) return false;
    }
    return true;
}

// A query is not cut off: "ad.png?x=1" gives an empty result because of the "?". So does an
// address ending in "/".
std::wstring AdvertFileName(const std::wstring& url) {
    const size_t slash = url.rfind(L'/');
    const std::wstring name = slash == std::wstring::npos ? url : url.substr(slash + 1);
    if (name.empty() || name[0] == L'.') return {};
    for (wchar_t c : name) {
        const bool ok = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') ||
                        (c >= L'0' && c <= L'9') || c == L'.' || c == L'-' || c == L'_';
        if (!ok) return {};
    }
    return name;
}

bool DownloadSucceeded(int status, int64_t contentLength, int64_t fileSize, int readResult) {
    if (status != 200 && status != 206) return false;
    // With a known length the file size alone decides; readResult counts only when the length is 0
    // or missing.
    return contentLength > 0 ? fileSize == contentLength : readResult == 1;
}

std::wstring DownloadFailureText(int status, bool askedRange) {
    switch (status) {
        case 200:
        case 206:
            // A 200 to a range request means the server sent the whole file instead of the part
            // asked for.
            return askedRange && status == 200 ? L"Read Error ( not support range )"
                                               : L"Read Error";
        case 403:
            return L"403 error : Forbidden";
        case 404:
            return L"404 error : Not Found";
        case 407:
            return L"407 error : Proxy Authentication Required";
        default:
            return L"Download Error, status code : " + std::to_wstring(status);
    }
}

ProgressTexts MakeProgressTexts(int64_t received, int64_t total, int64_t speed) {
    ProgressTexts texts;
    texts.speed = std::to_wstring(Kb(speed)) + L" Kb / S";
    const std::wstring sizes =
        L"(" + std::to_wstring(Kb(received)) + L" Kb / " + std::to_wstring(Kb(total)) + L" Kb)";
    // Without a content length the time left cannot be told, whatever the speed.
    if (speed > 0 && total > 0) {
        const int64_t left = total > received ? total - received : 0;
        // Rounds up: with 1536 of 4096 bytes received at 1000 per second, 2560 are left, which
        // shows 3 seconds.
        const int64_t seconds = (left + speed - 1) / speed;
        texts.time = std::to_wstring(seconds / 60) + L" minitus " + std::to_wstring(seconds % 60) +
                     L" seconds " + sizes;
    } else {
        texts.time = L"Unknown, " + sizes;
    }
    if (total > 0 && received > 0) {
        // Rounds down: 1536 of 4096 is 37. Until a byte has arrived, or with no total, the value
        // stays -1 and the text empty.
        texts.percentValue = static_cast<int>(received * 100 / total);
        texts.percent = std::to_wstring(texts.percentValue);
    }
    return texts;
}

std::wstring ProgramVersion() {
    return VersionStore();
}

void SetProgramVersion(const std::wstring& version) {
    VersionStore() = version;
}

namespace {
std::string& CaFileStore() {
    static std::string path;
    return path;
}
}  // namespace

std::string TrustedCaFile() {
    return CaFileStore();
}

void SetTrustedCaFile(const std::string& path) {
    CaFileStore() = path;
}
