#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Whether a line ending with this text runs on into the next line without a blank: it ends in
// a hyphen right after a letter or a digit ("adver-", "32-").
bool JoinsNextLine(std::wstring_view lineEnd);

// The word that a line ending in a hyphen breaks, put together without the hyphen and folded
// to lower case: the letters and digits before the hyphen and those that begin the next line
// ("infor-" and "mation." give "information"). Empty when either side has none.
std::wstring BrokenWordWhole(std::wstring_view lineEnd, std::wstring_view nextLine);

// The word a line's end breaks, as BrokenWordWhole gives it, when the hyphen may go: it stands
// between two letters. One after or before a digit ("1-" / "3", "ISO-" / "8859") always stays,
// so that no number ever changes. Empty otherwise.
std::wstring DroppableBrokenWord(std::wstring_view lineEnd, std::wstring_view nextLine);

// A letter or digit of the scripts that break words with a hyphen (Latin, Greek, Cyrillic).
bool IsWordCharacter(wchar_t c);

// The word in lower case (Latin, Greek and Cyrillic capitals), whatever the process locale.
std::wstring FoldWord(std::wstring word);
wchar_t FoldCharacter(wchar_t c);

// A hyphen that joins a word broken at a line's end to the rest of it on the next line.
struct JoinedHyphen {
    size_t at = 0;      // where it stands in the text written (its first byte or character)
    size_t length = 1;  // how long it is there (bytes or characters)
    std::wstring word;  // the word without it, as BrokenWordWhole gives it
};
