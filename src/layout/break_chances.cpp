/*
 * Finds the first place inside a word where a line may break and expresses it as a share of the
 * word's width. LeadingPieceShare walks the gaps between neighbouring characters from the left,
 * BreaksAfter judges a gap mainly by the characters on its two sides, and the first gap allowed
 * decides the result.
 */
#include "layout/break_chances.h"

#include <string>

#include "util/complex_script.h"

namespace nsPDFData {

namespace {

// Characters a line never starts with, and those it never ends with.
bool NeverStarts(wchar_t c) {
    static const std::wstring marks =
        L",.:;!?)]}%\x3001\x3002\xFF0C\xFF0E\x30FB\xFF1A\xFF1B\xFF1F\xFF01\x30FC\xFF09\x300D"
        L"\x300F\x3011\x3009\x300B\x3015\xFF3D\xFF5D\x3041\x3043\x3045\x3047\x3049\x3063\x3083"
        L"\x3085\x3087\x308E\x30A1\x30A3\x30A5\x30A7\x30A9\x30C3\x30E3\x30E5\x30E7\x30EE\x30F5"
        L"\x30F6\x3005\x303B\x309B\x309C";
    return marks.find(c) != std::wstring::npos;
}

bool NeverEnds(wchar_t c) {
    static const std::wstring marks = L"([{\xFF08\x300C\x300E\x3010\x3008\x300A\x3014\xFF3B\xFF5B";
    return marks.find(c) != std::wstring::npos;
}

// A letter of any script or a digit, whatever the process locale.
bool IsAlnum(wchar_t c) {
    return (c >= L'0' && c <= L'9') || !IsScriptless(c);
}

// Whether a line may break between text[i] and text[i + 1].
bool BreaksAfter(const std::wstring& text, size_t i) {
    const wchar_t c = text[i];
    const wchar_t next = text[i + 1];
    // Comes before the East Asian rule, which would otherwise allow a break between an ideograph
    // and the full stop after it.
    if (NeverStarts(next) || NeverEnds(c)) return false;
    if (IsEastAsianChar(c) || IsEastAsianChar(next)) return true;
    switch (c) {
        case L'-':
        case 0x2010:
            // "well-known" may break after its hyphen, while "-5" may not, as nothing stands
            // before the sign.
            return i > 0 && IsAlnum(text[i - 1]) && IsAlnum(next);
        case L'\\':
        case L'/':
        case 0x2013:
        case 0x2014:
            return true;
        case L')':
        case L']':
        case L'}':
            return next == L'(' || next == L'[' || next == L'{';
        default:
            return false;
    }
}

}  // namespace

float LeadingPieceShare(const CTextWord& word) {
    const std::wstring& text = word.text;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (!BreaksAfter(text, i)) continue;
        if (word.charBoxes.size() == text.size() && word.w > 0) {
            const RectF& box = word.charBoxes[i];
            const float share = (box.x + box.w - word.x) / word.w;
            if (share > 0 && share <= 1) return share;
        }
        // Without one box per character, or with a share out of range, characters count as equally
        // wide: "and/or" gives 4/6.
        return static_cast<float>(i + 1) / static_cast<float>(text.size());
    }
    return 1;
}

}  // namespace nsPDFData
