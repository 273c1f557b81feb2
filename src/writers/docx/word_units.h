#pragma once

// Numbers and lengths as WordprocessingML attribute values.

#include <algorithm>
#include <cstdint>
#include <string>

#include "util/number_format.h"

// A break must sit in a run: a w:br directly in w:p is outside the schema and gets dropped.
inline constexpr wchar_t kWordColumnBreak[] = L"\n\t\t<w:r><w:br w:type=\"column\"/></w:r>";

inline std::wstring WordNumber(int32_t value) {
    return IntToText(10, value);
}

inline std::wstring WordTwips(float points) {
    return IntToText(10, PointsToTwips(points));
}

// Twips of a length the schema wants unsigned.
inline std::wstring WordUnsignedTwips(float points) {
    return WordNumber(std::max(0, PointsToTwips(points)));
}
