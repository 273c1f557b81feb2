#pragma once

// Text pieces of an RTF document. Everything the writer produces is 7-bit ASCII held as 8-bit
// text: wide characters are written as \uN? escapes.

#include <cstdint>
#include <string>

// The value in decimal.
std::string RtfNum(int64_t value);
// The same appended to `out`.
void AppendRtfNum(std::string& out, int64_t value);

// Points to twips with the 0.0001 nudge (the shared PointsToTwips rule), as text.
std::string RtfTwips(float points);

// Points times 20, truncated toward zero (no nudge); NaN gives 0, the ends saturate.
int32_t TruncatedTwips(double points);

// TruncatedTwips as text: OCR pages and every coordinate of their shapes.
std::string RtfTruncatedTwips(double points);

// The text up to its first NUL with "\", "{" and "}" escaped and every character from U+0080
// as "\uN?" with N its UTF-16 unit (two escapes above U+FFFF).
std::string EscapeRtfText(const std::wstring& text);

// A font table name: escaped like text, with ";" (the entry's terminator) dropped.
std::string EscapeRtfFontName(const std::wstring& name);

// A field instruction's link target: escaped like text, and quoted when it holds a blank, so
// the field reads it whole.
std::string RtfLinkTarget(const std::wstring& target);
