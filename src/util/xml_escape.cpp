/*
 * Makes wide text fit for XML by dropping forbidden characters and, on the escaping path,
 * replacing markup characters with entities. Both paths share one character test and stop at the
 * first NUL. Escaping is not repeatable: a second pass turns "&amp;" into "&amp;amp;", so each
 * text goes through once.
 */
#include "util/xml_escape.h"

#include <cstdint>

namespace {

bool IsXmlChar(wchar_t ch) {
    // A negative wchar_t turns into a value above U+10FFFF and is refused.
    const auto v = static_cast<uint32_t>(ch);
    if (v < 0x20) return v == 0x9 || v == 0xA || v == 0xD;
    if (v < 0xD800) return true;
    if (v < 0xE000) return false;
    if (v <= 0xFFFD) return true;
    return v >= 0x10000 && v <= 0x10FFFF;
}

}  // namespace

std::wstring XmlCharsOnly(const std::wstring& text) {
    std::wstring kept;
    kept.reserve(text.size());
    for (wchar_t ch : text) {
        if (ch == 0) break;
        if (IsXmlChar(ch)) kept += ch;
    }
    return kept;
}

std::wstring EscapeXmlText(const std::wstring& text) {
    std::wstring out;
    AppendEscapedXmlText(out, text);
    return out;
}

void AppendEscapedXmlText(std::wstring& out, const std::wstring& text) {
    // Room for the unescaped length only; entities may still make the string grow.
    out.reserve(out.size() + text.size());
    for (wchar_t ch : text) {
        if (ch == 0) break;
        switch (ch) {
            case L'&':
                out += L"&amp;";
                break;
            case L'<':
                out += L"&lt;";
                break;
            case L'>':
                out += L"&gt;";
                break;
            case L'"':
                out += L"&quot;";
                break;
            case 0x2022:
                out += L"&#183;";
                break;  // bullets are written as middle dots
            default:
                if (IsXmlChar(ch)) out += ch;
                break;
        }
    }
}
