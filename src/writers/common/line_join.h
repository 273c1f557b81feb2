#pragma once

#include <string>

// Whether a line ending with this text runs on into the next line without a blank: it ends in
// a hyphen right after a letter ("adver-"). The hyphen stays, since a compound broken at its
// own hyphen cannot be told from a word broken by the typesetter.
bool JoinsNextLine(const std::wstring& lineEnd);
