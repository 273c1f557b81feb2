#pragma once

// The UTF-8 coding shared by the text conversions; no locale involved.

#include <cstdint>
#include <string>
#include <string_view>

namespace utf8 {

inline bool IsCodePoint(wchar_t ch) {
    const auto v = static_cast<uint32_t>(ch);
    return v < 0xD800 || (v >= 0xE000 && v <= 0x10FFFF);
}

// Decodes up to the first NUL. Lenient: each maximal ill-formed subsequence becomes U+FFFD and
// the result is true. Strict: stops and returns false at the first ill-formed sequence.
bool Decode(std::string_view bytes, std::wstring& out, bool strict);

// Encodes up to the first NUL. Lenient: a value that is not a code point becomes U+FFFD.
// Strict: returns false at the first such value.
bool Encode(std::wstring_view text, std::string& out, bool strict);

}  // namespace utf8
