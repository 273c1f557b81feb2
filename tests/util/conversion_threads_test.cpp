// Conversions from two threads at once give the same results as alone and leave the process
// locale as it was.

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <thread>
#include <vector>

#include "util/number_format.h"
#include "util/text_convert.h"

namespace {

// Results computed on one thread become the reference for two threads that then convert the same
// texts and numbers at the same time. MakeSamples fills the samples before either thread starts
// and Convert only reads them, so they are shared without a lock. The process locale is chosen
// first and compared again after both threads are joined.
struct Sample {
    std::wstring wide;
    std::string chs;
    std::string utf8;
    float number;
    std::wstring numberText;
};

std::vector<Sample> MakeSamples() {
    const std::wstring texts[] = {
        L"plain ASCII, 1.5",
        L"\u4E2D\u6587\u6587\u672C \u20AC",  // fits code page 936
        L"Gr\u00FC\u00DFe \u4E2D",           // GB18030 fallback
        std::wstring(1, 0x1F600) + L" \uD55C",
    };
    const float numbers[] = {25.14f, -0.0004f, 12.5f, 1.05f};
    std::vector<Sample> samples;
    for (std::size_t i = 0; i < 4; ++i) {
        samples.push_back({texts[i], WideToNarrowChs(texts[i]), WideToUtf8(texts[i]), numbers[i],
                           FloatToText(numbers[i])});
    }
    return samples;
}

// Counts the conversions whose result differs from the one computed up front.
int Convert(const std::vector<Sample>& samples, int rounds) {
    int mismatches = 0;
    for (int i = 0; i < rounds; ++i) {
        // The rounds cycle through the samples: 100000 rounds over four samples convert each one
        // 25000 times per thread.
        const Sample& s = samples[static_cast<std::size_t>(i) % samples.size()];
        if (WideToNarrowChs(s.wide) != s.chs) ++mismatches;
        if (Utf8ToWide(s.utf8) != s.wide) ++mismatches;
        if (FloatToText(s.number) != s.numberText) ++mismatches;
    }
    return mismatches;
}

TEST(ConversionThreads, TwoThreadsGetStableResultsAndTheLocaleStays) {
    // The pointer setlocale returns may be overwritten by the next call, so the name is copied
    // into a string before the locale changes.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
    const std::string chosen = std::setlocale(LC_ALL, nullptr);

    const std::vector<Sample> samples = MakeSamples();
    EXPECT_EQ(samples[1].chs, "\xD6\xD0\xCE\xC4\xCE\xC4\xB1\xBE \x80");
    // Convert never returns a negative count, so -1 left in place shows a thread that stored no
    // result.
    int mismatches[2] = {-1, -1};
    std::thread first([&] { mismatches[0] = Convert(samples, 100000); });
    std::thread second([&] { mismatches[1] = Convert(samples, 100000); });
    first.join();
    second.join();
    EXPECT_EQ(mismatches[0], 0);
    EXPECT_EQ(mismatches[1], 0);
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), chosen);

    std::setlocale(LC_ALL, before.c_str());
}

}  // namespace
