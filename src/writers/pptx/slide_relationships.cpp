/*
 * Writes the relationships part of a slide and prepares link targets for it. SlideRelationshipsXml
 * numbers the records by their place in the vector, so their order has to match the ids the
 * slide's shapes refer to. Web and mail targets go through LinkTargetText, which completes the
 * scheme, percent-encodes and then escapes for XML; picture and page targets are set into relative
 * part names without that treatment.
 */
#include "writers/pptx/slide_relationships.h"

#include <cwctype>

#include "model/page_records.h"
#include "util/text_convert.h"
#include "util/xml_builders.h"
#include "util/xml_escape.h"
#include "writers/pptx/pptx_lengths.h"

namespace {

const wchar_t kRelationshipTypes[] =
    L"http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

bool IsAsciiAlpha(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

bool IsAsciiDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// "scheme:" as a URI starts it; a host name with a port ("example.com:80", "localhost:80")
// is not a scheme.
bool HasScheme(const std::wstring& target) {
    if (target.empty() || !IsAsciiAlpha(target[0])) return false;
    for (std::size_t i = 1; i < target.size(); ++i) {
        const wchar_t c = target[i];
        // A digit after the colon reads as a port: "localhost:80" has no scheme, while "mailto:a"
        // has one, and so has a target that ends at the colon.
        if (c == L':') return i + 1 >= target.size() || !IsAsciiDigit(target[i + 1]);
        // A dot ends the search, so "example.com:80" is turned down before its colon is reached.
        if (!IsAsciiAlpha(c) && !IsAsciiDigit(c) && c != L'+' && c != L'-') return false;
    }
    return false;
}

bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only the text is folded, so the prefix has to be passed in lower case.
        if (static_cast<wchar_t>(std::towlower(static_cast<wint_t>(text[i]))) != prefix[i])
            return false;
    }
    return true;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Characters a URI holds as they are (RFC 3986 unreserved and reserved).
bool IsUriChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    static const std::string kMarks = "-._~:/?#[]@!$&'()*+,;=";
    return kMarks.find(c) != std::string::npos;
}

std::wstring PercentEncode(const std::wstring& text) {
    static const char kHex[] = "0123456789ABCDEF";
    const std::string bytes = WideToUtf8(text);
    std::wstring out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // An escape already in the target is kept rather than encoded twice: "a%20b" stays as it
        // is, while the lone sign in "100%" becomes "%25".
        const bool escapeSign = c == '%' && i + 2 < bytes.size() && IsHexDigit(bytes[i + 1]) &&
                                IsHexDigit(bytes[i + 2]);
        if (IsUriChar(c) || escapeSign) {
            out += static_cast<wchar_t>(c);
            continue;
        }
        // Where char is signed, a UTF-8 byte above 0x7F is negative and would index before the
        // start of kHex. As unsigned, 0xC3 gives "%C3".
        const auto byte = static_cast<unsigned char>(c);
        out += L'%';
        out += static_cast<wchar_t>(kHex[byte >> 4]);
        out += static_cast<wchar_t>(kHex[byte & 0xF]);
    }
    return out;
}

std::wstring RelationshipLine(const std::wstring& id, const std::wstring& type,
                              const std::wstring& target, bool external) {
    std::wstring line = Indent(1) + L"<Relationship " + XmlAttr(L"Id", id) + L" " +
                        XmlAttr(L"Type", kRelationshipTypes + type) + L" " +
                        XmlAttr(L"Target", target);
    if (external) line += L" " + XmlAttr(L"TargetMode", L"External");
    return line + L"/>";
}

}  // namespace

std::wstring LinkTargetText(int32_t kind, const std::wstring& target) {
    std::wstring uri = target;
    if (kind == nsPDFData::kLinkMail) {
        if (!StartsWithNoCase(uri, L"mailto:")) uri = L"mailto:" + uri;
    } else if (!HasScheme(uri)) {
        uri = L"http://" + uri;
    }
    // Encoding comes first: a "<" escaped to "&lt;" beforehand would consist of URI characters
    // only and never become "%3C".
    return EscapeXmlText(PercentEncode(uri));
}

std::wstring SlideRelationshipsXml(const std::vector<SlideRelationship>& relationships) {
    std::wstring xml = XmlDeclarationText() + Indent(0) +
                       L"<Relationships "
                       L"xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    xml += RelationshipLine(L"rId1", L"slideLayout", L"../slideLayouts/slideLayout1.xml", false);
    int32_t id = 1;
    for (const SlideRelationship& record : relationships) {
        // rId1 is the layout, so the first record is rId2. The number advances for a record of an
        // unknown kind too, which writes no line, and the ids after it still match their places.
        const std::wstring rid = L"rId" + Num(++id);
        switch (record.kind) {
            case kRelationshipPicture:
                xml +=
                    RelationshipLine(rid, L"image", L"../media/" + record.target + L".jpeg", false);
                break;
            case nsPDFData::kLinkWeb:
            case nsPDFData::kLinkMail:
                xml += RelationshipLine(rid, L"hyperlink",
                                        LinkTargetText(record.kind, record.target), true);
                break;
            case nsPDFData::kLinkPage:
                xml += RelationshipLine(rid, L"slide", L"slide" + record.target + L".xml", false);
                break;
            default:
                break;
        }
    }
    return xml + Indent(0) + L"</Relationships>";
}
