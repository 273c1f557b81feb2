#pragma once

#include <cstddef>
#include <string>

namespace nsPDFData {

// Length of a text in UTF-16 code units, the unit in which word lengths are compared.
inline size_t Utf16Length(const std::wstring& text) {
    size_t n = 0;
    for (wchar_t ch : text) n += static_cast<unsigned long>(ch) > 0xFFFF ? 2 : 1;
    return n;
}

}  // namespace nsPDFData
