/*
 * Assembles XML tags, attributes, dash names and hex colours as wide strings by plain
 * concatenation, with no state kept between calls. The tag builders all end in XmlTag: the
 * attribute variants format each pair with XmlAttribute, join the results and pass them on as one
 * string. XmlWrapElement instead builds an empty element and inserts the content before its
 * closing tag. Colours go through a clamp, then ChannelToHex, then IntToHexText, once per channel.
 * Names, values and content are used exactly as given, so escaping has to happen before the call.
 */
#include "util/xml_builders.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "util/ascii_text.h"
#include "util/number_format.h"
#include "util/saturating_cast.h"

namespace {

std::wstring Quoted(const std::wstring& name, const std::wstring& value) {
    return name + L"=\"" + value + L"\"";
}

// Colour outputs need exactly two digits per channel.
float ClampChannel(float channel) {
    // std::max and std::min would both hand a NaN back, because every comparison with it is false.
    if (std::isnan(channel)) return 0.0f;
    // 300 becomes 255 and then "FF"; without the upper bound it would give the three digits "12C"
    // and shift the channels after it.
    return std::min(std::max(channel, 0.0f), 255.0f);
}

}  // namespace

std::wstring XmlEmptyElement(const std::wstring& text) {
    return L"<" + text + L" />";
}

std::wstring XmlAttr(const std::wstring& name, const std::wstring& value) {
    return Quoted(name, value);
}

std::wstring XmlNumAttr(const std::wstring& name, int32_t value) {
    return Quoted(name, FormatInt(value, 10));
}

std::wstring XmlElement(const std::wstring& text, const std::wstring& insertion,
                        const std::wstring& marker) {
    const std::size_t at = text.find(marker);
    // Unlike InsertBeforeMarker, a missing marker loses the text too: the caller gets an empty
    // string, not the unchanged input.
    if (at == std::wstring::npos) return {};
    std::wstring result = text;
    result.insert(at, insertion);
    return result;
}

std::wstring PackedRgbToHex(float red, float green, float blue) {
    return RgbFloatsToHex(red, green, blue);
}

std::wstring WordBorderStyleName(int32_t dashStyle) {
    switch (dashStyle) {
        case 1:
            return L"dashSmallGap";
        case 2:
            return L"dotted";
        case 3:
            return L"dotDash";
        case 4:
            return L"dotDotDash";
        default:
            return L"single";
    }
}

// Takes the same style numbers as WordBorderStyleName, so a style added to one needs its case in
// the other; 0 and unknown numbers fall to the unbroken line in both.
std::wstring DrawingDashName(int32_t dashStyle) {
    switch (dashStyle) {
        case 1:
            return L"sysDash";
        case 2:
            return L"dot";
        case 3:
            return L"sysDashDot";
        case 4:
            return L"sysDashDotDot";
        default:
            return L"solid";
    }
}

std::wstring XmlDeclarationText() {
    return L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
}

std::wstring XmlOpenCloseTag(const std::wstring& name) {
    return XmlTag(false, name, {});
}

std::wstring XmlSelfClosingTag(const std::wstring& name) {
    return XmlTag(true, name, {});
}

std::wstring XmlAttribute(const std::wstring& name, const std::wstring& value) {
    // The leading blank is what separates the attribute from the tag name or from the attribute
    // before it; XmlTag adds none.
    return L" " + Quoted(name, value);
}

bool ContainsSubstring(const std::wstring& text, const std::wstring& needle,
                       std::size_t* position) {
    const std::size_t at = text.find(needle);
    // Written on a miss too, as npos, so check the result before using the position.
    if (position != nullptr) *position = at;
    return at != std::wstring::npos;
}

void InsertBeforeMarker(std::wstring& text, const std::wstring& insertion,
                        const std::wstring& marker) {
    const std::size_t at = text.find(marker);
    // Inserting at npos would throw std::out_of_range.
    if (at != std::wstring::npos) text.insert(at, insertion);
}

std::wstring XmlTag(bool selfClosing, const std::wstring& name, const std::wstring& attributes) {
    if (selfClosing) return L"<" + name + attributes + L"/>";
    return L"<" + name + attributes + L"></" + name + L">";
}

std::wstring XmlTagWithAttr(bool selfClosing, const std::wstring& name,
                            const std::wstring& attrName, const std::wstring& value) {
    return XmlTag(selfClosing, name, XmlAttribute(attrName, value));
}

std::wstring XmlTagWith2Attrs(bool selfClosing, const std::wstring& name, const std::wstring& name1,
                              const std::wstring& value1, const std::wstring& name2,
                              const std::wstring& value2) {
    return XmlTag(selfClosing, name, XmlAttribute(name1, value1) + XmlAttribute(name2, value2));
}

std::wstring XmlTagWith3Attrs(bool selfClosing, const std::wstring& name, const std::wstring& name1,
                              const std::wstring& value1, const std::wstring& name2,
                              const std::wstring& value2, const std::wstring& name3,
                              const std::wstring& value3) {
    return XmlTag(
        selfClosing, name,
        XmlAttribute(name1, value1) + XmlAttribute(name2, value2) + XmlAttribute(name3, value3));
}

std::wstring XmlTagWithAttrArrays(const std::vector<std::wstring>& names,
                                  const std::vector<std::wstring>& values, int32_t count,
                                  bool selfClosing, const std::wstring& name) {
    std::wstring attributes;
    // A negative count cast directly would become a huge number, and every pair would be written
    // instead of none.
    const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
    // With a count of 5, three names and two values, two pairs are written and the third name is
    // left out.
    const std::size_t pairs = std::min({wanted, names.size(), values.size()});
    for (std::size_t i = 0; i < pairs; ++i) {
        attributes += XmlAttribute(names[i], values[i]);
    }
    return XmlTag(selfClosing, name, attributes);
}

std::wstring XmlWrapElement(const std::wstring& name, const std::wstring& content) {
    std::wstring element = XmlOpenCloseTag(name);
    // The element is still empty here, so the first "</" is its own closing tag, whatever tags the
    // content holds: "<v></v>" with "5" becomes "<v>5</v>".
    InsertBeforeMarker(element, content, L"</");
    return element;
}

std::wstring IntToHexText(int32_t value) {
    char digits[16];
    // The unsigned cast keeps a minus sign out: -1 gives "ffffffff". Eight digits are the most 32
    // bits need, so the buffer always suffices and the error code is not tested.
    const auto result =
        std::to_chars(digits, digits + sizeof digits, static_cast<uint32_t>(value), 16);
    // to_chars writes no terminating NUL, so the length comes from the end pointer it returns.
    std::wstring text = WidenAscii(std::string_view(digits, result.ptr - digits));
    for (wchar_t& c : text) {
        if (c >= L'a' && c <= L'f') c = static_cast<wchar_t>(c - L'a' + L'A');
    }
    return text;
}

std::wstring ChannelToHex(float channel) {
    std::wstring text = IntToHexText(TruncateToInt32(channel));
    // 10.7 is truncated to 10, gives "A" and is padded to "0A".
    return text.size() == 1 ? L"0" + text : text;
}

std::wstring RgbFloatsToHex(float red, float green, float blue) {
    // The clamp comes first because ChannelToHex alone can return more than two digits; 255, 128
    // and 0 give "FF8000".
    return ChannelToHex(ClampChannel(red)) + ChannelToHex(ClampChannel(green)) +
           ChannelToHex(ClampChannel(blue));
}
