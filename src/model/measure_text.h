#pragma once

#include <string>

// Text-measure callback: width and line height of a text in a font, in points.
// Returns false when the text could not be measured.
using MeasureTextFn = bool (*)(const std::wstring& text, const std::wstring& family, float size,
                               bool bold, bool italic, float& width, float& height);
