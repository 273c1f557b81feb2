/*
 * Builds the text of the workbook's styles part from the pool of cell formats.
 * BuildStructureStylesXml seeds the number format, fill and border lists with their fixed leading
 * places, lets IndexStylePool work through the pool, and then writes each list out with the small
 * helpers. The cell formats point into those lists by position, so the lists have to be complete
 * before any text is made and must be written in list order. The two fixed cell formats come
 * before the pooled ones, which shifts each pooled format by two places.
 */
#include "writers/xlsx/structure_styles.h"

#include "util/number_format.h"
#include "util/safe_numbers.h"
#include "util/xml_builders.h"
#include "util/xml_escape.h"

namespace nsPDFData {

namespace {

// Added to a format's place in the id list to make its numFmtId, so place 1 becomes 176.
// SpreadsheetML keeps the ids below 164 for built-in formats, and custom ids must stay clear of
// them.
constexpr int32_t kCustomNumFmtBase = 175;

// The colour parts are fractions from 0 to 1, scaled by 255. The leading FF is the alpha byte of
// an ARGB value and makes the colour opaque.
std::wstring Rgb(double red, double green, double blue) {
    return L"FF" + RgbToHex(TruncateToInt(red * 255), TruncateToInt(green * 255),
                            TruncateToInt(blue * 255));
}

// Kind 1 is the gray125 pattern and kind 2 a solid colour; every other kind falls through to no
// fill. In a solid fill the visible colour is fgColor, not bgColor.
std::wstring FillXml(const CCellFillAttr& fill) {
    if (fill.patternKind == 1) return L"\n\t\t<fill><patternFill patternType=\"gray125\"/></fill>";
    if (fill.patternKind == 2) {
        return L"\n\t\t<fill><patternFill patternType=\"solid\"><fgColor rgb=\"" +
               Rgb(fill.red, fill.green, fill.blue) +
               L"\"/><bgColor indexed=\"64\"/></patternFill></fill>";
    }
    return L"\n\t\t<fill><patternFill patternType=\"none\"/></fill>";
}

// A style of -1 gives an empty element, which means no line on that side. Any other value draws a
// thin line in the side's colour, whatever the number is.
std::wstring SideXml(const wchar_t* name, const CellSide& side, int32_t style) {
    const std::wstring tag = name;
    if (style == -1) return L"\n\t\t\t<" + tag + L"/>";
    return L"\n\t\t\t<" + tag + L" style=\"thin\"><color rgb=\"" +
           Rgb(side.red, side.green, side.blue) + L"\"/></" + tag + L">";
}

// The schema fixes the order of the sides as left, right, top, bottom, so these calls cannot be
// rearranged.
std::wstring BorderXml(const CCellBorderAttr& border) {
    return L"\n\t\t<border>" + SideXml(L"left", border.left, border.leftStyle) +
           SideXml(L"right", border.right, border.rightStyle) +
           SideXml(L"top", border.top, border.topStyle) +
           SideXml(L"bottom", border.bottom, border.bottomStyle) + L"\n\t\t</border>";
}

// Code 0 and any unknown code fall back to left, so the attribute always gets a valid name.
const wchar_t* HorizontalName(int32_t code) {
    return code == 1 ? L"center" : code == 2 ? L"right" : L"left";
}

const wchar_t* VerticalName(int32_t code) {
    return code == 1 ? L"center" : code == 2 ? L"bottom" : L"top";
}

// The entry supplies places in the number format, fill and border lists, while the alignment is
// read from the format itself because it is written inline. Number format place 0 stays id 0
// (General) and place 2 becomes 177, matching the ids NumFmtsXml gives out. The apply flags are
// written only for places other than 0.
std::wstring EntryXml(const StyleEntry& entry, const CCellFmt& format) {
    std::wstring text = L"\n\t\t<xf numFmtId=\"" +
                        DecimalText(entry.numFmt == 0 ? 0 : entry.numFmt + kCustomNumFmtBase) +
                        L"\" fontId=\"0\" fillId=\"" + DecimalText(entry.fill) + L"\" borderId=\"" +
                        DecimalText(entry.border) + L"\" xfId=\"0\"";
    if (entry.numFmt != 0) text += L" applyNumberFormat=\"1\"";
    if (entry.fill != 0) text += L" applyFill=\"1\"";
    if (entry.border != 0) text += L" applyBorder=\"1\"";
    return text + L" applyAlignment=\"1\"><alignment horizontal=\"" +
           HorizontalName(format.alignment.horizontal) + L"\" vertical=\"" +
           VerticalName(format.alignment.vertical) + L"\"/></xf>";
}

// The custom formats the pool names, by their place in the list of its format ids.
std::wstring NumFmtsXml(const StylePool& pool, const std::vector<int32_t>& numFmts) {
    std::wstring items;
    size_t count = 0;
    // Place 0 is General, a built-in format that needs no definition, so the search starts at 1.
    for (size_t k = 1; k < numFmts.size(); ++k) {
        for (const CCellFmt& format : pool) {
            // Several pooled formats can share an id; the first one with a code supplies it, and
            // the break below keeps each id to a single definition.
            if (format.numFmtId != numFmts[k] || format.numFmtCode.empty()) continue;
            items += L"\n\t\t<numFmt numFmtId=\"" +
                     DecimalText(static_cast<int64_t>(k) + kCustomNumFmtBase) +
                     L"\" formatCode=\"" + EscapeXmlText(format.numFmtCode) + L"\"/>";
            ++count;
            break;
        }
    }
    // The count is known only after the search, so the items are gathered first and the whole
    // element is left out when there are none.
    if (count == 0) return L"";
    return L"\n\t<numFmts count=\"" + DecimalText(count) + L"\">" + items + L"\n\t</numFmts>";
}

// Cell formats 0 and 1, which the worksheet uses for covered and empty slots. They differ only in
// the border: place 0 has no lines, place 1 is the default border.
std::wstring FixedXfs() {
    std::wstring text;
    for (const wchar_t* border : {L"0", L"1"}) {
        text += std::wstring(L"\n\t\t<xf fontId=\"0\" fillId=\"0\" borderId=\"") + border +
                L"\" xfId=\"0\">\n\t\t\t<alignment vertical=\"center\" />\n\t\t</xf>";
    }
    return text;
}

}  // namespace

std::wstring BuildStructureStylesXml(const StylePool& pool) {
    // The General format keeps id 0 whichever format the pool holds first.
    std::vector<int32_t> numFmts{0};
    // Spreadsheet programs reserve the first two fills for none and gray125, so both places are
    // taken before the pool is indexed.
    std::vector<CCellFillAttr> fills(2);
    fills[1].patternKind = 1;
    std::vector<CCellBorderAttr> borders(2);
    // Border 0 must draw nothing, since the fixed formats and both cell style formats refer to it;
    // -1 makes SideXml write empty sides.
    borders[0].leftStyle = borders[0].rightStyle = borders[0].topStyle = borders[0].bottomStyle =
        -1;
    std::vector<StyleEntry> entries;
    IndexStylePool(pool, numFmts, fills, borders, entries);

    std::wstring text = XmlDeclarationText() +
                        L"\n<styleSheet "
                        L"xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" +
                        NumFmtsXml(pool, numFmts) +
                        L"\n\t<fonts count=\"1\">\n\t\t<font>\n\t\t\t<sz val=\"10\"/>"
                        L"\n\t\t\t<name val=\"Verdana\"/>\n\t\t</font>\n\t</fonts>";
    text += L"\n\t<fills count=\"" + DecimalText(fills.size()) + L"\">";
    for (const CCellFillAttr& fill : fills) text += FillXml(fill);
    text += L"\n\t</fills>\n\t<borders count=\"" + DecimalText(borders.size()) + L"\">";
    for (const CCellBorderAttr& border : borders) text += BorderXml(border);
    text +=
        L"\n\t</borders>\n\t<cellStyleXfs count=\"2\">"
        L"\n\t\t<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\">"
        L"<alignment vertical=\"center\"/></xf>"
        L"\n\t\t<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
        L"applyNumberFormat=\"0\" applyFill=\"0\" applyBorder=\"0\" applyAlignment=\"0\" "
        L"applyProtection=\"0\"><alignment vertical=\"top\"/><protection locked=\"0\"/></xf>"
        L"\n\t</cellStyleXfs>";
    // The two fixed formats are counted with the pool: three pooled formats give a count of 5 and
    // take places 2 to 4.
    text += L"\n\t<cellXfs count=\"" + DecimalText(static_cast<int64_t>(pool.size()) + 2) + L"\">" +
            FixedXfs();
    // Entry i describes pool format i, so the two lists must run in step, and the count above
    // holds only if there is one entry for each pooled format.
    for (size_t i = 0; i < entries.size(); ++i) text += EntryXml(entries[i], pool[i]);
    return text +
           L"\n\t</cellXfs>\n\t<dxfs count=\"0\"/>"
           L"\n\t<tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" "
           L"defaultPivotStyle=\"PivotStyleLight16\"/>\n</styleSheet>";
}

}  // namespace nsPDFData
