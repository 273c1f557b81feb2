// The line height alone: what the full text measure gives as the height, from the fonts the
// text is shown in, fallback fonts included, without measuring the width.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/font_fallback.h"
#include "platform/measure_text.h"

namespace {

const std::wstring kIdeographs = L"\u8FD9\u662F\u4E00\u4E2A\u4E2D\u6587";

float LineHeight(const std::wstring& text, const std::wstring& family, float size,
                 bool bold = false, bool italic = false) {
    float height = -1;
    EXPECT_TRUE(MeasureLineHeight(text, family, size, bold, italic, height));
    return height;
}

TEST(MeasureLineHeight, IsTheHeightOfTheFullMeasure) {
    struct Case {
        std::wstring text;
        std::wstring family;
        float size;
        bool bold;
        bool italic;
    };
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
    const std::wstring cjk = FallbackRuns(kIdeographs, L"Arial", false, false).front().family;
    ASSERT_NE(cjk, InstalledFamily(L"Arial", false, false));
    const float latin = LineHeight(L"Abc", L"Arial", 12);
    const float cjkLine = LineHeight(L"", cjk, 12);
    ASSERT_GT(cjkLine, latin);
    // One ideograph in a Latin word takes the word's line to the fallback font's height.
    EXPECT_EQ(LineHeight(L"Abc\u4E2D", L"Arial", 12), cjkLine);
    EXPECT_EQ(LineHeight(L"\u4E2DAbc", L"Arial", 12), cjkLine);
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
