// Font families found from PDF font names.

#include <gtest/gtest.h>

#include "engine/text/font_mapping.h"

// The counts here are exact, so adding or removing a built-in row means changing the expected 89,
// and the 52 as well when the row has all three style names.
TEST(TextFontMapping, StaticRows) {
    const auto& rows = StaticFontRows();
    // Asserted rather than expected: front() and back() below are undefined on an empty table.
    ASSERT_EQ(rows.size(), 89u);
    EXPECT_EQ(rows.front().displayName, L"Aharoni");
    EXPECT_EQ(rows.back().displayName, L"Vrinda");
    // Counts the rows with a bold, an italic and a bold italic name; the other 37 of the 89 lack
    // at least one of the three.
    int allStyles = 0;
    for (const auto& row : rows)
        if (!row.boldName.empty() && !row.italicName.empty() && !row.boldItalicName.empty())
            ++allStyles;
    EXPECT_EQ(allStyles, 52);
    // A default-constructed table already holds the rows and the fallback family, and the tests
    // below rely on that without loading anything.
    FontSubstitutionTable table;
    EXPECT_EQ(table.rows.size(), 89u);
    EXPECT_EQ(table.defaultFamily, L"Times New Roman");
}

TEST(TextFontMapping, MapTable) {
    struct Case {
        const wchar_t* font;
        // The text matters when the name finds no row: DejaVuSans falls back to Times New Roman
        // for "x" but to Arial Unicode MS for U+4E2D.
        const wchar_t* text;
        // The style comes in through the flags and not from the name: LaoUI-Bold with both flags
        // false comes back with both false.
        bool bold;
        bool italic;
        const wchar_t* family;
        // The flags expected after the call, where a style may have been dropped. Arial-Black
        // turns bold off but keeps italic, and ComicSansMS keeps bold alone yet loses both when
        // bold and italic are asked for together.
        bool boldAfter;
        bool italicAfter;
    };
    // Matching is looser than stripping a prefix and comparing: ABCDE+Calibri still finds Calibri
    // although StripSubsetPrefix leaves its five-letter prefix in place, and timesnewroman matches
    // in lower case. An empty name gets the default family.
    const Case cases[] = {
        {L"ABCDEF+TimesNewRomanPS-BoldMT", L"x", true, false, L"Times New Roman", true, false},
        {L"Helvetica", L"x", false, false, L"Arial", false, false},
        {L"DejaVuSans", L"x", false, false, L"Times New Roman", false, false},
        {L"DejaVuSans", L"\x4E2D", false, false, L"Arial Unicode MS", false, false},
        {L"DejaVuSans", L"x", true, true, L"Times New Roman", true, true},
        {L"Helvetica-BoldOblique", L"x", true, true, L"Arial", true, true},
        {L"NimbusMonoPS-Bold", L"x", true, false, L"Courier New", true, false},
        {L"Arial-Black", L"x", true, false, L"Arial Black", false, false},
        {L"Arial-Black", L"x", false, true, L"Arial Black", false, true},
        {L"Arial-BlackItalic", L"x", false, false, L"Arial Black", false, false},
        {L"ArialMT", L"x", false, false, L"Arial", false, false},
        {L"ComicSansMS", L"x", true, true, L"Comic Sans MS", false, false},
        {L"ComicSansMS", L"x", true, false, L"Comic Sans MS", true, false},
        {L"Latha", L"x", true, true, L"Latha", false, false},
        {L"Latha", L"x", false, true, L"Latha", false, false},
        {L"LaoUI-Bold", L"x", false, false, L"Lao UI", false, false},
        {L"SegoeUI-Bold", L"x", true, false, L"Segoe UI Symbol", false, false},
        {L"ABCDE+Calibri", L"x", false, false, L"Calibri", false, false},
        {L"timesnewroman", L"x", false, false, L"Times New Roman", false, false},
        {L"Aharoni-Bold", L"x", false, true, L"Aharoni", false, false},
        {L"LucidaConsole", L"x", true, false, L"Lucida Console", false, false},
        {L"", L"x", false, false, L"Times New Roman", false, false},
    };
    FontSubstitutionTable table;
    for (const Case& c : cases) {
        // Starts empty, so its equality with the result below shows that the call filled it.
        std::wstring family;
        // Copies, since MapFontName changes both flags in place and the cases are const.
        bool bold = c.bold;
        bool italic = c.italic;
        const std::wstring result = MapFontName(table, c.font, c.text, family, bold, italic);
        // The name's length stands in for the name in the message, because a narrow stream does
        // not print wide text; Latha shows as 5.
        EXPECT_EQ(result, c.family) << std::wstring(c.font).size();
        EXPECT_EQ(family, result);
        EXPECT_EQ(bold, c.boldAfter) << result.size();
        EXPECT_EQ(italic, c.italicAfter) << result.size();
    }
}

