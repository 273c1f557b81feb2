// The line height alone: what the full text measure gives as the height, from the fonts the
// text is shown in, fallback fonts included, without measuring the width.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/font_fallback.h"
#include "platform/kept_font_metrics.h"
#include "platform/measure_text.h"

namespace {

const std::wstring kIdeographs = L"\u8FD9\u662F\u4E00\u4E2A\u4E2D\u6587";

float LineHeight(const std::wstring& text, const std::wstring& family, float size,
                 bool bold = false, bool italic = false) {
    float height = -1;
    EXPECT_TRUE(MeasureLineHeight(text, family, size, bold, italic, height));
    return height;
}

// A text to measure in a family, size and style.
struct Case {
    std::wstring text;
    std::wstring family;
    float size;
    bool bold;
    bool italic;
};

TEST(MeasureLineHeight, IsTheHeightOfTheFullMeasure) {
    const Case cases[] = {
        {L"Hello", L"Arial", 12, false, false},
        {L"Hello", L"Arial", 12, true, true},
        {L"", L"Times New Roman", 10.5f, false, false},
        {L"Quarterly", L"No Such Family Here", 9, false, true},
        // Shown in a fallback font, wholly or in part.
        {kIdeographs, L"Arial", 12, false, false},
        {L"Abc" + kIdeographs, L"Times New Roman", 10.5f, true, false},
        {L"\u03B1\u03B2 \u0627\u0644\u0639\u0631\u0628\u064A\u0629 \u05E2\u05D1\u05E8\u05D9\u05EA",
         L"Calibri", 11, false, false},
        // The families the measure corrects when the machine has them.
        {kIdeographs, L"Arial Unicode MS", 12, false, false},
        {L"Abc", L"\u5B8B\u4F53", 12, false, false},
        // No size: nothing is measured.
        {L"abc", L"Arial", 0, false, false},
        {L"abc", L"Arial", std::nanf(""), false, false},
        {L"abc", L"Arial", 1e30f, false, false},
    };
    for (const Case& c : cases) {
        float width = 0;
        float height = 0;
        MeasureText(c.text, c.family, c.size, c.bold, c.italic, width, height);
        EXPECT_EQ(LineHeight(c.text, c.family, c.size, c.bold, c.italic), height)
            << c.family.size() << " " << c.size;
        // Asked again, from what the measure kept.
        EXPECT_EQ(LineHeight(c.text, c.family, c.size, c.bold, c.italic), height);
    }
}

TEST(MeasureLineHeight, ALineIsAsTallAsTheTallestFontItsTextIsShownIn) {
    const float latin = LineHeight(L"Abc", L"Arial", 12);
    // Each ideograph on its own: a machine may show one in another fallback font than the
    // next (a Japanese font has U+4E2D but not U+8FD9), and its line may be lower than Latin's.
    bool tallerMet = false;
    for (const wchar_t ideograph : kIdeographs) {
        const std::wstring one(1, ideograph);
        const std::wstring cjk = FallbackRuns(one, L"Arial", false, false).front().family;
        ASSERT_NE(cjk, InstalledFamily(L"Arial", false, false));
        const float cjkLine = LineHeight(L"", cjk, 12);
        EXPECT_EQ(LineHeight(one, L"Arial", 12), cjkLine);
        // One ideograph in a Latin word takes the word's line to the taller of the two fonts.
        const float expected = std::max(latin, cjkLine);
        EXPECT_EQ(LineHeight(L"Abc" + one, L"Arial", 12), expected) << int(ideograph);
        EXPECT_EQ(LineHeight(one + L"Abc", L"Arial", 12), expected) << int(ideograph);
        tallerMet = tallerMet || cjkLine > latin;
    }
    // The CJK fonts the suite installs stand taller than Arial.
    EXPECT_TRUE(tallerMet);
}

float LineDepth(const std::wstring& text, const std::wstring& family, float size, bool bold = false,
                bool italic = false) {
    float depth = -1;
    EXPECT_TRUE(MeasureLineDepth(text, family, size, bold, italic, depth));
    return depth;
}

// Height and depth as the fonts the text is shown in give them, each font asked on its own.
std::pair<float, float> FromShownFonts(const std::wstring& text, const std::wstring& family,
                                       float size, bool bold, bool italic) {
    std::vector<const std::wstring*> shown;
    ShownFamilies(text, family, bold, italic, shown);
    float height = 0;
    float depth = 0;
    for (const std::wstring* name : shown) {
        const QFontMetricsF& metrics = KeptFontMetrics(*name, size, bold, italic);
        height = std::max(height, static_cast<float>(metrics.lineSpacing()));
        depth = std::max(depth, static_cast<float>(metrics.descent()));
    }
    return {height, depth};
}

// Qt sets fonts in whole pixels (a point each here), but a word processor sets a 7.5 pt line
// at 7.5 pt: a line's height and depth grow with the size between whole points as across them
// (to Qt's 64ths of a pixel).
TEST(MeasureLineHeight, ASizeBetweenWholePointsIsMeasuredAtItself) {
    const struct {
        std::wstring family;
        float size;
    } cases[] = {{L"Times New Roman", 7.5f},
                 {L"Times New Roman", 10.5f},
                 {L"Arial", 8.5f},
                 {L"Arial", 7.48f},
                 {L"Courier New", 9.25f}};
    for (const auto& c : cases) {
        const float doubled = LineHeight(L"Abc", c.family, 2 * c.size);
        EXPECT_NEAR(LineHeight(L"Abc", c.family, c.size), doubled / 2, 0.03f) << c.size;
        EXPECT_NEAR(LineDepth(L"Abc", c.family, c.size),
                    LineDepth(L"Abc", c.family, 2 * c.size) / 2, 0.03f)
            << c.size;
        float width = 0;
        float height = 0;
        MeasureText(L"Abc", c.family, c.size, false, false, width, height);
        EXPECT_NEAR(height, doubled / 2, 0.03f) << c.size;
    }
    // LibreOffice's single line of Liberation Serif at 7.5 pt, 8.62 pt (8 pt's is 9.2).
    EXPECT_NEAR(LineHeight(L"Abc", L"Times New Roman", 7.5f), 8.62f, 0.02f);
}

// The last answer is kept per thread for the next ask: whichever is asked first, and after
// whatever else was asked, each answer is the one of the text, family, size and style asked.
TEST(LineMetricsKept, FollowTheTextFamilySizeAndStyleAsked) {
    // Neighbours differ in one thing each, read forwards or backwards.
    const std::vector<Case> cases = {
        {L"Abc", L"Arial", 12, false, false},
        {L"Abc", L"Arial", 24, false, false},
        {L"Abc", L"Arial", 24, true, false},
        {L"Abc", L"Arial", 24, true, true},
        {L"Abc", L"Courier New", 24, true, true},
        {L"Ab", L"Courier New", 24, true, true},
        {L"", L"Courier New", 24, true, true},
        {L"", L"Courier New", 12, true, true},
        {L"Abc" + kIdeographs, L"Courier New", 12, true, true},
        {L"Abc", L"Courier New", 12, true, true},
        {L"Abc", L"Times New Roman", 12, true, true},
    };
    for (const bool depthFirst : {false, true}) {
        for (size_t k = 0; k < cases.size(); ++k) {
            const Case& c = depthFirst ? cases[cases.size() - 1 - k] : cases[k];
            const auto expected = FromShownFonts(c.text, c.family, c.size, c.bold, c.italic);
            ASSERT_GT(expected.first, 0);
            float height = 0;
            float depth = 0;
            if (depthFirst) {
                depth = LineDepth(c.text, c.family, c.size, c.bold, c.italic);
                height = LineHeight(c.text, c.family, c.size, c.bold, c.italic);
            } else {
                height = LineHeight(c.text, c.family, c.size, c.bold, c.italic);
                depth = LineDepth(c.text, c.family, c.size, c.bold, c.italic);
            }
            EXPECT_EQ(height, expected.first) << k << (depthFirst ? " depth first" : "");
            EXPECT_EQ(depth, expected.second) << k << (depthFirst ? " depth first" : "");
        }
    }
    // The sizes no measure takes give nothing, also right after a kept answer.
    LineDepth(L"Abc", L"Arial", 12);
    EXPECT_EQ(LineDepth(L"Abc", L"Arial", 0), 0);
    EXPECT_EQ(LineHeight(L"Abc", L"Arial", std::nanf("")), 0);
}

// The fonts a line's height is taken from are the families of the text's runs, each once, in
// the order first shown: scripts taking turns, control characters (they stay with the font of
// the line) and a text the first font shows whole.
TEST(LineMetricsKept, ComeFromEachFontTheTextIsShownInOnce) {
    const std::wstring han(1, kIdeographs[0]);
    const std::wstring texts[] = {
        L"Abc",
        L"A" + han + L"A" + han,
        han + L"A" + han,
        L"\tA\u0001" + han,
        L"\u0391\u03B2" + han + L"x",
        kIdeographs + L" " + kIdeographs,
    };
    for (const std::wstring& text : texts) {
        std::vector<std::wstring> expected;
        for (const FontRun& run : FallbackRuns(text, L"Arial", false, false)) {
            if (std::find(expected.begin(), expected.end(), run.family) == expected.end())
                expected.push_back(run.family);
        }
        std::vector<const std::wstring*> shown;
        ShownFamilies(text, L"Arial", false, false, shown);
        std::vector<std::wstring> names;
        for (const std::wstring* name : shown) names.push_back(*name);
        EXPECT_EQ(names, expected) << text.size();
    }
}

TEST(MeasureLineHeight, IsPartOfTheMeasureAProcessInstalls) {
    const MeasureTextFn measure = PlatformTextMeasure();
    ASSERT_TRUE(measure.MeasuresLineHeight());
    float width = 0;
    float height = 0;
    ASSERT_TRUE(measure(L"Abc\u4E2D", L"Arial", 12, false, false, width, height));
    float lineHeight = 0;
    EXPECT_TRUE(measure.LineHeight(L"Abc\u4E2D", L"Arial", 12, false, false, lineHeight));
    EXPECT_EQ(lineHeight, height);
}

}  // namespace
