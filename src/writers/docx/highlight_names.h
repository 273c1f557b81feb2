#pragma once

#include <string>

// The WordprocessingML highlight name for a colour (channels 0..255): greys and near greys
// first, then fixed boxes in colour space tested in order; "yellow" when none holds it.
std::wstring HighlightColorName(double red, double green, double blue);

// Whether low <= trunc(value) <= high.
bool TruncatedInRange(double value, double high, double low);
