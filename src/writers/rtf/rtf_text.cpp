/*
 * Turns numbers, lengths and wide text into RTF's ASCII. The escaping functions share AppendChar,
 * which picks the form of each character; text ends at its first NUL.
 */
#include "writers/rtf/rtf_text.h"

#include <charconv>

#include "util/number_format.h"
#include "util/saturating_cast.h"

namespace {

// The "?" is what a reader without Unicode support shows instead.
void AppendUnit(std::string& out, uint32_t unit) {
    out += "\\u";
    out += RtfNum(unit);
    out += '?';
}

// A no-break space becomes a plain blank, and the bullet U+2022 is written as the middle dot
// U+00B7.
void AppendChar(std::string& out, uint32_t c) {
    switch (c) {
        case L'\\':
            out += "\\\\";
            return;
        case L'{':
            out += "\\{";
            return;
        case L'}':
            out += "\\}";
            return;
        case 0x00A0:
            out += ' ';
            return;
        case 0x2022:
            AppendUnit(out, 0x00B7);
            return;
        case 0xFF08:
            out += "\\uc1\\u65288?";
            return;
        case 0xFF09:
            out += "\\uc1\\u65289?";
            return;
        default:
            break;
    }
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c <= 0xFFFF) {
        AppendUnit(out, c);
    } else if (c <= 0x10FFFF) {
        const uint32_t v = c - 0x10000;
        AppendUnit(out, 0xD800 + (v >> 10));
        AppendUnit(out, 0xDC00 + (v & 0x3FF));
    } else {
        AppendUnit(out, 0xFFFD);
    }
}

}  // namespace

std::string RtfNum(int64_t value) {
    // std::to_string of an integer never depends on the locale.
    return std::to_string(value);
}

void AppendRtfNum(std::string& out, int64_t value) {
    // The longest value takes 20 characters with its sign, so the conversion cannot run out of
    // room.
    char digits[24];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end.ptr);
}

std::string RtfTwips(float points) {
    return RtfNum(PointsToTwips(points));
}

// 1.99 points give 39 twips and -0.99 give -19.
int32_t TruncatedTwips(double points) {
    return TruncateToInt32(points * 20.0);
}

std::string RtfTruncatedTwips(double points) {
    return RtfNum(TruncatedTwips(points));
}

std::string EscapeRtfText(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t ch : text) {
        if (ch == 0) break;
        AppendChar(out, static_cast<uint32_t>(ch));
    }
    return out;
}

std::string EscapeRtfFontName(const std::wstring& name) {
    std::wstring kept;
    for (wchar_t ch : name) {
        if (ch == 0) break;
        if (ch != L';') kept += ch;
    }
    return EscapeRtfText(kept);
}

std::string RtfLinkTarget(const std::wstring& target) {
    const std::string escaped = EscapeRtfText(target);
    // Tested after escaping, so a no-break space, by now a blank, also brings the quotes.
    if (escaped.find(' ') == std::string::npos) return escaped;
    return "\"" + escaped + "\"";
}
