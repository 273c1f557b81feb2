#pragma once

// The per-user settings: text values of one store (QSettings, organisation "Quorvel Software",
// application "Paginor"). A missing value, and a value of any kind but text, reads as the
// empty text; every reader applies its own default then.

#include <string>

// The value's text up to its first NUL; empty when missing, not text or absurdly long.
std::wstring ReadRegString(const std::wstring& name, bool view64);
// Stores text[0, count) up to its first NUL as the value's text; count below 0 or beyond the
// text means the whole text. The view flag is a Windows matter and is ignored. False when the
// store cannot be written.
bool WriteRegString(bool view64, const std::wstring& name, const std::wstring& text, int count);
// Whether the process needs the 64-bit registry view: never here.
bool IsWow64();
// Whether a file or folder (or a link, even a dangling one) exists at the UTF-8 path; false
// for the empty path.
bool FileExists(std::string path);
