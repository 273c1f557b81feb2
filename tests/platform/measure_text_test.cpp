// The text measure over Qt: points on a 72-dpi device, the family corrections, failures.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>

#include <cmath>
#include <thread>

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

TEST(MeasureText, AnEmptyTextHasNoWidthButTheLineHeight) {
    const Extent e = Measure(L"", L"Arial", 12);
    EXPECT_EQ(e.width, 0);
    EXPECT_NEAR(e.height, 13.80, 0.005);
}

TEST(MeasureText, ArialUnicodeMsGetsFourTenthsOfItsSizeAdded) {
    // Whatever font stands in for it here, its own line height plus 0.4 × size.
    QFont font(QStringLiteral("Arial Unicode MS"));
    font.setStyleStrategy(QFont::NoFontMerging);
    const std::wstring standIn = QFontInfo(font).family().toStdWString();
    ASSERT_NE(standIn, L"Arial Unicode MS");
    EXPECT_NEAR(Measure(L"x", L"Arial Unicode MS", 10).height,
                Measure(L"x", standIn, 10).height + 4, 0.001);
}

TEST(MeasureText, TheSimSunFamilyIsOnePointThreeTimesItsSizeHigh) {
    EXPECT_NEAR(Measure(L"abc", L"\u5B8B\u4F53", 12).height, 15.6, 0.0001);
    EXPECT_NEAR(Measure(L"", L"\u5B8B\u4F53", 10).height, 13.0, 0.0001);
}

TEST(MeasureText, BoldAndItalicSelectTheirFaces) {
    const float regular = Measure(L"Paginor", L"Arial", 12).width;
    const float bold = Measure(L"Paginor", L"Arial", 12, true).width;
    const float italic = Measure(L"Paginor", L"Arial", 12, false, true).width;
    const float both = Measure(L"Paginor", L"Arial", 12, true, true).width;
    EXPECT_GT(bold, regular);
    EXPECT_GT(both, italic);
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