// PDFs made on Linux carry the standard fonts and their metric twins under their own names:
// each takes the row of the Windows family whose widths it shares. Other designs of the same
// family (narrow, condensed, Neue) have other widths and keep the default.
TEST(TextFontMapping, MetricTwinsTakeTheRowOfTheirWindowsFamily) {
    const struct {
        const wchar_t* font;
        const wchar_t* row;  // null: no row, the default family
    } cases[] = {
        {L"Helvetica", L"Arial"},
        {L"Helvetica-Bold", L"Arial"},
        {L"Helvetica-BoldOblique", L"Arial"},
        {L"ABCDEF+LiberationSans", L"Arial"},
        {L"LiberationSans-Italic", L"Arial"},
        {L"Liberation Sans Bold", L"Arial"},
        {L"Arimo-BoldItalic", L"Arial"},
        {L"NimbusSans-Regular", L"Arial"},
        {L"NimbusSanL-ReguItal", L"Arial"},
        {L"TeXGyreHeros-Bold", L"Arial"},
        {L"Courier", L"Courier New"},
        {L"Courier-Oblique", L"Courier New"},
        {L"BAAAAA+LiberationMono", L"Courier New"},
        {L"Cousine-Bold", L"Courier New"},
        {L"NimbusMonoPS-Regular", L"Courier New"},
        {L"NimbusMono-BoldOblique", L"Courier New"},
        {L"NimbusMonL-Regu", L"Courier New"},
        {L"TeXGyreCursor-Regular", L"Courier New"},
        {L"Times-Roman", L"Times New Roman"},
        {L"Times-BoldItalic", L"Times New Roman"},
        {L"LiberationSerif-Bold", L"Times New Roman"},
        {L"Tinos", L"Times New Roman"},
        {L"NimbusRoman-Italic", L"Times New Roman"},
        {L"NimbusRomNo9L-Medi", L"Times New Roman"},
        {L"TeXGyreTermes-Regular", L"Times New Roman"},
        {L"Carlito", L"Calibri"},
        {L"CAAAAA+Carlito-Bold", L"Calibri"},
        {L"Caladea-Italic", L"Cambria"},
        // Names that already match a row keep it.
        {L"CourierNewPSMT", L"Courier New"},
        {L"ArialMT", L"Arial"},
        // Other widths, other families, other spelling.
        {L"HelveticaNeue-Light", nullptr},
        {L"Helvetica-Narrow", nullptr},
        {L"Helvetica-Condensed-Bold", nullptr},
        {L"Helvetica-Light", nullptr},
        {L"LiberationSansNarrow-Bold", nullptr},
        {L"NimbusSansNarrow-Regular", nullptr},
        {L"NimbusSanL-ReguCond", nullptr},
        {L"TeXGyreHerosCondensed-Regular", nullptr},
        {L"TimesTen-Roman", nullptr},
        {L"DejaVuSansMono", nullptr},
        {L"helvetica", nullptr},
        {L"ABCDEF+", nullptr},
    };
    FontSubstitutionTable table;
    for (const auto& c : cases) {
        // The name goes in with its subset prefix still on, so the lookup itself has to cope with
        // ABCDEF+LiberationSans and with a bare ABCDEF+.
        const FontSubstitutionRow* row = FindFontRow(table, c.font);
        if (c.row) {
            // Stops the test before the null row would be dereferenced on the next line; the cases
            // after it are then not run.
            ASSERT_NE(row, nullptr) << std::wstring(c.font).size();
            EXPECT_EQ(row->displayName, c.row) << std::wstring(c.font).size();
        } else {
            // A miss has to be null and not the default family's row, so a caller can tell a real
            // match from a fallback.
            EXPECT_EQ(row, nullptr) << std::wstring(c.font).size();
        }
    }
}

// The prefix is six letters and a plus sign: ABCDEF+Arial loses seven characters, while five
// letters before the plus leave the name whole.
TEST(TextFontMapping, StripSubsetPrefix) {
    EXPECT_EQ(StripSubsetPrefix(L"ABCDEF+Arial"), L"Arial");
    EXPECT_EQ(StripSubsetPrefix(L"ABCDE+Calibri"), L"ABCDE+Calibri");
    // With nothing after the plus the name stays as it is, so stripping does not turn it into an
    // empty one.
    EXPECT_EQ(StripSubsetPrefix(L"ABCDEF+"), L"ABCDEF+");
}
