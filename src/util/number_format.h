#pragma once

// Numbers and colours as text for the writers. Output never depends on the process locale.

#include <cstdint>
#include <string>

// Points to twips: moved 0.0001 away from zero in single precision, times 20, truncated.
// NaN gives 0; results beyond the int32 range saturate.
int32_t PointsToTwips(float points);

// The value in radix 10 or 16 (lower-case digits), "-" before a negative value. Any other radix
// gives "" ("-" for a negative value).
std::wstring FormatInt(int32_t value, int16_t radix);
std::wstring IntToText(int16_t radix, int32_t value);

// The value in decimal, "-" before a negative value.
std::wstring DecimalText(int64_t value);

// "-" when negative, the integer part of the magnitude, ".", and the truncated thousandths as
// three digits: 12.5f gives "12.500", 25.14f gives "25.139". NaN gives "0.000"; infinities are
// written as the largest finite float.
std::wstring FloatToText(float value);

// Six lower-case hex digits, red first; each channel clamped to 0..255.
std::wstring RgbToHex(int32_t red, int32_t green, int32_t blue);
// The same digits added to the end of `out`.
void AppendRgbHex(std::wstring& out, int32_t red, int32_t green, int32_t blue);
