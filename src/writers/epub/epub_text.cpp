/*
 * Prepares text, titles and link targets for the book's markup. Each path first drops characters
 * XML forbids, then escapes; link targets are percent-encoded in between.
 */
#include "writers/epub/epub_text.h"

#include <cctype>
#include <cstring>

#include "model/page_records.h"
#include "util/text_convert.h"
#include "util/xml_escape.h"

namespace {

// Serves both UTF-8 bytes and wide characters. Bytes of a multi-byte UTF-8 sequence are 0x80 or
// above, so none is mistaken for markup.
template <typename Text>
void AppendEscaped(Text& out, typename Text::value_type ch) {
    switch (ch) {
        case '&':
            out.append({'&', 'a', 'm', 'p', ';'});
            break;
        case '<':
            out.append({'&', 'l', 't', ';'});
            break;
        case '>':
            out.append({'&', 'g', 't', ';'});
            break;
        case '"':
            out.append({'&', 'q', 'u', 'o', 't', ';'});
            break;
        default:
            out += ch;
    }
}

std::string EscapeUtf8(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char ch : utf8) AppendEscaped(out, ch);
    return out;
}

bool IsHex(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// A byte a URI may hold as it is; '%' only where it already starts an escape.
bool KeepsInUri(const std::string& text, size_t i, bool& fragmentSeen) {
    const auto c = static_cast<unsigned char>(text[i]);
    // The range test must come first: strchr would also match a zero byte, at the list's
    // terminator.
    if (c <= 0x20 || c >= 0x7F || std::strchr("\"<>\\^`{|}", c)) return false;
    // "%41" stays as it is, while the sign in "100%" becomes "%25".
    if (c == '%') return i + 2 < text.size() && IsHex(text[i + 1]) && IsHex(text[i + 2]);
    if (c == '#') {
        // Only the first '#' starts a fragment; later ones become "%23". The flag relies on the
        // bytes being visited in order.
        if (fragmentSeen) return false;
        fragmentSeen = true;
    }
    return true;
}

std::string PercentEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    bool fragmentSeen = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (KeepsInUri(text, i, fragmentSeen)) {
            out += text[i];
            continue;
        }
        const auto c = static_cast<unsigned char>(text[i]);
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
    return out;
}

}  // namespace

std::string EscapeXhtmlText(const std::wstring& text) {
    return EscapeUtf8(WideToUtf8(XmlCharsOnly(text)));
}

std::wstring EscapeEpubTitle(const std::wstring& title) {
    const std::wstring kept = XmlCharsOnly(title);
    std::wstring out;
    out.reserve(kept.size());
    for (wchar_t ch : kept) AppendEscaped(out, ch);
    return out;
}

std::string ExternalLinkHref(int32_t kind, const std::wstring& target) {
    std::string uri = WideToUtf8(XmlCharsOnly(target));
    if (uri.empty()) return {};
    if (kind == nsPDFData::kLinkMail && uri.compare(0, 7, "mailto:") != 0) uri = "mailto:" + uri;
    // Percent-encoding leaves '&' for the XML escaping that follows: "a b&c" becomes "a%20b&c",
    // then "a%20b&amp;c".
    return EscapeUtf8(PercentEncode(uri));
}
