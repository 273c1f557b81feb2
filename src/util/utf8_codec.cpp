#include "util/utf8_codec.h"

#include <cstdint>

namespace utf8 {
namespace {

// Lead byte: how many continuation bytes follow, the bits it carries, and the allowed range of
// the first continuation byte (which rules out overlong forms, surrogates and values past
// U+10FFFF).
struct Lead {
    int follow = -1;
    uint32_t bits = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};

Lead ReadLead(unsigned char b) {
    Lead lead;
    if (b >= 0xC2 && b <= 0xDF) {
        lead.follow = 1;
        lead.bits = b & 0x1Fu;
    } else if (b >= 0xE0 && b <= 0xEF) {
        lead.follow = 2;
        lead.bits = b & 0x0Fu;
        if (b == 0xE0) lead.low = 0xA0;
        if (b == 0xED) lead.high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
        lead.follow = 3;
        lead.bits = b & 0x07u;
        if (b == 0xF0) lead.low = 0x90;
        if (b == 0xF4) lead.high = 0x8F;
    }
    return lead;
}

void AppendEncoded(uint32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Characters tested or copied a block at a time: whole blocks take no branch per character,
// which lets the compiler use vector instructions.
constexpr std::size_t kAsciiBlock = 16;

// Length of the run of ASCII characters (U+0001 to U+007F) that starts at `at`.
std::size_t AsciiRun(const wchar_t* at, const wchar_t* end) {
    const wchar_t* run = at;
    while (static_cast<std::size_t>(end - run) >= kAsciiBlock) {
        uint32_t outside = 0;
        for (std::size_t k = 0; k < kAsciiBlock; ++k)
            outside |= static_cast<uint32_t>(static_cast<uint32_t>(run[k]) - 1u >= 0x7Fu);
        if (outside) break;
        run += kAsciiBlock;
    }
    while (run < end && static_cast<uint32_t>(*run) - 1u < 0x7Fu) ++run;
    return static_cast<std::size_t>(run - at);
}

void CopyAscii(const wchar_t* __restrict from, std::size_t count, char* __restrict to) {
    std::size_t k = 0;
    for (; k + kAsciiBlock <= count; k += kAsciiBlock) {
        for (std::size_t j = 0; j < kAsciiBlock; ++j) to[k + j] = static_cast<char>(from[k + j]);
    }
    for (; k < count; ++k) to[k] = static_cast<char>(from[k]);
}

}  // namespace

bool Decode(std::string_view bytes, std::wstring& out, bool strict) {
    out.reserve(out.size() + bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == 0) break;
        ++i;
        if (b < 0x80) {
            out += static_cast<wchar_t>(b);
            continue;
        }
        Lead lead = ReadLead(b);
        uint32_t cp = lead.bits;
        int taken = 0;
        while (taken < lead.follow && i < bytes.size()) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            if (c < lead.low || c > lead.high) break;
            lead.low = 0x80;
            lead.high = 0xBF;
            cp = (cp << 6) | (c & 0x3Fu);
            ++i;
            ++taken;
        }
        // The byte that broke a sequence is read again as the start of the next one.
        if (taken != lead.follow) {
            if (strict) return false;
            cp = 0xFFFD;
        }
        out += static_cast<wchar_t>(cp);
    }
    return true;
}

bool Encode(std::wstring_view text, std::string& out, bool strict) {
    out.reserve(out.size() + text.size());
    const wchar_t* at = text.data();
    const wchar_t* const end = at + text.size();
    while (at < end) {
        // Runs of ASCII (most of any XML part) are copied in one go.
        const std::size_t run = AsciiRun(at, end);
        if (run > 0) {
            const std::size_t from = out.size();
            out.resize(from + run);
            CopyAscii(at, run, &out[from]);
            at += run;
            continue;
        }
        wchar_t ch = *at++;
        if (ch == 0) break;
        if (!IsCodePoint(ch)) {
            if (strict) return false;
            ch = 0xFFFD;
        }
        AppendEncoded(static_cast<uint32_t>(ch), out);
    }
    return true;
}

}  // namespace utf8
