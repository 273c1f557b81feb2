// Fonts met again: the measure makes Qt's metrics of a font once per thread, whatever texts it
// is asked to measure in it.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/font_fallback.h"
#include "platform/kept_font_metrics.h"
#include "platform/measure_text.h"

namespace {

// Many texts no measure has met, in one written family at one size and style.
size_t MetricsMadeFor(const std::wstring& family, float size, bool bold, const std::wstring& tag) {
    const size_t before = FontMetricsMade();
    for (int i = 0; i < 200; ++i) {
        float width = 0;
        float height = 0;
        MeasureText(tag + std::to_wstring(i) + L" words", family, size, bold, false, width, height);
        MeasureLineHeight(tag + std::to_wstring(i), family, size, bold, false, height);
    }
    return FontMetricsMade() - before;
}

TEST(KeptFontMetrics, AFontIsMadeOnceForEveryTextMeasuredInIt) {
    // A thread of its own: none of its fonts is made yet.
    std::thread fresh([] {
        // The first texts make Liberation Sans at 12 (and the family the digits fall back to,
        // if any); the next ones make nothing.
        const size_t first = MetricsMadeFor(L"Arial", 12, false, L"first");
        EXPECT_GE(first, 1u);
        EXPECT_LE(first, 2u);
        EXPECT_EQ(MetricsMadeFor(L"Arial", 12, false, L"second"), 0u);
        // Another name of the same installed family meets the same metrics.
        EXPECT_EQ(MetricsMadeFor(L"Liberation Sans", 12, false, L"third"), 0u);
        // Another size and another style are fonts of their own.
        EXPECT_EQ(MetricsMadeFor(L"Arial", 13, false, L"fourth"), first);
        EXPECT_EQ(MetricsMadeFor(L"Arial", 12, true, L"fifth"), first);
        // A size between whole points is measured in the nearest whole size's font, which a
        // later whole size meets again.
        EXPECT_EQ(MetricsMadeFor(L"Arial", 13.5f, false, L"sixth"), first);
        EXPECT_EQ(MetricsMadeFor(L"Arial", 14, false, L"seventh"), 0u);
    });
    fresh.join();
}

TEST(KeptFontMetrics, EachThreadKeepsItsOwn) {
    std::vector<const std::wstring*> shown;
    ShownFamilies(L"", L"Times New Roman", false, true, shown);
    const std::wstring& family = *shown.front();
    const QFontMetricsF& kept = KeptFontMetrics(family, 11, false, true);
    EXPECT_EQ(&KeptFontMetrics(family, 11, false, true), &kept);
    float height = 0;
    MeasureLineHeight(L"", L"Times New Roman", 11, false, true, height);
    EXPECT_EQ(static_cast<float>(kept.lineSpacing()), height);
    std::thread other([&] {
        const size_t before = FontMetricsMade();
        EXPECT_NE(&KeptFontMetrics(family, 11, false, true), &kept);
        EXPECT_EQ(FontMetricsMade(), before + 1);
    });
    other.join();
}

}  // namespace
