#pragma once

#include <string>

// Whether a cell's single word is a plain decimal number ("12", "-3.5", "+.25"), and if so
// rewrites it the way a number cell stores it ("12", "-3.5", "0.25"). Text that is not a
// number is left as it is. A leading zero before a digit ("007") or more than 15 significant
// digits stays text: a spreadsheet would drop those zeros or digits.
bool IsNumericText(std::wstring& text);
