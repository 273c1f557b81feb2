#include "layout/initial_word.h"

#include "layout/text_units.h"

namespace nsPDFData {

bool IsInitialLetter(wchar_t c) {
    if ((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z')) return true;
    if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;   // Latin-1 and Extended
    if (c >= 0x1E00 && c <= 0x1EFF) return true;                  // Latin Extended Additional
    if (c >= 0x386 && c <= 0x3FF) return c != 0x387;              // Greek, less its ano teleia
    return c >= 0x400 && c <= 0x52F && (c < 0x482 || c > 0x489);  // Cyrillic, less its signs
}

bool InitialStartsWord(const CTextWord& initial, const CTextWord& rest) {
    if (Utf16Length(initial.text) != 1 || !IsInitialLetter(initial.text[0])) return false;
    return !rest.text.empty() && IsInitialLetter(rest.text[0]) && !rest.followsSpace;
}

}  // namespace nsPDFData
