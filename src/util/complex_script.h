#pragma once

// Which characters a word processor sets as complex script (right-to-left, Indic and South-East
// Asian scripts): it takes their font and size from a run's complex-script properties; and
// which it sets in a run's East Asian font.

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

// Which characters a word processor sets in a run's East Asian font: ideographs, kana, Hangul,
// their punctuation and full-width forms.
inline bool IsEastAsianChar(wchar_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x2E80 && c <= 0x2FDF) ||
           (c >= 0x3000 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Characters of no script of their own (digits, marks, symbols), whatever the process locale: a
// word processor sets them in the script of the text beside them.
inline bool IsScriptless(wchar_t c) {
    if (c < 0x80) return !((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'));
    return (c >= 0xA0 && c <= 0xBF) || c == 0xD7 || c == 0xF7 || (c >= 0x2000 && c <= 0x2BFF);
}

inline bool HasEastAsianScript(const std::wstring& text) {
    return std::any_of(text.begin(), text.end(), IsEastAsianChar);
}
