#pragma once

// Font families a word processor knows, found from the names fonts carry inside PDFs
// (ABCDEF+TimesNewRomanPS-BoldMT), and the styles each family offers.

#include <string>
#include <vector>

#include "model/font_name.h"

struct FontSubstitutionRow {
    std::wstring displayName;          // "Times New Roman"
    std::wstring postScriptName;       // "TimesNewRoman", as inside PDF font names
    nsPDFData::FontName outputFamily;  // written into the output
    std::wstring fourthName;
    std::wstring boldName;  // non-empty when the family has a bold face
    std::wstring italicName;
    std::wstring boldItalicName;
};

struct FontSubstitutionTable {
    std::vector<FontSubstitutionRow> rows;  // a copy of the static rows, in their order
    nsPDFData::FontName defaultFamily = L"Times New Roman";
    nsPDFData::FontName cjkDefaultFamily = L"Arial Unicode MS";

    FontSubstitutionTable();
};

// The 89 rows every table starts from.
const std::vector<FontSubstitutionRow>& StaticFontRows();

// The name without a subset prefix: 7 leading characters are dropped when the name is longer
// than 7 and its seventh character is '+'.
std::wstring StripSubsetPrefix(const std::wstring& name);

// The family for a word in `fontName` whose text is `text`: the first row whose display or
// PostScript name occurs in the stripped name (case-sensitive), else the row of the family the
// name is a metric twin of (font_twins.h), else the default family (the CJK one when the text
// holds a character from U+3000 up). Clears bold and italic when the
// family lacks that face. The family is also written to `family`.
std::wstring MapFontName(const FontSubstitutionTable& table, const std::wstring& fontName,
                         const std::wstring& text, std::wstring& family, bool& bold, bool& italic);
// The same in two steps, so a caller can keep the row found for each font name: the first row
// matching the name (null for none), then the family from that row.
const FontSubstitutionRow* FindFontRow(const FontSubstitutionTable& table,
                                       const std::wstring& fontName);
// The family is shared with the table's: the words of a font hold one copy of it.
nsPDFData::FontName MapFontRow(const FontSubstitutionTable& table, const FontSubstitutionRow* match,
                               const std::wstring& text, nsPDFData::FontName& family, bool& bold,
                               bool& italic);
