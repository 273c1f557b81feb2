/*
 * Checks how text, font names and link targets are escaped to ASCII RTF, and how CRtfDocument
 * numbers fonts and colours while building their tables.
 */
#include <gtest/gtest.h>

#include "rtf_check.h"
#include "writers/rtf/rtf_text.h"

namespace {

struct EscapeCase {
    std::wstring text;
    std::string rtf;
};

TEST(RtfEscape, WritesBracesBackslashAndWideCharactersAsAscii) {
    const EscapeCase cases[] = {
        {L"a{b}", "a\\{b\\}"},
        {L"a\\b", "a\\\\b"},
        {L"\u4E2D", "\\u20013?"},
        {L"\uFF0C", "\\u65292?"},
        {L"(\uFF08x\uFF09)", "(\\uc1\\u65288?x\\uc1\\u65289?)"},
        {L"\u2022 item", "\\u183? item"},
        {L"a\u00A0b", "a b"},
        {L"\U0001F600", "\\u55357?\\u56832?"},
        {L"\u00E9t\u00E9", "\\u233?t\\u233?"},
        {std::wstring(L"ab\0cd", 5), "ab"},
    };
    for (const EscapeCase& c : cases) {
        const std::string got = EscapeRtfText(c.text);
        EXPECT_EQ(got, c.rtf);
        EXPECT_RTF_OK("{" + got + "}");
    }
}

TEST(RtfEscape, FontNamesDropTheEntryTerminatorAndEscapeTheRest) {
    EXPECT_EQ(EscapeRtfFontName(L"Arial"), "Arial");
    // A semicolon ends a font table entry, so one inside a name would cut it short.
    EXPECT_EQ(EscapeRtfFontName(L"Bad;Name{x}"), "BadName\\{x\\}");
    EXPECT_EQ(EscapeRtfFontName(L"\u5B8B\u4F53"), "\\u23435?\\u20307?");
}

TEST(RtfEscape, LinkTargetsWithBlanksAreQuoted) {
    EXPECT_EQ(RtfLinkTarget(L"http://a.org/x"), "http://a.org/x");
    EXPECT_EQ(RtfLinkTarget(L"http://a.org/my file.pdf"), "\"http://a.org/my file.pdf\"");
    EXPECT_EQ(RtfLinkTarget(L"http://a.org/{\u00E9}"), "http://a.org/\\{\\u233?\\}");
}

TEST(RtfDocumentTables, FontsAndColoursAreFoundOnceAndEscaped) {
    CRtfDocument doc;
    EXPECT_EQ(doc.FindOrAddFont(L"Arial"), 0);
    // Names match by exact case, so "arial" gets its own entry.
    EXPECT_EQ(doc.FindOrAddFont(L"arial"), 1);
    EXPECT_EQ(doc.FindOrAddFont(L"Arial"), 0);
    EXPECT_EQ(doc.FindOrAddFont(L"A;{b}"), 2);
    EXPECT_EQ(doc.fontTable(),
              "{\\fonttbl {\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset0 arial;}"
              "{\\f2\\fnil\\fcharset0 A\\{b\\};}}");
    EXPECT_RTF_OK(doc.fontTable());

    EXPECT_FALSE(doc.colorTableUsed());
    EXPECT_EQ(doc.FindOrAddColor(true, 0, 0, 0), 0);
    EXPECT_EQ(doc.FindOrAddColor(false, 0, 0, 0), 0);  // black either way
    // The flag selects components from 0 to 1, scaled by 255: 0.5 gives 127.5, cut to 127. The
    // next call passes the same colour already scaled and must find index 1 again.
    EXPECT_EQ(doc.FindOrAddColor(true, 1, 0.5, 0), 1);
    EXPECT_EQ(doc.FindOrAddColor(false, 255, 127.5, 0), 1);
    EXPECT_TRUE(doc.colorTableUsed());
    EXPECT_EQ(doc.colorTable(), "{\\colortbl ;\\red0\\green0\\blue0;\\red255\\green127\\blue0;}");
}

}  // namespace
