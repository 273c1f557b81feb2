#include "util/font_names.h"

#include <cstring>

namespace {

char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Whether `text` holds `needle` (capitals) with its ASCII letters in either case; the name is
// read in place.
bool ContainsAnyCase(const char* text, const char* needle) {
    const size_t length = std::strlen(needle);
    for (; *text != '\0'; ++text) {
        size_t k = 0;
        while (k < length && UpperAscii(text[k]) == needle[k]) ++k;
        if (k == length) return true;
    }
    return false;
}

}  // namespace

bool IsBoldFontName(const char* name) {
    if (name == nullptr) return false;
    if (ContainsAnyCase(name, "BOLD")) return true;
    // "ABCDEF+" marks a font subset; its letters say nothing about the style.
    if (std::strlen(name) >= 7 && name[6] == '+') name += 7;
    return ContainsAnyCase(name, "BD");
}

bool IsItalicFontName(const char* name) {
    if (name == nullptr) return false;
    // "OBLIQU" also covers "OBLIQUE".
    return ContainsAnyCase(name, "ITAL") || ContainsAnyCase(name, "OBLIQU");
}
