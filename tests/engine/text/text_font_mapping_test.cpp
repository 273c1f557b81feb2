// Font families found from PDF font names.

#include <gtest/gtest.h>

#include "engine/text/font_mapping.h"

TEST(TextFontMapping, StaticRows) {
    const auto& rows = StaticFontRows();
    ASSERT_EQ(rows.size(), 89u);
    EXPECT_EQ(rows.front().displayName, L"Aharoni");
    EXPECT_EQ(rows.back().displayName, L"Vrinda");
    int allStyles = 0;
    for (const auto& row : rows)
        if (!row.boldName.empty() && !row.italicName.empty() && !row.boldItalicName.empty())
            ++allStyles;
    EXPECT_EQ(allStyles, 52);
    FontSubstitutionTable table;
    EXPECT_EQ(table.rows.size(), 89u);
    EXPECT_EQ(table.defaultFamily, L"Times New Roman");
}

TEST(TextFontMapping, MapTable) {
    struct Case {
        const wchar_t* font;
        const wchar_t* text;
        bool bold;
        bool italic;
        const wchar_t* family;
        bool boldAfter;
        bool italicAfter;
    };
    const Case cases[] = {
        {L"ABCDEF+TimesNewRomanPS-BoldMT", L"x", true, false, L"Times New Roman", true, false},
        {L"Helvetica", L"x", false, false, L"Times New Roman", false, false},
        {L"Helvetica", L"\x4E2D", false, false, L"Arial Unicode MS", false, false},
        {L"Helvetica", L"x", true, true, L"Times New Roman", true, true},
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
        std::wstring family;
        bool bold = c.bold;
        bool italic = c.italic;
        const std::wstring result = MapFontName(table, c.font, c.text, family, bold, italic);
        EXPECT_EQ(result, c.family) << std::wstring(c.font).size();
        EXPECT_EQ(family, result);
        EXPECT_EQ(bold, c.boldAfter) << result.size();
        EXPECT_EQ(italic, c.italicAfter) << result.size();
    }
}

TEST(TextFontMapping, StripSubsetPrefix) {
    EXPECT_EQ(StripSubsetPrefix(L"ABCDEF+Arial"), L"Arial");
    EXPECT_EQ(StripSubsetPrefix(L"ABCDE+Calibri"), L"ABCDE+Calibri");
    EXPECT_EQ(StripSubsetPrefix(L"ABCDEF+"), L"ABCDEF+");
}
