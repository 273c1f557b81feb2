// The text measure over Qt: points on a 72-dpi device, the fonts a reader sees here for a
// written family and for characters it lacks, failures.

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/font_fallback.h"
#include "platform/measure_text.h"

namespace {

struct Extent {
    float width = -1;
    float height = -1;
};

Extent Measure(const std::wstring& text, const std::wstring& family, float size, bool bold = false,
               bool italic = false) {
    Extent e;
    EXPECT_TRUE(MeasureText(text, family, size, bold, italic, e.width, e.height));
    return e;
}

TEST(MeasureText, GivesArialItsLineHeightAndAdvanceWidthsInPoints) {
    const Extent e = Measure(L"Hello", L"Arial", 12);
    EXPECT_NEAR(e.height, 13.80, 0.005);
    // H e l l o advance 722 + 556 + 222 + 222 + 556 font units of 1000; the engine keeps each
    // advance in 64ths of a pixel, which is a point here.
    const double glyphStep = 5.0 / 64;
    EXPECT_NEAR(e.width, 2.278 * 12, glyphStep);
    EXPECT_NEAR(Measure(L"Hello", L"Arial", 24).width, 2.278 * 24, glyphStep);
    // Trailing blanks count.
    EXPECT_GT(Measure(L"Hello  ", L"Arial", 12).width, e.width + 6);
}

// Qt sets fonts in whole pixels (a point each here), but a word processor sets a 10.5 pt word
// at 10.5 pt: measured at 11 pt it came out 5 % wide, and a line that fits its page was taken to
// run past it. The widths are the fonts' own advances (in font units of the em, as FreeType
// reads them from the files fontconfig matches) at every size, between whole points as at them.
TEST(MeasureText, WidthsOfASizeBetweenWholePointsAreTheFontsOwnAdvances) {
    const struct {
        const wchar_t* text;
        const wchar_t* family;
        bool bold;
        double ems;
    } texts[] = {
        {L"Hello", L"Arial", false, 2.27881},
        {L"Quarterly sales", L"Times New Roman", false, 6.02539},
        {L"Quarterly sales", L"Times New Roman", true, 6.52637},
        {L"Quarterly sales", L"Calibri", false, 6.10352},
        {L"Quarterly sales", L"Courier New", false, 9.00146},
        // Ideographs in the CJK fallback font, an em each.
        {L"\u8FD9\u662F\u4E00\u4E2A\u4E2D\u6587", L"Times New Roman", false, 6},
    };
    for (const float size : {10.5f, 9.5f, 7.5f, 5.5f, 10.4f, 10.6f, 11.25f, 8.75f, 12.0f, 14.5f}) {
        for (const auto& t : texts) {
            const double expected = t.ems * size;
            // The engine keeps each advance in 64ths of a pixel and drops the rest; LibreOffice
            // sets a line 0.1-0.2 % narrower than the advances give too.
            EXPECT_NEAR(Measure(t.text, t.family, size, t.bold).width, expected,
                        0.003 * expected + 0.03)
                << size << " " << t.ems;
        }
    }
}

TEST(MeasureText, AnEmptyTextHasNoWidthButTheLineHeight) {
    const Extent e = Measure(L"", L"Arial", 12);
    EXPECT_EQ(e.width, 0);
    EXPECT_NEAR(e.height, 13.80, 0.005);
}

TEST(MeasureText, AFamilyTheMachineLacksIsMeasuredInTheFontThatStandsForItHere) {
    struct Case {
        const wchar_t* written;
        const wchar_t* shown;  // fontconfig's match on this machine
    };
    const Case cases[] = {{L"Times New Roman", L"Liberation Serif"},
                          {L"Arial", L"Liberation Sans"},
                          {L"Calibri", L"Carlito"}};
    for (const Case& c : cases) {
        EXPECT_EQ(InstalledFamily(c.written, false, false), c.shown);
        for (const bool bold : {false, true}) {
            const Extent written = Measure(L"Quarterly sales", c.written, 11, bold);
            const Extent shown = Measure(L"Quarterly sales", c.shown, 11, bold);
            EXPECT_EQ(written.width, shown.width) << c.shown;
            EXPECT_EQ(written.height, shown.height) << c.shown;
        }
    }
}

TEST(MeasureText, CharactersTheFontLacksAreMeasuredInTheFontThatHasThem) {
    // Ideographs are one em wide in every font that has them, and a line that holds them is
    // as tall as the CJK font's line.
    const std::wstring ideographs = L"\u8FD9\u662F\u4E00\u4E2A\u4E2D\u6587\u6BB5\u843D";
    const std::wstring cjk = FallbackRuns(ideographs, L"Arial", false, false).front().family;
    ASSERT_NE(cjk, L"Liberation Sans");
    const float cjkLine = Measure(L"", cjk, 12).height;
    EXPECT_GT(cjkLine, 1.3f * 12);
    for (const wchar_t* family : {L"Arial Unicode MS", L"Arial", L"\u5B8B\u4F53"}) {
        const Extent e = Measure(ideographs, family, 12);
        EXPECT_NEAR(e.width, 8 * 12, 0.01) << family;
        // Neither correction for the missing Windows fonts: they are not what a reader sees.
        EXPECT_NEAR(e.height, cjkLine, 0.001) << family;
        const Extent mixed = Measure(L"Abc" + ideographs, family, 12);
        EXPECT_NEAR(mixed.width, Measure(L"Abc", family, 12).width + e.width, 0.01) << family;
    }
    // Text the font has keeps its own line height.
    EXPECT_NEAR(Measure(L"Abc", L"Arial", 12).height, 13.80, 0.005);
}

// The family fontconfig gives the written family's text in Japanese, as LibreOffice asks for the
// font of East Asian text; empty when fontconfig has none.
std::wstring JapaneseMatch(const char* family) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::wstring name;
    FcChar8* text = nullptr;
    if (match && FcPatternGetString(match, FC_FAMILY, 0, &text) == FcResultMatch)
        for (const FcChar8* c = text; *c; ++c) name += static_cast<wchar_t>(*c);
    if (match) FcPatternDestroy(match);
    return name;
}

