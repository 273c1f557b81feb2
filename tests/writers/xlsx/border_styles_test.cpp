// The border-mode style pools: their exact texts and how entries are shared.

#include <gtest/gtest.h>

#include "writers/xlsx/border_styles.h"

namespace nsPDFData {
namespace {

// Gives all four sides the same line. Clearing comes first because only red is set here: the other
// colour parts keep their cleared values, which the expected colour FF0A0000 for red 10 relies on.
CellBorders Lines(double value, int dash, float width, double red = 0) {
    CellBorders borders;
    ClearCellBorders(borders);
    for (int side = 0; side < 4; ++side) {
        borders.sides[side].lineValue = value;
        borders.sides[side].red = red;
        borders.styles[side] = dash;
        borders.widths[side] = width;
    }
    return borders;
}

// Cuts out the text from the first "from" through the end of the next "to", both included. The
// result is empty if either is not found; that check must stay ahead of substr, which throws when
// its start is npos.
std::wstring Between(const std::wstring& text, const std::wstring& from, const std::wstring& to) {
    const size_t a = text.find(from);
    const size_t b = text.find(to, a);
    if (a == std::wstring::npos || b == std::wstring::npos) return L"";
    return text.substr(a, b + to.size() - a);
}

// Pins what a fresh pool already holds: one font, two fills, two borders and one cell format. The
// other tests depend on these counts, since the first new font or cell format gets index 1 and the
// first new fill or border index 2. No number format section is written while there are no custom
// codes.
TEST(BorderStylesTest, DefaultSectionsAreExact) {
    const CBorderStyles styles;
    EXPECT_EQ(
        styles.StylesBodyXml(),
        L"<fonts count=\"1\"><font><sz val=\"10\"/><name val=\"Verdana\"/></font></fonts>"
        L"<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
        L"<fill><patternFill patternType=\"gray125\"/></fill></fills>"
        L"<borders count=\"2\"><border><left/><right/><top/><bottom/></border>"
        L"<border><left style=\"thin\"><color rgb=\"FF000000\"/></left>"
        L"<right style=\"thin\"><color rgb=\"FF000000\"/></right>"
        L"<top style=\"thin\"><color rgb=\"FF000000\"/></top>"
        L"<bottom style=\"thin\"><color rgb=\"FF000000\"/></bottom></border></borders>"
        L"<cellStyleXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\">"
        L"<alignment vertical=\"center\"/></xf><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
        L"borderId=\"0\" applyNumberFormat=\"0\" applyFill=\"0\" applyBorder=\"0\" "
        L"applyAlignment=\"0\" applyProtection=\"0\"><alignment vertical=\"top\"/>"
        L"<protection locked=\"0\"/></xf></cellStyleXfs>"
        L"<cellXfs count=\"1\"><xf fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
        L"applyAlignment=\"1\"><alignment horizontal=\"left\" vertical=\"center\"/></xf>"
        L"</cellXfs>");
}

TEST(BorderStylesTest, FillsAreSharedAndNoneWithoutValue) {
    CBorderStyles styles;
    // A fourth argument of 0 means no fill whatever the colour, so index 0 comes back and nothing
    // is added. The count of 3 below confirms this, and also that the repeated red was stored
    // once.
    EXPECT_EQ(styles.AddFill(1, 2, 3, 0), 0);
    EXPECT_EQ(styles.AddFill(255, 0, 0, 255), 2);
    EXPECT_EQ(styles.AddFill(255, 0, 0, 255), 2);
    const std::wstring fills = Between(styles.StylesBodyXml(), L"<fills", L"</fills>");
    EXPECT_EQ(fills,
              L"<fills count=\"3\"><fill><patternFill patternType=\"none\"/></fill>"
              L"<fill><patternFill patternType=\"gray125\"/></fill>"
              L"<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FF0000\"/>"
              L"<bgColor indexed=\"64\"/></patternFill></fill></fills>");
}

TEST(BorderStylesTest, BorderEntries) {
    CBorderStyles styles;
    // With a line value of 0 on every side, dash, width and colour do not matter and the empty
    // entry 0 is returned.
    EXPECT_EQ(styles.AddBorder(Lines(0, 3, 2.5f, 200)), 0) << "no line on any side";
    EXPECT_EQ(styles.AddBorder(Lines(255, 0, 0)), 1) << "the default thin entry";
    // Only the width differs from the built-in entry, 0.5 against 0, yet that is enough for a new
    // index. The next call differs from this one by 1e-11 in red and therefore shares it.
    EXPECT_EQ(styles.AddBorder(Lines(255, 0, 0.5f)), 2) << "widths compare exactly";
    EXPECT_EQ(styles.AddBorder(Lines(255, 0, 0.5f + 0, 1e-11)), 2) << "colours within 1e-10";
    const std::wstring body = styles.StylesBodyXml();
    const std::wstring thin = L"<border><left style=\"thin\"><color rgb=\"FF000000\"/></left>";
    // The second search starts one character past the first hit, so it succeeds only if the same
    // text occurs twice. Entries 1 and 2 differ in width, but both widths map to "thin", so the
    // pool may hold entries that look identical in the output.
    EXPECT_NE(body.find(thin, body.find(thin) + 1), std::wstring::npos)
        << "entry 2 is written like entry 1";
    EXPECT_NE(body.find(L"<borders count=\"3\">"), std::wstring::npos);
}

TEST(BorderStylesTest, StyleNames) {
    struct Case {
        int dash;
        float width;
        const wchar_t* style;
    };
    // The width picks between variants of a dash kind: kind 3 is dashDot at 0.8 and mediumDashDot
    // at 1.5, and kind 0 is thin at 0.9 and thick at 2. The unknown kind 9 falls back to thin even
    // at width 5.
    const Case cases[] = {{3, 1.5f, L"mediumDashDot"},
                          {3, 0.8f, L"dashDot"},
                          {0, 0.9f, L"thin"},
                          {0, 2, L"thick"},
                          {1, 3, L"dashed"},
                          {2, 0, L"dotted"},
                          {4, 1, L"mediumDashDotDot"},
                          {4, 0, L"dashDotDot"},
                          {9, 5, L"thin"}};
    for (const Case& c : cases) {
        // A new pool for each case keeps earlier entries out of the search. Red 10, written as 0A,
        // also tells the added border from the built-in black thin one, which would otherwise
        // satisfy the "thin" cases.
        CBorderStyles styles;
        styles.AddBorder(Lines(255, c.dash, c.width, 10));
        EXPECT_NE(styles.StylesBodyXml().find(L"<left style=\"" + std::wstring(c.style) +
                                              L"\"><color rgb=\"FF0A0000\"/>"),
                  std::wstring::npos)
            << c.dash << " " << c.width;
    }
}

// Name and size together identify a font. Repeating both returns the old index, while a change of
// letter case or of size alone creates a new entry.
TEST(BorderStylesTest, FontsCompareByCase) {
    CBorderStyles styles;
    EXPECT_EQ(styles.AddFont(L"Arial", 12), 1);
    EXPECT_EQ(styles.AddFont(L"Arial", 12), 1);
    EXPECT_EQ(styles.AddFont(L"arial", 12), 2);
    EXPECT_EQ(styles.AddFont(L"Arial", 11), 3);
}

// The name is written into an XML attribute, where a raw quote would end the value and a raw & or
// < would break the markup.
TEST(BorderStylesTest, FontNamesAreEscaped) {
    CBorderStyles styles;
    styles.AddFont(L"A\"&<B", 9);
    EXPECT_NE(styles.StylesBodyXml().find(L"<name val=\"A&quot;&amp;&lt;B\"/>"),
              std::wstring::npos);
}

// A number cell's format code becomes a custom number format, one per code, named by the
// cell formats that use it.
TEST(BorderStylesTest, NumbersKeepTheirTextThroughCustomFormats) {
    CBorderStyles styles;
    // These arguments equal the built-in cell format, so index 0 is returned. The next two calls
    // change only the format code, which shows that the code is part of what tells formats apart.
    const int32_t general = styles.AddCellFormat(0, 0, 0, L"center", L"left", false);
    const int32_t decimals = styles.AddCellFormat(0, 0, 0, L"center", L"left", false, L"0.00");
    const int32_t plus = styles.AddCellFormat(0, 0, 0, L"center", L"left", false, L"\"+\"0");
    EXPECT_EQ(general, 0);
    EXPECT_EQ(decimals, 1);
    EXPECT_EQ(plus, 2);
    EXPECT_EQ(styles.AddCellFormat(0, 0, 0, L"center", L"left", false, L"0.00"), decimals);
    const std::wstring text = styles.StylesBodyXml();
    // Position 0 matters: the number formats have to come before the fonts, as the order of
    // elements in a styles part is fixed. Custom ids count up from 176 in order of first use, and
    // the repeated 0.00 gets no second entry.
    EXPECT_EQ(text.find(L"<numFmts count=\"2\"><numFmt numFmtId=\"176\" formatCode=\"0.00\"/>"
                        L"<numFmt numFmtId=\"177\" formatCode=\"&quot;+&quot;0\"/></numFmts>"
                        L"<fonts "),
              0u)
        << text;
    // The cell format refers to its code by id, 177 for the second one, and carries
    // applyNumberFormat, which formats without a code leave out.
    EXPECT_NE(text.find(L"<xf fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
                        L"numFmtId=\"177\" applyNumberFormat=\"1\" applyAlignment=\"1\">"),
              std::wstring::npos);
}

// Each case differs from the built-in format in at least one argument, so the first call returns
// index 1; the identical second call must return 1 again instead of adding an entry.
TEST(BorderStylesTest, CellFormatTexts) {
    struct Case {
        int fill;
        int border;
        const wchar_t* vertical;
        const wchar_t* horizontal;
        bool wrap;
        const wchar_t* xf;
    };
    // Fill 2 brings applyFill while fill 1 does not, whereas border 1 already brings applyBorder.
    // The indexes are written as passed, without adding fills or borders to the pool first. The
    // last case still writes applyAlignment, with an alignment element that has no attributes.
    const Case cases[] = {
        {1, 0, L"center", L"left", false,
         L"<xf fontId=\"0\" fillId=\"1\" borderId=\"0\" xfId=\"0\" applyAlignment=\"1\">"
         L"<alignment horizontal=\"left\" vertical=\"center\"/></xf>"},
        {2, 0, L"center", L"left", false,
         L"<xf fontId=\"0\" fillId=\"2\" borderId=\"0\" xfId=\"0\" applyFill=\"1\" "
         L"applyAlignment=\"1\"><alignment horizontal=\"left\" vertical=\"center\"/></xf>"},
        {0, 1, L"center", L"left", true,
         L"<xf fontId=\"0\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyBorder=\"1\" "
         L"applyAlignment=\"1\"><alignment wrapText=\"1\" horizontal=\"left\" "
         L"vertical=\"center\"/></xf>"},
        {0, 0, L"", L"", false,
         L"<xf fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyAlignment=\"1\">"
         L"<alignment/></xf>"},
    };
    for (const Case& c : cases) {
        CBorderStyles styles;
        EXPECT_EQ(styles.AddCellFormat(0, c.fill, c.border, c.vertical, c.horizontal, c.wrap), 1);
        EXPECT_EQ(styles.AddCellFormat(0, c.fill, c.border, c.vertical, c.horizontal, c.wrap), 1);
        const std::wstring xfs = Between(styles.StylesBodyXml(), L"<cellXfs", L"</cellXfs>");
        // The searched text starts with the end of the built-in entry and finishes with the
        // closing section tag, so it matches only if the new format directly follows another entry
        // and is the last one.
        EXPECT_NE(xfs.find(std::wstring(L"</xf>") + c.xf + L"</cellXfs>"), std::wstring::npos)
            << std::string(xfs.begin(), xfs.end());
    }
}

}  // namespace
}  // namespace nsPDFData
