#pragma once

// Widening of ASCII-only text (digits, hex digits, signs), which needs no conversion.

#include <string>
#include <string_view>

inline std::wstring WidenAscii(std::string_view ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}
