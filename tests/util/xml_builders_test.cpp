/*
 * Compares the XML text helpers with exact strings, because callers join the pieces and a space
 * too many or too few changes the markup. The two groups differ in just that: XmlAttr gives an
 * attribute without a leading space, XmlAttribute one with it. The remaining tests cover inserting
 * at a marker, dash names by style number, and numbers or colour channels as hex.
 */
#include <gtest/gtest.h>

#include <limits>

#include "util/xml_builders.h"

namespace {

TEST(XmlBuilders, FirstGroupSpacing) {
    EXPECT_EQ(XmlEmptyElement(L"a:ln w=\"12700\""), L"<a:ln w=\"12700\" />");
    EXPECT_EQ(XmlAttr(L"w:val", L"single"), L"w:val=\"single\"");
    EXPECT_EQ(XmlNumAttr(L"sz", -5), L"sz=\"-5\"");
    EXPECT_EQ(XmlNumAttr(L"sz", 12700), L"sz=\"12700\"");
    // The magnitude of this value does not fit in int32_t, so code that negates first and then
    // prints the digits would fail here.
    EXPECT_EQ(XmlNumAttr(L"sz", std::numeric_limits<int32_t>::min()), L"sz=\"-2147483648\"");
    EXPECT_EQ(XmlElement(L"<a:tcPr/>", L" anchor=\"ctr\"", L"/"), L"<a:tcPr anchor=\"ctr\"/>");
    // A marker that the element does not contain gives empty text, not the unchanged element;
    // InsertBeforeMarker below does the opposite and leaves its text alone.
    EXPECT_EQ(XmlElement(L"<a:tcPr/>", L" anchor=\"ctr\"", L"#"), L"");
}

TEST(XmlBuilders, SecondGroupSpacing) {
    EXPECT_EQ(XmlDeclarationText(),
              L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");
    EXPECT_EQ(XmlOpenCloseTag(L"sheetData"), L"<sheetData></sheetData>");
    EXPECT_EQ(XmlSelfClosingTag(L"b"), L"<b/>");
    EXPECT_EQ(XmlAttribute(L"w:val", L"single"), L" w:val=\"single\"");
    EXPECT_EQ(XmlTag(true, L"c", L""), L"<c/>");
    EXPECT_EQ(XmlTag(false, L"c", L""), L"<c></c>");
    EXPECT_EQ(XmlTagWithAttr(true, L"sz", L"val", L"11"), L"<sz val=\"11\"/>");
    EXPECT_EQ(XmlTagWith2Attrs(false, L"c", L"r", L"A1", L"t", L"s"), L"<c r=\"A1\" t=\"s\"></c>");
    EXPECT_EQ(XmlTagWith3Attrs(true, L"col", L"min", L"1", L"max", L"2", L"width", L"9.000"),
              L"<col min=\"1\" max=\"2\" width=\"9.000\"/>");
    EXPECT_EQ(XmlWrapElement(L"v", L"42"), L"<v>42</v>");
}

TEST(XmlBuilders, AttributeArraysTakeTheFirstCountPairs) {
    const std::vector<std::wstring> names = {L"a", L"b", L"c"};
    const std::vector<std::wstring> values = {L"1", L"2", L"3"};
    EXPECT_EQ(XmlTagWithAttrArrays(names, values, 2, true, L"x"), L"<x a=\"1\" b=\"2\"/>");
    EXPECT_EQ(XmlTagWithAttrArrays(names, values, 0, false, L"x"), L"<x></x>");
    // The count is held to the pairs there are: -3 acts as 0, and 9 stops after the third pair.
    EXPECT_EQ(XmlTagWithAttrArrays(names, values, -3, true, L"x"), L"<x/>");
    EXPECT_EQ(XmlTagWithAttrArrays(names, values, 9, true, L"x"), L"<x a=\"1\" b=\"2\" c=\"3\"/>");
}

TEST(XmlBuilders, MarkerSearchAndInsertion) {
    std::size_t position = 0;
    EXPECT_TRUE(ContainsSubstring(L"<a><b/></a>", L"<b", &position));
    // The position counts from zero, and "<a>" fills places 0 to 2.
    EXPECT_EQ(position, 3u);
    EXPECT_FALSE(ContainsSubstring(L"<a/>", L"<b"));

    std::wstring text = L"<row></row>";
    InsertBeforeMarker(text, L"<c/>", L"</row>");
    EXPECT_EQ(text, L"<row><c/></row>");
    InsertBeforeMarker(text, L"<c/>", L"</sheet>");
    EXPECT_EQ(text, L"<row><c/></row>");
}

TEST(XmlBuilders, DashNames) {
    const wchar_t* word[] = {L"single",  L"dashSmallGap", L"dotted",
                             L"dotDash", L"dotDotDash",   L"single"};
    const wchar_t* drawing[] = {L"solid",      L"sysDash",       L"dot",
                                L"sysDashDot", L"sysDashDotDot", L"solid"};
    // Both ends of the range, 0 and 5, give the plain line, as does -1 below; just 1 to 4 have a
    // pattern.
    for (int style = 0; style <= 5; ++style) {
        EXPECT_EQ(WordBorderStyleName(style), word[style]);
        EXPECT_EQ(DrawingDashName(style), drawing[style]);
    }
    EXPECT_EQ(WordBorderStyleName(-1), L"single");
    EXPECT_EQ(DrawingDashName(-1), L"solid");
}

TEST(XmlBuilders, HexTexts) {
    constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(IntToHexText(255), L"FF");
    EXPECT_EQ(IntToHexText(0), L"0");
    // Negative numbers are written as their 32-bit two's complement pattern, without a sign.
    EXPECT_EQ(IntToHexText(-1), L"FFFFFFFF");

    const struct {
        float channel;
        const wchar_t* text;
    } channels[] = {
        {0.0f, L"00"},  {10.0f, L"0A"}, {255.0f, L"FF"},     {256.0f, L"100"},     {0.5f, L"00"},
        {15.9f, L"0F"}, {kNan, L"00"},  {kInf, L"7FFFFFFF"}, {-kInf, L"80000000"},
    };
    // A channel is cut towards zero, so 15.9 gives 0F, and padded to at least two digits but not
    // limited to them: 256 gives 100. NaN counts as 0, and the infinities stop at the ends of
    // int32_t.
    for (const auto& c : channels) EXPECT_EQ(ChannelToHex(c.channel), c.text) << c.channel;

    EXPECT_EQ(RgbFloatsToHex(255, 128, 0), L"FF8000");
    EXPECT_EQ(PackedRgbToHex(255, 0, 0), L"FF0000");
    EXPECT_EQ(PackedRgbToHex(0, 0, 255), L"0000FF");
    EXPECT_EQ(PackedRgbToHex(0, 0, 0), L"000000");
    // Colours always get exactly two digits per channel.
    EXPECT_EQ(RgbFloatsToHex(256, -1, kNan), L"FF0000");
    // Unlike ChannelToHex, whole colours limit each channel to 0 to 255 first, so infinity and 1e9
    // give FF and minus infinity gives 00.
    EXPECT_EQ(PackedRgbToHex(kInf, -kInf, 1e9f), L"FF00FF");
}

}  // namespace
