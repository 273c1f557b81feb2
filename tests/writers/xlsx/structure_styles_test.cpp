// The styles part: two fixed cell formats, then one per pooled format.

#include <gtest/gtest.h>

#include "writers/xlsx/structure_styles.h"

namespace nsPDFData {
namespace {

// Compares the styles part built from a pool of cell formats with text put together from the
// constants below. The constants hold what stays the same for the pools compared in full, and each
// test adds the counts and the entries that its pool brings. Fills, borders and cell formats refer
// to each other by position, so the order of entries inside each list matters as much as their
// text. The worksheet's s attributes count in the same cellXfs list.
const std::wstring kHead =
    L"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    L"\n<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    L"\n\t<fonts count=\"1\">\n\t\t<font>\n\t\t\t<sz val=\"10\"/>\n\t\t\t<name val=\"Verdana\"/>"
    L"\n\t\t</font>\n\t</fonts>";
// Spreadsheet programs reserve fill ids 0 and 1 for these two patterns, so a fill that comes from
// the pool can start only at id 2.
const std::wstring kSeededFills =
    L"\n\t\t<fill><patternFill patternType=\"none\"/></fill>"
    L"\n\t\t<fill><patternFill patternType=\"gray125\"/></fill>";
// Border 0 has no lines and border 1 is thin black on all four sides; borders from the pool follow
// at id 2.
const std::wstring kSeededBorders =
    L"\n\t\t<border>\n\t\t\t<left/>\n\t\t\t<right/>\n\t\t\t<top/>\n\t\t\t<bottom/>\n\t\t</border>"
    L"\n\t\t<border>\n\t\t\t<left style=\"thin\"><color rgb=\"FF000000\"/></left>"
    L"\n\t\t\t<right style=\"thin\"><color rgb=\"FF000000\"/></right>"
    L"\n\t\t\t<top style=\"thin\"><color rgb=\"FF000000\"/></top>"
    L"\n\t\t\t<bottom style=\"thin\"><color rgb=\"FF000000\"/></bottom>\n\t\t</border>";
const std::wstring kStyleXfs =
    L"\n\t<cellStyleXfs count=\"2\">"
    L"\n\t\t<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"><alignment "
    L"vertical=\"center\"/></xf>"
    L"\n\t\t<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" applyNumberFormat=\"0\" "
    L"applyFill=\"0\" applyBorder=\"0\" applyAlignment=\"0\" applyProtection=\"0\"><alignment "
    L"vertical=\"top\"/><protection locked=\"0\"/></xf>\n\t</cellStyleXfs>";
// Cell formats 0 and 1 differ only in their border. The closing cellXfs tag is left to kTail, so
// that pooled formats can be put between the two constants.
const std::wstring kFixedXfs =
    L"\n\t\t<xf fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\">"
    L"\n\t\t\t<alignment vertical=\"center\" />\n\t\t</xf>"
    L"\n\t\t<xf fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\">"
    L"\n\t\t\t<alignment vertical=\"center\" />\n\t\t</xf>";
const std::wstring kTail =
    L"\n\t</cellXfs>\n\t<dxfs count=\"0\"/>\n\t<tableStyles count=\"0\" "
    L"defaultTableStyle=\"TableStyleMedium9\" defaultPivotStyle=\"PivotStyleLight16\"/>"
    L"\n</styleSheet>";

// A default format needs no list entry of its own: it reuses fill 0 and border 1, so both counts
// stay at 2 and only cellXfs grows, from 2 to 3.
TEST(StructureStylesTest, DefaultFormatGivesThinBlackBordersAtIndexTwo) {
    const StylePool pool(1);
    EXPECT_EQ(BuildStructureStylesXml(pool),
              kHead + L"\n\t<fills count=\"2\">" + kSeededFills + L"\n\t</fills>" +
                  L"\n\t<borders count=\"2\">" + kSeededBorders + L"\n\t</borders>" + kStyleXfs +
                  L"\n\t<cellXfs count=\"3\">" + kFixedXfs +
                  L"\n\t\t<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" "
                  L"applyBorder=\"1\" applyAlignment=\"1\"><alignment horizontal=\"left\" "
                  L"vertical=\"top\"/></xf>" +
                  kTail);
}

TEST(StructureStylesTest, EmptyPoolKeepsTheSeededLists) {
    EXPECT_EQ(BuildStructureStylesXml({}), kHead + L"\n\t<fills count=\"2\">" + kSeededFills +
                                               L"\n\t</fills>" + L"\n\t<borders count=\"2\">" +
                                               kSeededBorders + L"\n\t</borders>" + kStyleXfs +
                                               L"\n\t<cellXfs count=\"2\">" + kFixedXfs + kTail);
}

TEST(StructureStylesTest, SolidFillsAndPartialBordersAreWrittenFromThePool) {
    // Number formats count by their place in the list, so the second one gets 176.
    StylePool pool(2);
    CCellFmt& special = pool[1];
    special.fill.patternKind = 2;
    special.fill.red = 1.0;
    // Colour parts run from 0 to 1 and are cut, not rounded: 0.5 * 255 is 127.5 and is written as
    // 7f, which gives FFff7f00 with the opaque alpha in front.
    special.fill.green = 0.5;
    // A style of -1 means no line on that side, so left becomes an empty element while right keeps
    // the default thin black.
    special.border.leftStyle = -1;
    special.border.top.blue = 1.0;
    special.alignment.horizontal = 2;
    special.alignment.vertical = 1;
    // The written id is 176, not the 3 stored here.
    special.numFmtId = 3;
    const std::wstring text = BuildStructureStylesXml(pool);
    EXPECT_NE(text.find(L"\n\t<fills count=\"3\">" + kSeededFills +
                        L"\n\t\t<fill><patternFill patternType=\"solid\"><fgColor "
                        L"rgb=\"FFff7f00\"/><bgColor indexed=\"64\"/></patternFill></fill>"),
              std::wstring::npos);
    EXPECT_NE(text.find(L"\n\t\t<border>\n\t\t\t<left/>"
                        L"\n\t\t\t<right style=\"thin\"><color rgb=\"FF000000\"/></right>"
                        L"\n\t\t\t<top style=\"thin\"><color rgb=\"FF0000ff\"/></top>"),
              std::wstring::npos);
    // The default format in front adds no fill or border, so this one's are the first after the
    // seeded two and both get id 2.
    EXPECT_NE(text.find(L"\n\t\t<xf numFmtId=\"176\" fontId=\"0\" fillId=\"2\" borderId=\"2\" "
                        L"xfId=\"0\" applyNumberFormat=\"1\" applyFill=\"1\" applyBorder=\"1\" "
                        L"applyAlignment=\"1\"><alignment horizontal=\"right\" "
                        L"vertical=\"center\"/></xf>"),
              std::wstring::npos);
}

}  // namespace
}  // namespace nsPDFData
