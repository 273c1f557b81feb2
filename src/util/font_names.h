#pragma once

// Style hints taken from a PDF font's base name (ASCII upper-casing; locale-free).

// Contains "BOLD", or "BD" outside a six-letter subset prefix such as "ABCDEF+".
bool IsBoldFontName(const char* name);

// Contains "OBLIQUE", "ITAL" or "OBLIQU".
bool IsItalicFontName(const char* name);
