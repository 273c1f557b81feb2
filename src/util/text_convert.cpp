/*
 * Wraps the UTF-8 codec in two manners: Utf8ToWide and WideToUtf8 pass false and keep whatever it
 * yields, while the others pass true and turn its refusal into empty text or -1.
 */
#include "util/text_convert.h"

#include <cstring>
#include <cwchar>
#include <limits>

#include "util/utf8_codec.h"

std::wstring Utf8ToWide(const std::string& utf8) {
    std::wstring out;
    utf8::Decode(utf8, out, false);
    return out;
}

std::string WideToUtf8(const std::wstring& text) {
    std::string out;
    utf8::Encode(text, out, false);
    return out;
}

std::wstring NarrowToWide(const std::string& text) {
    std::wstring out;
    if (!utf8::Decode(text, out, true)) out.clear();
    return out;
}

void CharsToWide(const char* src, std::wstring& out, int32_t /*count*/) {
    out = src != nullptr ? NarrowToWide(src) : std::wstring();
}

int32_t WideToChars(const wchar_t* src, char* buffer, uint32_t size) {
    if (src == nullptr) return -1;
    std::string bytes;
    if (!utf8::Encode(std::wstring_view(src, std::wcslen(src)), bytes, true)) return -1;
    // Keeps count + 1 below from overflowing int32_t.
    if (bytes.size() >= static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) return -1;
    const auto count = static_cast<int32_t>(bytes.size());
    // For "abc", size 3 copies three bytes and returns 0; size 2 or a null buffer copies nothing
    // and returns 4. Empty text returns 1.
    if (buffer != nullptr && size >= bytes.size() && count != 0) {
        std::memcpy(buffer, bytes.data(), bytes.size());
        return 0;
    }
    return count + 1;
}
