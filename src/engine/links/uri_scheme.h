#pragma once

#include <string>

// The scheme a link target begins with ("https" of "https://..."), lower case, or empty when
// it begins with none: a letter, then letters, digits, "+", "-" or ".", then ":". A single
// letter is a drive ("C:\...") rather than a scheme.
std::wstring UriScheme(const std::wstring& target);

// Whether a link target would run code or carry its own content when followed (a script or
// inline data): such a target is never written into a document.
bool IsActiveTarget(const std::wstring& target);
