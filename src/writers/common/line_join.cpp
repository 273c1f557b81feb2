#include "writers/common/line_join.h"

namespace {

bool IsHyphen(wchar_t c) {
    return c == L'-' || c == 0x2010 || c == 0x00AD;  // hyphen-minus, hyphen, soft hyphen
}

// Letters of the alphabetic scripts that break words with a hyphen: Latin, Greek, Cyrillic.
// Locale free: the program's locale is not the text's.
bool IsLetter(wchar_t c) {
    if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z')) return true;
    return c >= 0xC0 && c < 0x530 && c != 0xD7 && c != 0xF7;
}

}  // namespace

bool JoinsNextLine(const std::wstring& lineEnd) {
    const size_t n = lineEnd.size();
    return n >= 2 && IsHyphen(lineEnd[n - 1]) && IsLetter(lineEnd[n - 2]);
}
