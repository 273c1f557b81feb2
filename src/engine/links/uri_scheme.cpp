/*
 * Finds the scheme at the front of a link target and tells whether it is one of three refused
 * ones. The refusal test first strips characters from a copy of the target, then runs the same
 * scheme parser on that copy.
 */
#include "engine/links/uri_scheme.h"

#include <cwctype>

namespace {

bool IsAsciiLetter(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

bool IsSchemeChar(wchar_t c) {
    return IsAsciiLetter(c) || (c >= L'0' && c <= L'9') || c == L'+' || c == L'-' || c == L'.';
}

}  // namespace

std::wstring UriScheme(const std::wstring& target) {
    if (target.empty() || !IsAsciiLetter(target[0])) return {};
    size_t end = 1;
    while (end < target.size() && IsSchemeChar(target[end])) ++end;
    // With "C:\x" the scan ends at 1, and with "ab/c:d" it ends on the slash, so both give no
    // scheme.
    if (end < 2 || end >= target.size() || target[end] != L':') return {};
    std::wstring scheme;
    for (size_t i = 0; i < end; ++i) scheme += static_cast<wchar_t>(std::towlower(target[i]));
    return scheme;
}

bool IsActiveTarget(const std::wstring& target) {
    // Browsers skip leading blanks and controls and ignore tabs and line breaks in a URL.
    std::wstring plain;
    for (wchar_t c : target) {
        if (c == L'\t' || c == L'\n' || c == L'\r') continue;
        if (plain.empty() && c <= L' ') continue;
        plain += c;
    }
    const std::wstring scheme = UriScheme(plain);
    return scheme == L"javascript" || scheme == L"vbscript" || scheme == L"data";
}
