/*
 * Turns the font name a PDF carries into the family written to the output, and switches off bold
 * or italic where that family is recorded without the face. The rows are built once from the
 * constant arrays below, and each FontSubstitutionTable copies them. FindFontRow strips the subset
 * prefix, takes the first row whose name occurs in the rest, and asks FindTwinRow when there is
 * none. MapFontRow then turns the row, or null, into a family and adjusts the style flags. Because
 * the first hit wins, the order of kDisplayNames is part of the logic.
 */
#include "engine/text/font_mapping.h"

#include <algorithm>

#include "engine/text/font_twins.h"

namespace {

// Families whose PostScript or output names do not follow from the display name.
struct SpecialNames {
    const wchar_t* display;
    const wchar_t* postScript;
    const wchar_t* output;
};

// An entry takes effect only if its display name is spelled exactly as in kDisplayNames. LaoMN is
// the one family here whose output differs from its display name: a font called LaoUI is written
// as Lao UI.
const SpecialNames kSpecialNames[] = {
    {L"Arial Black", L"Arial-Black", L"Arial Black"},
    {L"BrowalliaUPC", L"Browallia UPC", L"BrowalliaUPC"},
    {L"Franklin Gothic Medium", L"FranklinGothic-Medium", L"Franklin Gothic Medium"},
    {L"Jasmine UPC", L"JasmineUPC", L"JasmineUPC"},
    {L"Kodchiang UPC", L"KodchiangUPC", L"KodchiangUPC"},
    {L"LaoMN", L"LaoUI", L"Lao UI"},
    {L"Microsoft Yi Baiti", L"Microsoft-Yi-Baiti", L"Microsoft Yi Baiti"},
    {L"Palatino Linotype", L"PalatinoLinotype-Roman", L"Palatino Linotype"},
    {L"Segoe UI Light", L"SegoeUI-Light", L"Segoe UI Light"},
    {L"Segoe UI Symbol", L"SegoeUI", L"Segoe UI Symbol"},
};

// Rows are searched in this order by substring, so a longer name must stand before a shorter one
// it contains: with Arial first, Arial-Black would be found as Arial. The same holds for Miriam
// Fixed before Miriam.
const wchar_t* const kDisplayNames[] = {
    L"Aharoni",
    L"Andalus",
    L"Angsana New",
    L"AngsanaUPC",
    L"Aparajita",
    L"Arabic Transparent",
    L"Arabic Typesetting",
    L"Arial Black",
    L"Arial",
    L"Browallia New",
    L"BrowalliaUPC",
    L"Calibri",
    L"Cambria",
    L"Candara",
    L"Comic Sans MS",
    L"Consolas",
    L"Constantia",
    L"Corbel",
    L"Cordia New",
    L"CordiaUPC",
    L"Courier New",
    L"DaunPenh",
    L"David",
    L"DilleniaUPC",
    L"Ebrima",
    L"Estrangelo Edessa",
    L"EucrosiaUPC",
    L"Euphemia",
    L"Franklin Gothic Medium",
    L"FrankRuehl",
    L"FreesiaUPC",
    L"Gautami",
    L"Georgia",
    L"Gisha",
    L"Impact",
    L"IrisUPC",
    L"Iskoola Pota",
    L"Jasmine UPC",
    L"Kalinga",
    L"Kartika",
    L"Khmer UI",
    L"Kodchiang UPC",
    L"Kokila",
    L"LaoMN",
    L"Latha",
    L"Leelawadee",
    L"Levenim MT",
    L"LilyUPC",
    L"Lucida Console",
    L"Lucida Sans Unicode",
    L"Mangal",
    L"Microsoft Himalaya",
    L"Microsoft New Tai Lue",
    L"Microsoft PhagsPa",
    L"Microsoft Sans Serif",
    L"Microsoft Tai Le",
    L"Microsoft Uighur",
    L"Microsoft Yi Baiti",
    L"Miriam Fixed",
    L"Miriam",
    L"Mongolian Baiti",
    L"MoolBoran",
    L"MV Boli",
    L"Narkisim",
    L"Nyala",
    L"Palatino Linotype",
    L"Plantagenet Cherokee",
    L"Raavi",
    L"Sakkal Majalla",
    L"Segoe Print",
    L"Segoe Script",
    L"Segoe UI Light",
    L"Segoe UI Semibold",
    L"Segoe UI Symbol",
    L"Segoe UI",
    L"Shonar Bangla",
    L"Simplified Arabic Fixed",
    L"Simplified Arabic",
    L"Sylfaen",
    L"Symbol",
    L"Times New Roman",
    L"Traditional Arabic",
    L"Trebuchet MS",
    L"Tunga",
    L"Utsaah",
    L"Vani",
    L"Verdana",
    L"Vijaya",
    L"Vrinda",
};

// Families with an italic face only.
const wchar_t* const kItalicOnly[] = {
    L"Andalus",
    L"Arabic Typesetting",
    L"Arial Black",
    L"DaunPenh",
    L"Estrangelo Edessa",
    L"Euphemia",
    L"Franklin Gothic Medium",
    L"FrankRuehl",
    L"Impact",
    L"Kalinga",
    L"Kartika",
    L"LilyUPC",
    L"Lucida Sans Unicode",
    L"Microsoft Himalaya",
    L"Microsoft Sans Serif",
    L"Microsoft Uighur",
    L"Microsoft Yi Baiti",
    L"Miriam Fixed",
    L"Miriam",
    L"Mongolian Baiti",
    L"MoolBoran",
    L"MV Boli",
    L"Narkisim",
    L"Nyala",
    L"Plantagenet Cherokee",
    L"Segoe UI Light",
    L"Segoe UI Semibold",
    L"Segoe UI Symbol",
    L"Sylfaen",
    L"Symbol",
    L"Tunga",
    L"Vrinda",
};

bool Contains(const wchar_t* const* begin, const wchar_t* const* end, const std::wstring& s) {
    return std::find_if(begin, end, [&](const wchar_t* n) { return s == n; }) != end;
}

FontSubstitutionRow MakeRow(const std::wstring& display) {
    FontSubstitutionRow row;
    row.displayName = display;
    row.postScriptName = display;
    // PostScript names hold no blanks, so Times New Roman becomes TimesNewRoman here unless
    // kSpecialNames replaces it below.
    row.postScriptName.erase(
        std::remove(row.postScriptName.begin(), row.postScriptName.end(), L' '),
        row.postScriptName.end());
    std::wstring output = display;
    for (const SpecialNames& special : kSpecialNames) {
        if (display == special.display) {
            row.postScriptName = special.postScript;
            output = special.output;
        }
    }
    row.outputFamily = output;
    // The style names start out filled, which means the face exists. The branches below empty
    // those of missing faces, and a family in none of them keeps all its styles.
    row.fourthName = output;
    row.boldName = output;
    row.italicName = output;
    row.boldItalicName = output;
    if (Contains(std::begin(kItalicOnly), std::end(kItalicOnly), display)) {
        row.boldName.clear();
        row.boldItalicName.clear();
    } else if (display == L"Aharoni") {
        row.italicName.clear();
    } else if (display == L"Comic Sans MS" || display == L"Gautami") {
        row.boldItalicName.clear();
    } else if (display == L"Lucida Console") {
        row.boldName.clear();
    } else if (display == L"Latha") {
        row.boldName.clear();
        row.italicName.clear();
        row.boldItalicName.clear();
    }
    return row;
}

std::vector<FontSubstitutionRow> BuildRows() {
    std::vector<FontSubstitutionRow> rows;
    for (const wchar_t* display : kDisplayNames) rows.push_back(MakeRow(display));
    return rows;
}

// U+3042 passes and U+2019 does not. Empty text gives false and so leads to the default family.
bool HasCjk(const std::wstring& text) {
    return std::any_of(text.begin(), text.end(), [](wchar_t c) { return c >= 0x3000; });
}

}  // namespace

