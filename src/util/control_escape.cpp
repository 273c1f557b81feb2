/*
 * Makes text printable in one pass from left to right. ASCII bytes go to AppendAscii; higher ones
 * are first measured by CharacterLength, whose answer decides between copying the character whole
 * and escaping it.
 */
#include "util/control_escape.h"

#include <cstddef>

namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendHex(std::string& out, const char* prefix, unsigned char byte) {
    out += prefix;
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character of two bytes or more at `at`; 0 for none.
size_t CharacterLength(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // Past the end this reads as 0; what the range tests then let through is refused by the length
    // check.
    const auto next = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
    size_t length = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, so they count as malformed.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        // Neither an overlong form nor a surrogate.
        if ((lead == 0xE0 && next < 0xA0) || (lead == 0xED && next > 0x9F)) return 0;
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        // Neither an overlong form nor past U+10FFFF.
        if ((lead == 0xF0 && next < 0x90) || (lead == 0xF4 && next > 0x8F)) return 0;
        length = 4;
    } else {
        return 0;
    }
    // Must come before the loop, which reads up to the character's last byte.
    if (at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) return 0;
    }
    return length;
}

void AppendAscii(std::string& out, char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Doubling keeps a typed backslash and "n" apart from a real newline, which prints with a
    // single backslash.
    if (c == '\\') {
        out += "\\\\";
    } else if (byte >= 0x20 && byte != 0x7F) {
        out += c;
    } else if (c == '\n') {
        out += "\\n";
    } else if (c == '\r') {
        out += "\\r";
    } else if (c == '\t') {
        out += "\\t";
    } else {
        AppendHex(out, "\\x", byte);
    }
}

}  // namespace

std::string EscapeControlCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            AppendAscii(out, text[at++]);
            continue;
        }
        const size_t length = CharacterLength(text, at);
        if (length == 0) {
            // Only the one byte is used up, so the next is judged afresh: 0xE2 followed by "A"
            // prints \xe2A.
            AppendHex(out, "\\x", byte);
            ++at;
        } else if (byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) <= 0x9F) {
            AppendHex(out, "\\u00", static_cast<unsigned char>(text[at + 1]));
            at += length;
        } else {
            out.append(text, at, length);
            at += length;
        }
    }
    return out;
}
