#pragma once

// Which characters a word processor sets as complex script (right-to-left, Indic and South-East
// Asian scripts): it takes their font and size from a run's complex-script properties.

#include <algorithm>
#include <string>

inline bool IsComplexScriptChar(wchar_t c) {
    // Hebrew, Arabic, Syriac, Thaana, the Indic scripts, Thai, Lao, Tibetan
    return (c >= 0x0590 && c <= 0x0FFF) || (c >= 0x1000 && c <= 0x109F) ||  // Myanmar
           (c >= 0x1780 && c <= 0x17FF) ||                                  // Khmer
           (c >= 0xFB1D && c <= 0xFDFF) ||  // Hebrew and Arabic presentation forms
           (c >= 0xFE70 && c <= 0xFEFF);
}

inline bool HasComplexScript(const std::wstring& text) {
    return std::any_of(text.begin(), text.end(), IsComplexScriptChar);
}
