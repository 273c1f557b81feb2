#pragma once

// Lengths of a presentation: page points become EMU (12700 to the point), truncated toward
// zero. Every conversion saturates, so values read from a PDF can never overflow.

#include <cstdint>
#include <string>

inline constexpr double kEmuPerPoint = 12700.0;

// trunc(points × 12700) in double precision; NaN gives 0, values past int32 its ends.
int32_t PointsToEmu(double points);

// The decimal text of PointsToEmu.
std::wstring PointsToEmuText(float points);

// "\n" followed by `tabs` tab characters: the indentation in front of every slide element.
std::wstring Indent(int tabs);
void AppendIndent(std::wstring& out, int tabs);

// The int as decimal text.
std::wstring Num(int32_t value);
