#pragma once

#include <string>

// Text for XML character data and attribute values, up to the first NUL: & < > " become
// entities, the bullet U+2022 becomes "&#183;", and characters XML 1.0 does not allow (controls
// other than tab, LF and CR, surrogates, U+FFFE, U+FFFF, values above U+10FFFF) are dropped.
std::wstring EscapeXmlText(const std::wstring& text);
// The same appended to `out`.
void AppendEscapedXmlText(std::wstring& out, const std::wstring& text);

// The text up to the first NUL without the characters XML 1.0 does not allow (as above), nothing
// escaped.
std::wstring XmlCharsOnly(const std::wstring& text);
