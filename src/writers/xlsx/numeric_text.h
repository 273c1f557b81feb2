#pragma once

#include <string>

// Whether a cell's single word is a plain decimal number ("12", "-3.5", "+.25"), and if so
// rewrites it the way a number cell stores it ("12", "-3.5", "0.25"). Text that is not a
// number is left as it is. A leading zero before a digit ("007") or more than 15 significant
// digits stays text: a spreadsheet would drop those zeros or digits.
bool IsNumericText(std::wstring& text);

// How a number cell shows the text a page printed. Spreadsheets show a number with the General
// format without trailing zeros of its decimals, without a leading plus and with a zero before
// a leading point ("58.20" as 58.2, "+14" as 14, ".78" as 0.78): such text gets a format code
// that shows it exactly.
struct NumberLook {
    bool asNumber = false;    // false: no format shows the text (a signed zero); write text
    std::wstring formatCode;  // empty: General shows the text as it is
};

// `text` is the word as printed, one that IsNumericText accepts.
NumberLook LookOfNumber(const std::wstring& text);
