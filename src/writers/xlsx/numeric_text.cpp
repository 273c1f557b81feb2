#include "writers/xlsx/numeric_text.h"

#include <algorithm>

namespace {

constexpr size_t kMaxSignificantDigits = 15;

bool IsAllDigits(const std::wstring& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

size_t SignificantDigits(const std::wstring& integer, const std::wstring& fraction) {
    std::wstring digits = integer + fraction;
    const size_t first = digits.find_first_not_of(L'0');
    if (first == std::wstring::npos) return 0;
    const size_t last = fraction.empty() ? digits.size() - 1 : digits.find_last_not_of(L'0');
    return last - first + 1;
}

}  // namespace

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
    if (!plus && point == std::wstring::npos && integer.size() <= kLongestGeneralInteger) {
        return look;
    }
    std::wstring code = plus ? L"\"+\"" : L"";
    code += integer.empty() ? L"#" : L"0";
    if (point != std::wstring::npos) code += L"." + std::wstring(fraction.size(), L'0');
    look.formatCode = code;
    return look;
}
