#include "util/number_format.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "util/ascii_text.h"
#include "util/saturating_cast.h"

namespace {

void AppendTwoHexDigits(std::wstring& out, int32_t channel) {
    static const char kDigits[] = "0123456789abcdef";
    const int32_t v = channel < 0 ? 0 : (channel > 255 ? 255 : channel);
    out += static_cast<wchar_t>(kDigits[v >> 4]);
    out += static_cast<wchar_t>(kDigits[v & 0xF]);
}

}  // namespace

int32_t PointsToTwips(float points) {
    float moved = points;
    if (points < 0) {
        moved = static_cast<float>(points - 0.0001);
    } else if (points > 0) {
        moved = static_cast<float>(points + 0.0001);
    }
    return TruncateToInt32(static_cast<double>(moved) * 20.0);
}

std::wstring FormatInt(int32_t value, int16_t radix) {
    std::wstring text;
    if (value < 0) text += L'-';
    if (radix != 10 && radix != 16) return text;
    // The magnitude in 64 bits, so that the smallest int32 has one.
    const int64_t magnitude = value < 0 ? -static_cast<int64_t>(value) : value;
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, magnitude, radix);
    // Digits are ASCII: each widens to the same character, in one string (writers format
    // hundreds of thousands of numbers).
    text.append(digits, result.ptr);
    return text;
}

std::wstring IntToText(int16_t radix, int32_t value) {
    return FormatInt(value, radix);
}

std::wstring FloatToText(float value) {
    if (std::isnan(value)) return L"0.000";
    if (std::isinf(value)) value = std::copysign(std::numeric_limits<float>::max(), value);
    const bool negative = value < 0;
    const float magnitude = std::fabs(value);
    const float whole = std::trunc(magnitude);
    // The thousandths in single precision, as the value itself is.
    int thousandths = static_cast<int>((magnitude - whole) * 1000.0f);
    if (thousandths > 999) thousandths = 999;
    // Every float's integer part is exact in a double, and fixed notation prints it digit for
    // digit, whatever its size.
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits, static_cast<double>(whole),
                                      std::chars_format::fixed, 0);
    std::string text = negative ? "-" : "";
    text.append(digits, result.ptr);
    text += '.';
    text += static_cast<char>('0' + thousandths / 100);
    text += static_cast<char>('0' + thousandths / 10 % 10);
    text += static_cast<char>('0' + thousandths % 10);
    return WidenAscii(text);
}

std::wstring RgbToHex(int32_t red, int32_t green, int32_t blue) {
    std::wstring hex;
    AppendRgbHex(hex, red, green, blue);
    return hex;
}

void AppendRgbHex(std::wstring& out, int32_t red, int32_t green, int32_t blue) {
    AppendTwoHexDigits(out, red);
    AppendTwoHexDigits(out, green);
    AppendTwoHexDigits(out, blue);
}

std::wstring DecimalText(int64_t value) {
    return std::to_wstring(value);
}
