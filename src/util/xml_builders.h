#pragma once

// Small builders for XML parts assembled as wide strings. None escapes its arguments: pass text
// through EscapeXmlText first where it needs it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Builders used mostly by the Word and PowerPoint writers.

// "<" + text + " />"
std::wstring XmlEmptyElement(const std::wstring& text);
// name="value" (no leading blank)
std::wstring XmlAttr(const std::wstring& name, const std::wstring& value);
// name="123"
std::wstring XmlNumAttr(const std::wstring& name, int32_t value);
// A copy of text with insertion placed before the first marker; "" when the marker is absent.
std::wstring XmlElement(const std::wstring& text, const std::wstring& insertion,
                        const std::wstring& marker);
// Same text as RgbFloatsToHex.
std::wstring PackedRgbToHex(float red, float green, float blue);
// WordprocessingML border type of a dash style: 1 dashSmallGap, 2 dotted, 3 dotDash,
// 4 dotDotDash, otherwise single.
std::wstring WordBorderStyleName(int32_t dashStyle);
// DrawingML preset dash: 1 sysDash, 2 dot, 3 sysDashDot, 4 sysDashDotDot, otherwise solid.
std::wstring DrawingDashName(int32_t dashStyle);

// Builders used mostly by the spreadsheet writers.

// <?xml version="1.0" encoding="UTF-8" standalone="yes"?>
std::wstring XmlDeclarationText();
// "<name></name>"
std::wstring XmlOpenCloseTag(const std::wstring& name);
// "<name/>"
std::wstring XmlSelfClosingTag(const std::wstring& name);
// ' name="value"' (with a leading blank)
std::wstring XmlAttribute(const std::wstring& name, const std::wstring& value);
// Whether needle occurs in text; its first position goes to *position when asked for.
bool ContainsSubstring(const std::wstring& text, const std::wstring& needle,
                       std::size_t* position = nullptr);
// Puts insertion before the first marker in text; leaves text unchanged when there is none.
void InsertBeforeMarker(std::wstring& text, const std::wstring& insertion,
                        const std::wstring& marker);
// "<name" + attributes + "/>" when selfClosing, else "<name" + attributes + "></name>".
std::wstring XmlTag(bool selfClosing, const std::wstring& name, const std::wstring& attributes);
std::wstring XmlTagWithAttr(bool selfClosing, const std::wstring& name,
                            const std::wstring& attrName, const std::wstring& value);
std::wstring XmlTagWith2Attrs(bool selfClosing, const std::wstring& name, const std::wstring& name1,
                              const std::wstring& value1, const std::wstring& name2,
                              const std::wstring& value2);
std::wstring XmlTagWith3Attrs(bool selfClosing, const std::wstring& name, const std::wstring& name1,
                              const std::wstring& value1, const std::wstring& name2,
                              const std::wstring& value2, const std::wstring& name3,
                              const std::wstring& value3);
// XmlTag with the attributes of the first count name/value pairs (never more than both vectors
// hold); a count of 0 or less gives none.
std::wstring XmlTagWithAttrArrays(const std::vector<std::wstring>& names,
                                  const std::vector<std::wstring>& values, int32_t count,
                                  bool selfClosing, const std::wstring& name);
// "<name>" + content + "</name>"
std::wstring XmlWrapElement(const std::wstring& name, const std::wstring& content);

// Upper-case hex without padding; a negative value as its 32-bit two's complement.
std::wstring IntToHexText(int32_t value);
// "00" for 0; otherwise the value truncated toward zero in upper-case hex, at least two digits
// (256 gives "100"). NaN gives "00"; values beyond the int32 range saturate.
std::wstring ChannelToHex(float channel);
// Six upper-case hex digits, red first; each channel clamped to 0..255 (NaN as 0).
std::wstring RgbFloatsToHex(float red, float green, float blue);
