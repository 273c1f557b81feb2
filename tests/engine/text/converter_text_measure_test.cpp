// The engine's side of text measuring: the OCR wrapper and fitting a word's size to its box.

#include <gtest/gtest.h>

#include <memory>

#include "engine/document/pdf_converter.h"
#include "engine/text/text_measure.h"
#include "support/fake_measure.h"

namespace {

// The fake measure gives a four-letter word a width of 2 × size.
std::unique_ptr<nsPDFData::CTextWord> Word(float size, float boxWidth) {
    auto word = std::make_unique<nsPDFData::CTextWord>();
    word->text = L"abcd";
    word->font.sourceName = L"Arial";
    word->font.size = size;
    word->w = boxWidth;
    return word;
}

TEST(FitFontSize, FindsTheSizeThatFillsTheBox) {
    CPdfConverter converter;
    converter.options.measureText = testkit::FakeMeasure;
    const struct {
        float size;
        float box;
        float expected;
    } cases[] = {
        {12, 24, 12},    // fits already
        {12, 20, 10},    // shrinks to an exact fit
        {12, 19, 9},     // shrinks to the first size narrower than the box
        {12, 30, 15},    // grows to an exact fit
        {12, 31, 15},    // grows to the last size not wider than the box
        {12, 11, 5},     // 5 points is tried when 6 is still too wide
        {12, 9, 12},     // still wider at 5 points: keeps its size
        {7, 13, 6},      // 6 points is still tried
        {12, 1000, 12},  // still narrower at 73 points: keeps its size
        {70, 145, 72},   // 72 points is still tried
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FitFontSize(*Word(c.size, c.box), converter), c.expected)
            << "size " << c.size << " box " << c.box;
    }
}

TEST(FitFontSize, FailsWhenTheMeasureFails) {
    CPdfConverter converter;
    EXPECT_EQ(FitFontSize(*Word(12, 30), converter), -1);  // no callback
    converter.options.measureText = testkit::FakeMeasure;
    testkit::FakeMeasureFailure failing;
    EXPECT_EQ(FitFontSize(*Word(12, 30), converter), -1);
}

TEST(MeasureTextForOcr, AnswersWithTheInstalledMeasure) {
    float width = 5;
    float height = 5;
    InstallMeasureText(nullptr);
    EXPECT_FALSE(MeasureTextForOcr(L"ab", L"Arial", 10, false, false, width, height));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    InstallMeasureText(testkit::FakeMeasure);
    EXPECT_TRUE(MeasureTextForOcr(L"ab", L"Arial", 10, true, true, width, height));
    EXPECT_EQ(width, 10);
    EXPECT_EQ(height, 12);
    EXPECT_EQ(InstalledMeasureText(), &testkit::FakeMeasure);
}

}  // namespace
