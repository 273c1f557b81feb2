/*
 * Decides whether a printed text can be stored as a number without losing digits, and which number
 * format makes the stored value look as printed. IsNumericText normalises a single text and
 * LookOfNumber derives the format from the signs and zeros in the text it is given.
 * GroupedNumberLook does both jobs for digits grouped by blanks. The first and last share the
 * limit on significant digits.
 */
#include "writers/xlsx/numeric_text.h"

#include <algorithm>

namespace {

// A double keeps any decimal number of up to 15 significant digits intact.
constexpr size_t kMaxSignificantDigits = 15;

bool IsAllDigits(const std::wstring& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

// Leading zeros do not count, and trailing ones are dropped only when there is a fraction: "1200"
// has 4 digits, "1200.0" has 2 and "0.050" has 1.
size_t SignificantDigits(const std::wstring& integer, const std::wstring& fraction) {
    std::wstring digits = integer + fraction;
    const size_t first = digits.find_first_not_of(L'0');
    if (first == std::wstring::npos) return 0;
    const size_t last = fraction.empty() ? digits.size() - 1 : digits.find_last_not_of(L'0');
    return last - first + 1;
}

}  // namespace

// Rewrites `text` only on success: "+5" becomes "5" and "-.5" becomes "-0.5". "5." fails for its
// empty fraction, and "007" because a number would lose its zeros.
bool IsNumericText(std::wstring& text) {
    std::wstring rest = text;
    bool negative = false;
    if (!rest.empty() && (rest[0] == L'-' || rest[0] == L'+')) {
        negative = rest[0] == L'-';
        rest.erase(0, 1);
    }
    const size_t point = rest.find(L'.');
    const std::wstring integer = point == std::wstring::npos ? rest : rest.substr(0, point);
    const std::wstring fraction = point == std::wstring::npos ? L"" : rest.substr(point + 1);
    const bool digits = point == std::wstring::npos
                            ? IsAllDigits(integer)
                            : IsAllDigits(point == 0 ? L"0" : integer) && IsAllDigits(fraction);
    if (!digits) return false;
    if (integer.size() > 1 && integer[0] == L'0') return false;
    if (SignificantDigits(integer, fraction) > kMaxSignificantDigits) return false;
    if (point == 0) rest.insert(0, L"0");
    text = negative ? L"-" + rest : rest;
    return true;
}

// Does not check that the text is numeric. It needs the text as printed, because IsNumericText
// removes the plus and fills in the missing zero that are looked for here.
NumberLook LookOfNumber(const std::wstring& text) {
    constexpr size_t kLongestGeneralInteger = 10;
    NumberLook look;
    const bool plus = !text.empty() && text[0] == L'+';
    const bool signed_ = !text.empty() && (text[0] == L'+' || text[0] == L'-');
    const std::wstring rest = signed_ ? text.substr(1) : text;
    const size_t point = rest.find(L'.');
    const std::wstring integer = point == std::wstring::npos ? rest : rest.substr(0, point);
    const std::wstring fraction = point == std::wstring::npos ? L"" : rest.substr(point + 1);
    const bool zero = rest.find_first_not_of(L"0.") == std::wstring::npos;
    // A signed zero is stored without its sign.
    if (zero && signed_) return look;
    look.asNumber = true;
    // Short integers need no code; longer ones get "0", since a general format can switch to
    // exponent form.
    if (!plus && point == std::wstring::npos && integer.size() <= kLongestGeneralInteger) {
        return look;
    }
    std::wstring code = plus ? L"\"+\"" : L"";
    // "#" shows no zero before the point, so ".5" gets #.0 while "-2.50" gets 0.00, its minus
    // coming from the value.
    code += integer.empty() ? L"#" : L"0";
    if (point != std::wstring::npos) code += L"." + std::wstring(fraction.size(), L'0');
    look.formatCode = code;
    return look;
}

namespace {

bool IsGroupBlank(wchar_t c) {
    return c == L'\u00A0' || c == L'\u202F' || c == L'\u2009';
}

}  // namespace

// The words "1", "234" and "567.50" give the number 1234567.50 and the code 0" "000" "000.00.
// `number` and `look` are written only once every check has passed.
bool GroupedNumberLook(const std::vector<std::wstring>& words, std::wstring& number,
                       NumberLook& look) {
    // The groups and the blank printed before each but the first.
    std::vector<std::wstring> groups;
    // Holds one blank fewer than there are groups, so blanks[g - 1] is the one before group g.
    // Doubled blanks produce an empty group, which the digit checks reject.
    std::vector<wchar_t> blanks;
    for (size_t w = 0; w < words.size(); ++w) {
        std::wstring group;
        for (wchar_t c : words[w]) {
            if (IsGroupBlank(c)) {
                groups.push_back(group);
                blanks.push_back(c);
                group.clear();
            } else {
                group.push_back(c);
            }
        }
        groups.push_back(group);
        if (w + 1 < words.size()) blanks.push_back(L' ');
    }
    if (groups.size() < 2) return false;
    std::wstring sign;
    if (!groups[0].empty() && (groups[0][0] == L'-' || groups[0][0] == L'+')) {
        sign = groups[0].substr(0, 1);
        groups[0].erase(0, 1);
    }
    std::wstring fraction;
    // Only the last group may hold a point; one in an earlier group fails the digit checks.
    const size_t point = groups.back().find(L'.');
    if (point != std::wstring::npos) {
        fraction = groups.back().substr(point + 1);
        groups.back().erase(point);
        if (!IsAllDigits(fraction)) return false;
    }
    // The digit check must come first, as it rules out an empty group before its first character
    // is read.
    if (!IsAllDigits(groups[0]) || groups[0].size() > 3 || groups[0][0] == L'0') return false;
    std::wstring integer = groups[0];
    std::wstring code = sign == L"+" ? L"\"+\"0" : L"0";
    for (size_t g = 1; g < groups.size(); ++g) {
        if (groups[g].size() != 3 || !IsAllDigits(groups[g])) return false;
        integer += groups[g];
        code += L"\"";
        // The blank is quoted as printed, so a no-break or thin space survives in the cell's
        // display.
        code.push_back(blanks[g - 1]);
        code += L"\"000";
    }
    if (SignificantDigits(integer, fraction) > kMaxSignificantDigits) return false;
    if (point != std::wstring::npos) code += L"." + std::wstring(fraction.size(), L'0');
    number = (sign == L"-" ? L"-" : L"") + integer + (fraction.empty() ? L"" : L"." + fraction);
    look.asNumber = true;
    look.formatCode = code;
    return true;
}