const std::vector<FontSubstitutionRow>& StaticFontRows() {
    // Built on the first call; the language makes other threads wait until the initialisation is
    // done.
    static const std::vector<FontSubstitutionRow> rows = BuildRows();
    return rows;
}

FontSubstitutionTable::FontSubstitutionTable() : rows(StaticFontRows()) {}

std::wstring StripSubsetPrefix(const std::wstring& name) {
    // The size test comes first so that name[6] exists. A name of exactly seven characters, such
    // as ABCDEF+, is kept, as cutting it would leave nothing to look up.
    if (name.size() > 7 && name[6] == L'+') return name.substr(7);
    return name;
}

std::wstring MapFontName(const FontSubstitutionTable& table, const std::wstring& fontName,
                         const std::wstring& text, std::wstring& family, bool& bold, bool& italic) {
    nsPDFData::FontName mapped;
    MapFontRow(table, FindFontRow(table, fontName), text, mapped, bold, italic);
    family = mapped;
    return family;
}

// The result points into table.rows, so it is valid only while the table lives and its rows are
// not changed.
const FontSubstitutionRow* FindFontRow(const FontSubstitutionTable& table,
                                       const std::wstring& fontName) {
    const std::wstring name = StripSubsetPrefix(fontName);
    for (const FontSubstitutionRow& row : table.rows) {
        // ABCDEF+TimesNewRomanPS-BoldMT arrives here as TimesNewRomanPS-BoldMT, which contains the
        // PostScript name TimesNewRoman. Neither name of a row may be empty: an empty string is
        // found in every name, so that row would take each font that reaches it.
        if (name.find(row.displayName) != std::wstring::npos ||
            name.find(row.postScriptName) != std::wstring::npos) {
            return &row;
        }
    }
    return FindTwinRow(table, name);
}

nsPDFData::FontName MapFontRow(const FontSubstitutionTable& table, const FontSubstitutionRow* match,
                               const std::wstring& text, nsPDFData::FontName& family, bool& bold,
                               bool& italic) {
    // Without a row nothing is known about the faces, so bold and italic stay as the caller set
    // them.
    if (!match) {
        family = HasCjk(text) ? table.cjkDefaultFamily : table.defaultFamily;
        return family;
    }
    family = match->outputFamily;
    if (bold && italic) {
        // Both flags go, not just one: bold italic Comic Sans MS comes out regular, although bold
        // alone or italic alone would be kept.
        if (match->boldItalicName.empty()) bold = italic = false;
    } else if (bold) {
        if (match->boldName.empty()) bold = false;
    } else if (italic) {
        if (match->italicName.empty()) italic = false;
    }
    return family;
}
