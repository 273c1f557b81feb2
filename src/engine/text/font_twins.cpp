/*
 * Finds the table row for a font name that begins with the name of a metric twin. FindTwinRow
 * removes blanks, compares the start of the name with each twin, lets OnlyStyleWords judge the
 * remainder, and then searches the table for the display name the twin points to.
 */
#include "engine/text/font_twins.h"

#include <algorithm>
#include <cwchar>

namespace {

struct Twin {
    const wchar_t* name;  // as in PDF font names
    const wchar_t* row;   // the display name of the table's row
};

const Twin kTwins[] = {
    {L"Helvetica", L"Arial"},
    {L"LiberationSans", L"Arial"},
    {L"Arimo", L"Arial"},
    {L"NimbusSans", L"Arial"},
    {L"NimbusSanL", L"Arial"},
    {L"TeXGyreHeros", L"Arial"},
    {L"Courier", L"Courier New"},
    {L"LiberationMono", L"Courier New"},
    {L"Cousine", L"Courier New"},
    {L"NimbusMono", L"Courier New"},
    {L"NimbusMonL", L"Courier New"},
    {L"TeXGyreCursor", L"Courier New"},
    {L"Times", L"Times New Roman"},
    {L"LiberationSerif", L"Times New Roman"},
    {L"Tinos", L"Times New Roman"},
    {L"NimbusRoman", L"Times New Roman"},
    {L"NimbusRomNo9L", L"Times New Roman"},
    {L"TeXGyreTermes", L"Times New Roman"},
    {L"Carlito", L"Calibri"},
    {L"Caladea", L"Cambria"},
};

// Longer words before the words they start with. "Medi" is URW's short name for Nimbus Roman's
// bold; "PS" and "MT" are makers' marks.
const wchar_t* const kStyleWords[] = {
    L"Regular", L"Regu", L"Roman",   L"Book", L"Normal", L"Bold", L"Medi",
    L"Italic",  L"Ital", L"Oblique", L"Obli", L"PS",     L"MT",
};

bool IsSeparator(wchar_t c) {
    return c == L'-' || c == L',' || c == L'_';
}

// Whether `rest` is nothing but separators and style words.
bool OnlyStyleWords(const std::wstring& rest) {
    size_t at = 0;
    while (at < rest.size()) {
        if (IsSeparator(rest[at])) {
            ++at;
            continue;
        }
        // The first hit is taken for good: with Regu before Regular, lar would be left over and
        // the name refused. The remainder -BoldOblique passes as a separator, Bold and Oblique.
        const wchar_t* const* word = std::find_if(
            std::begin(kStyleWords), std::end(kStyleWords),
            [&](const wchar_t* w) { return rest.compare(at, std::wcslen(w), w) == 0; });
        if (word == std::end(kStyleWords)) return false;
        at += std::wcslen(*word);
    }
    // An empty remainder also ends here, so plain Helvetica is accepted.
    return true;
}

}  // namespace

const FontSubstitutionRow* FindTwinRow(const FontSubstitutionTable& table,
                                       const std::wstring& name) {
    std::wstring joined = name;
    joined.erase(std::remove(joined.begin(), joined.end(), L' '), joined.end());
    for (const Twin& twin : kTwins) {
        const size_t length = std::wcslen(twin.name);
        // The prefix test must come first: it fails for a name shorter than the twin's, where
        // substr would throw std::out_of_range.
        if (joined.compare(0, length, twin.name) != 0 || !OnlyStyleWords(joined.substr(length)))
            continue;
        for (const FontSubstitutionRow& row : table.rows)
            if (row.displayName == twin.row) return &row;
        // The twin is settled, so a table without its row gives null and no further twin is tried.
        return nullptr;
    }
    return nullptr;
}