// A machine may have several fonts with ideographs (IPA Mincho beside Noto Sans CJK): the one
// fontconfig puts first for the family need not be the one LibreOffice sets East Asian text in,
// whose line is what the layout must reckon with. The writers name Arial Unicode MS for text
// in a CJK font.
TEST(MeasureText, EastAsianTextIsMeasuredInTheFontOfJapaneseText) {
    const std::wstring japanese = JapaneseMatch("Arial Unicode MS");
    ASSERT_FALSE(japanese.empty());
    for (const wchar_t* text : {L"\u4E2D", L"\u3042", L"\u30C6", L"\u3001"}) {
        EXPECT_EQ(FallbackRuns(text, L"Arial Unicode MS", false, false).front().family, japanese)
            << int(text[0]);
    }
    EXPECT_NEAR(Measure(L"\u4E2D\u3042", L"Arial Unicode MS", 12).height,
                Measure(L"", japanese, 12).height, 0.001);
}

TEST(MeasureText, BoldAndItalicSelectTheirFaces) {
    const float regular = Measure(L"Paginor", L"Arial", 12).width;
    const float bold = Measure(L"Paginor", L"Arial", 12, true).width;
    const float italic = Measure(L"Paginor", L"Arial", 12, false, true).width;
    const float both = Measure(L"Paginor", L"Arial", 12, true, true).width;
    EXPECT_GT(bold, regular);
    EXPECT_GT(both, italic);
}

// Each measure differs from the one before in one thing only: none may be answered with the
// width of the one before, and each gives the same in any order.
TEST(MeasureText, EachMeasureIsOfItsOwnTextFontAndSize) {
    struct Case {
        const wchar_t* text;
        const wchar_t* family;
        float size;
        bool bold;
        bool italic;
    };
    const Case cases[] = {
        {L"Hey", L"Arial", 12, false, false},
        {L"Hey", L"Arial", 12, true, false},
        {L"Hey", L"Arial", 13, true, false},
        {L"Hey", L"Times New Roman", 13, true, false},
        {L"Hey", L"Times New Roman", 13, true, true},
        {L"Hey", L"Times New Roman", 13, false, true},
        {L"Hey", L"Times New Roman", 13, false, false},
        {L"Heyday", L"Times New Roman", 13, false, false},
    };
    std::vector<Extent> forward;
    for (const Case& c : cases)
        forward.push_back(Measure(c.text, c.family, c.size, c.bold, c.italic));
    for (size_t i = 1; i < forward.size(); ++i) {
        EXPECT_NE(forward[i].width, forward[i - 1].width) << i;
    }
    for (size_t i = std::size(cases); i-- > 0;) {
        const Case& c = cases[i];
        const Extent again = Measure(c.text, c.family, c.size, c.bold, c.italic);
        EXPECT_EQ(again.width, forward[i].width) << i;
        EXPECT_EQ(again.height, forward[i].height) << i;
    }
}

TEST(MeasureText, SizesThatAreNoSizeMeasureNothing) {
    for (float size : {0.0f, -3.0f, std::nanf(""), INFINITY, 1e30f}) {
        const Extent e = Measure(L"abc", L"Arial", size);
        EXPECT_EQ(e.width, 0) << size;
        EXPECT_EQ(e.height, 0) << size;
    }
}

TEST(MeasureText, WorksOnOtherThreads) {
    const float expected = Measure(L"threads", L"Arial", 11).width;
    float results[4] = {};
    std::vector<std::thread> threads;
    for (float& result : results) {
        threads.emplace_back([&result] {
            float height = 0;
            for (int i = 0; i < 50; ++i)
                MeasureText(L"threads", L"Arial", 11, false, false, result, height);
        });
    }
    for (std::thread& t : threads) t.join();
    for (float result : results) EXPECT_EQ(result, expected);
}

}  // namespace
