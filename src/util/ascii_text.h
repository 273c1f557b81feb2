#pragma once

// ASCII-only text helpers that need no conversion and no locale.

#include <string>
#include <string_view>

inline std::wstring WidenAscii(std::string_view ascii) {
    return std::wstring(ascii.begin(), ascii.end());
}

// Lower-cases the ASCII letters A-Z and leaves every other byte as it is.
inline std::string LowerAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}
