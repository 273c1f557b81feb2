#include "engine/text/glyph_names.h"

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <cstring>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexLetter(char c) {
    return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsHexDigit(char c) {
    return IsDigit(c) || IsHexLetter(c);
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

// Leading digits of `s`, stopping at the first other character; saturates instead of
// overflowing (a value that large is not a code anyway).
int64_t ReadNumber(const char* s, bool hex) {
    int64_t value = 0;
    for (; *s && (hex ? IsHexDigit(*s) : IsDigit(*s)); ++s) {
        value = value * (hex ? 16 : 10) + (hex ? HexValue(*s) : *s - '0');
        if (value > 0x7FFFFFFF) return 0x7FFFFFFF;
    }
    return value;
}

}  // namespace

int32_t GlyphListValue(const char* name) {
    if (!name || !*name) return 0;
    const int strict = fz_unicode_from_glyph_name_strict(name);
    if (strict > 0) return strict;
    int64_t code = 0;
    if (std::strncmp(name, "uni", 3) == 0)
        code = ReadNumber(name + 3, true);
    else if (name[0] == 'u')
        code = ReadNumber(name + 1, true);
    else if (name[0] == 'a' && name[1] && name[2])
        code = ReadNumber(name + 1, false);
    return code > 0 && code <= 0x10FFFF ? static_cast<int32_t>(code) : 0;
}

int32_t SuffixedGlyphListValue(const char* name) {
    if (!name) return 0;
    const char* dot = std::strchr(name, '.');
    if (!dot || dot == name) return 0;
    // Longer bases are no glyph-list names; the buffer bounds the copy.
    char base[64] = {0};
    const size_t len = static_cast<size_t>(dot - name);
    if (len >= sizeof base) return 0;
    std::memcpy(base, name, len);
    return GlyphListValue(base);
}

bool NamesSpellHex(const char* const names[256]) {
    for (int i = 0; i < 256; ++i) {
        const char* s = names[i];
        if (!s) continue;
        const size_t len = std::strlen(s);
        if (len == 3 && IsLetter(s[0]) && IsHexDigit(s[1]) && IsHexDigit(s[2]) &&
            (IsHexLetter(s[1]) || IsHexLetter(s[2])))
            return true;
        if (len == 2 && IsHexDigit(s[0]) && IsHexDigit(s[1]) &&
            (IsHexLetter(s[0]) || IsHexLetter(s[1])))
            return true;
    }
    return false;
}

int32_t CodeFromGlyphName(const char* s, bool hex) {
    if (!s) return -1;
    const size_t len = std::strlen(s);
    bool skipDecimalRule = false;
    if (hex) {
        if (len == 3 && IsLetter(s[0]) && IsHexDigit(s[1]) && IsHexDigit(s[2]))
            return static_cast<int32_t>(ReadNumber(s + 1, true));
        if (len == 2 && IsHexDigit(s[0]) && IsHexDigit(s[1]))
            return static_cast<int32_t>(ReadNumber(s, true));
        skipDecimalRule = true;
    }
    if (!skipDecimalRule && len >= 2 && len <= 4 && IsDigit(s[0]) && IsDigit(s[1]))
        return static_cast<int32_t>(ReadNumber(s, false));
    if (len >= 3 && len <= 5 && IsDigit(s[1]) && IsDigit(s[2]))
        return static_cast<int32_t>(ReadNumber(s + 1, false));
    if (len >= 4 && len <= 6 && IsDigit(s[2]) && IsDigit(s[3]))
        return static_cast<int32_t>(ReadNumber(s + 2, false));
    if (len >= 7 && std::strncmp(s, "uni", 3) == 0 && IsHexDigit(s[3]) && IsHexDigit(s[4]) &&
        IsHexDigit(s[5]) && IsHexDigit(s[6]))
        return static_cast<int32_t>(ReadNumber(s + 3, true));
    return -1;
}

bool MapUnmappedGlyphNames(pdf_font_desc* font, const char* const names[256], CaptureState& state) {
    if (!font || !font->cid_to_ucs || font->cid_to_ucs_len < 256 || !names) return false;
    bool fromNames = false;
    for (int i = 0; i < 256; ++i) {
        const char* name = names[i];
        if (!name) {
            // The engine marks a code without a name as unknown; a space reads better.
            if (font->cid_to_ucs[i] == FZ_REPLACEMENT_CHARACTER) font->cid_to_ucs[i] = ' ';
            continue;
        }
        if (GlyphListValue(name) != 0) continue;
        // A variant such as "two.lf" or "a.sc" is the letter of its base name.
        const int32_t variant = SuffixedGlyphListValue(name);
        if (variant > 0 && variant <= 0xFFFF) {
            font->cid_to_ucs[i] = static_cast<unsigned short>(variant);
            continue;
        }
        if (state.glyphNameScanDone <= 0) {
            state.hexGlyphNames = NamesSpellHex(names) ? 1 : 0;
            state.glyphNameScanDone = 1;
        }
        // A name nothing maps (".notdef" included) reads as a space, never as U+FFFD inside a
        // word: the engine would turn a 0 entry into U+FFFD, so the space is stored directly.
        const int32_t code = std::strcmp(name, ".notdef") == 0
                                 ? -1
                                 : CodeFromGlyphName(name, state.hexGlyphNames == 1);
        if (code >= 0 && code <= 0xFFFF) {
            font->cid_to_ucs[i] = code == 0 ? ' ' : static_cast<unsigned short>(code);
            fromNames = true;
        } else {
            font->cid_to_ucs[i] = ' ';
        }
    }
    return fromNames;
}
