#pragma once

#include <string>
#include <vector>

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

// Whether the words of a cell, as printed, are one number whose digits are grouped by blanks
// (a space between the words, or a no-break, narrow no-break or thin space inside one): a
// first group of one to three digits after an optional sign, then groups of three, the last
// one perhaps with a decimal point and decimals ("15 455", "1 649 692", "-2 345.50"). If so,
// gives the number as a number cell stores it and the look that shows it as printed: a format
// code with each group's blank as a literal ("0\" \"000"). Irregular groups stay text.
bool GroupedNumberLook(const std::vector<std::wstring>& words, std::wstring& number,
                       NumberLook& look);
