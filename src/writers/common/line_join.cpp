/*
 * Mends words that a hyphen splits across two lines. DroppableBrokenWord checks the characters on
 * both sides of the break, then BrokenWordWhole, which relies on JoinsNextLine for the hyphen,
 * gathers the two halves and folds them. An empty result means there is no word to join.
 */
#include "writers/common/line_join.h"

#include <utility>

namespace {

bool IsHyphen(wchar_t c) {
    return c == L'-' || c == 0x2010 || c == 0x00AD;  // hyphen-minus, hyphen, soft hyphen
}

// Letters of the alphabetic scripts that break words with a hyphen: Latin, Greek, Cyrillic.
// Locale free: the program's locale is not the text's.
bool IsLetter(wchar_t c) {
    if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z')) return true;
    // Leaves out the multiplication and division signs, which sit among the accented Latin
    // letters.
    return c >= 0xC0 && c < 0x530 && c != 0xD7 && c != 0xF7;
}

}  // namespace

wchar_t FoldCharacter(wchar_t c) {
    if (c >= L'A' && c <= L'Z') return c + 0x20;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;  // Greek
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;                // Cyrillic
    // This Cyrillic block lies 0x50 below its small letters, not 0x20: 0x401 becomes 0x451.
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    return c;
}

bool IsWordCharacter(wchar_t c) {
    return IsLetter(c) || (c >= L'0' && c <= L'9');
}

std::wstring FoldWord(std::wstring word) {
    for (wchar_t& c : word) c = FoldCharacter(c);
    return word;
}

bool JoinsNextLine(std::wstring_view lineEnd) {
    const size_t n = lineEnd.size();
    return n >= 2 && IsHyphen(lineEnd[n - 1]) && IsWordCharacter(lineEnd[n - 2]);
}

std::wstring BrokenWordWhole(std::wstring_view lineEnd, std::wstring_view nextLine) {
    if (!JoinsNextLine(lineEnd)) return {};
    const size_t hyphen = lineEnd.size() - 1;
    // JoinsNextLine has made sure of one word character here, so only the next line's half can be
    // empty. "(re-" and "Use," give start 1 and end 3, hence "reuse".
    size_t start = hyphen;
    while (start > 0 && IsWordCharacter(lineEnd[start - 1])) --start;
    size_t end = 0;
    while (end < nextLine.size() && IsWordCharacter(nextLine[end])) ++end;
    if (end == 0) return {};
    std::wstring whole(lineEnd.substr(start, hyphen - start));
    whole += nextLine.substr(0, end);
    return FoldWord(std::move(whole));
}

std::wstring DroppableBrokenWord(std::wstring_view lineEnd, std::wstring_view nextLine) {
    const size_t n = lineEnd.size();
    // Only the characters at the break must be letters; digits further in do no harm: "A4for-" and
    // "mat" give "a4format".
    if (n < 2 || nextLine.empty() || !IsLetter(lineEnd[n - 2]) || !IsLetter(nextLine.front()))
        return {};
    return BrokenWordWhole(lineEnd, nextLine);
}
