/*
 * Compares number conversions with tables of exact results, chosen where truncation, signs and
 * limits matter. Floats include signed zero, NaN, infinities and values beyond int32_t; integers
 * include both ends of their range. Out-of-range input is expected to end at a limit, not to wrap.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "util/number_format.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr int32_t kMaxInt = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinInt = std::numeric_limits<int32_t>::min();

TEST(PointsToTwips, MovesAwayFromZeroThenTruncates) {
    // A point is 20 twips. 0.95f is stored slightly below 0.95, so its exact product lies just
    // under 19 and needs the small step away from zero; 0.04f gives about 0.8 and must still
    // become 0.
    const struct {
        float points;
        int32_t twips;
    } cases[] = {
        {0.0f, 0},        {-0.0f, 0},         {1.0f, 20},  {-1.0f, -20},    {0.04f, 0},
        {0.05f, 1},       {-0.05f, -1},       {0.95f, 19}, {-0.95f, -19},   {12.5f, 250},
        {72.0f, 1440},    {1e8f, 2000000000}, {kNan, 0},   {kInf, kMaxInt}, {-kInf, kMinInt},
        {1e30f, kMaxInt}, {-1e30f, kMinInt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PointsToTwips(c.points), c.twips) << c.points;
    }
}

TEST(FloatToText, WritesTruncatedThousandths) {
    // Digits are cut, not rounded: 1.05f is stored as about 1.04999995 and gives 1.049. -0.0004f
    // keeps its minus although no digit is left, while -0.0f equals zero and has none. Infinities
    // are written as the largest finite float.
    const struct {
        float value;
        const wchar_t* text;
    } cases[] = {
        {12.5f, L"12.500"},
        {1.05f, L"1.049"},
        {-3.25f, L"-3.250"},
        {0.0004f, L"0.000"},
        {-0.0004f, L"-0.000"},
        {25.14f, L"25.139"},
        {8.38f, L"8.380"},
        {72.05f, L"72.050"},
        {19.0f, L"19.000"},
        {-0.25f, L"-0.250"},
        {300.0f, L"300.000"},
        {0.0f, L"0.000"},
        {-0.0f, L"0.000"},
        {0.999999f, L"0.999"},
        {3e9f, L"3000000000.000"},
        {-1e20f, L"-100000002004087734272.000"},
        {kNan, L"0.000"},
        {kInf, L"340282346638528859811704183484516925440.000"},
        {-kInf, L"-340282346638528859811704183484516925440.000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FloatToText(c.value), c.text) << c.value;
    }
}

TEST(FormatInt, WritesDecimalAndLowerCaseHex) {
    // The smallest int32_t has no positive counterpart in 32 bits, yet its digits must come out
    // whole. A radix other than 10 or 16 gives no digits, but the sign of a negative value stays.
    const struct {
        int32_t value;
        int16_t radix;
        const wchar_t* text;
    } cases[] = {
        {255, 16, L"ff"},
        {-255, 16, L"-ff"},
        {-42, 10, L"-42"},
        {0, 10, L"0"},
        {0, 16, L"0"},
        {kMaxInt, 16, L"7fffffff"},
        {kMinInt, 10, L"-2147483648"},
        {kMinInt, 16, L"-80000000"},
        {5, 8, L""},
        {-5, 8, L"-"},
        {7, 0, L""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatInt(c.value, c.radix), c.text) << c.value << " radix " << c.radix;
        // IntToText takes the radix first, the reverse of FormatInt.
        EXPECT_EQ(IntToText(c.radix, c.value), c.text);
    }
}

TEST(RgbToHex, WritesTwoLowerCaseDigitsPerChannel) {
    EXPECT_EQ(RgbToHex(255, 0, 10), L"ff000a");
    EXPECT_EQ(RgbToHex(-5, 0, 0), L"000000");
    EXPECT_EQ(RgbToHex(18, 52, 86), L"123456");
    // Out-of-range channels would make a colour attribute that consumers reject.
    EXPECT_EQ(RgbToHex(256, 1000, -1), L"ffff00");
    EXPECT_EQ(RgbToHex(kMinInt, kMaxInt, 16), L"00ff10");
    std::wstring out = L"color=";
    // The digits go after the text already in the string: 256 is limited to ff, 18 is 12 in hex
    // and -1 becomes 00.
    AppendRgbHex(out, 256, 18, -1);
    EXPECT_EQ(out, L"color=ff1200");
}

}  // namespace
