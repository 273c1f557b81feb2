#include "util/font_names.h"

#include <string>

namespace {

std::string UpperAscii(const char* name) {
    std::string upper = name != nullptr ? name : "";
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return upper;
}

bool Contains(const std::string& text, const char* needle) {
    return text.find(needle) != std::string::npos;
}

}  // namespace

bool IsBoldFontName(const char* name) {
    std::string upper = UpperAscii(name);
    if (Contains(upper, "BOLD")) return true;
    // "ABCDEF+" marks a font subset; its letters say nothing about the style.
    if (upper.size() >= 7 && upper[6] == '+') upper.erase(0, 7);
    return Contains(upper, "BD");
}

bool IsItalicFontName(const char* name) {
    const std::string upper = UpperAscii(name);
    // "OBLIQU" also covers "OBLIQUE".
    return Contains(upper, "ITAL") || Contains(upper, "OBLIQU");
}
