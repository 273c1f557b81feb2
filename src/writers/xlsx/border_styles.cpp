/*
 * Collects the fonts, fills, borders and cell formats that cells use and renders them as
 * SpreadsheetML style sections. Each Add method looks for an equal entry, appends one if there is
 * none, and returns its position, which is the id used in the XML. AddCellFormat takes ids
 * returned by the other three, so those calls come first. The key lists and their XML text grow
 * together and entries are not removed or reordered, so ids stay valid until StylesBodyXml joins
 * the sections.
 */
#include "writers/xlsx/border_styles.h"

#include <algorithm>
#include <cmath>

#include "layout/cell_borders.h"
#include "util/number_format.h"
#include "util/safe_numbers.h"
#include "util/xml_builders.h"
#include "util/xml_escape.h"

namespace nsPDFData {

namespace {

// Indexed by side number, so the order has to match the sides array of CellBorders. It is also the
// order the schema sets for the children of a border element.
const wchar_t* const kSideNames[] = {L"left", L"right", L"top", L"bottom"};

std::wstring SideElement(const CellBorders& borders, int side) {
    const BorderColor& colour = borders.sides[side];
    // A line value of zero means no line: the side becomes an empty element, whatever its colour,
    // dash kind or width says.
    if (static_cast<float>(colour.lineValue) == 0) return XmlSelfClosingTag(kSideNames[side]);
    const std::wstring style =
        BorderStyleName(borders.styles[side], TruncateToInt(borders.widths[side]));
    const std::wstring hex =
        RgbFloatsToHex(static_cast<float>(colour.red), static_cast<float>(colour.green),
                       static_cast<float>(colour.blue));
    // SpreadsheetML colours start with an alpha byte, so FF for opaque goes before the hex digits.
    return L"<" + std::wstring(kSideNames[side]) + L" style=\"" + style + L"\"><color rgb=\"FF" +
           hex + L"\"/></" + kSideNames[side] + L">";
}

std::wstring BorderElement(const CellBorders& borders) {
    std::wstring sides;
    for (int side = 0; side < 4; ++side) sides += SideElement(borders, side);
    return XmlWrapElement(L"border", sides);
}

// Carries the line value along as the fourth part, so one IsSameColor call in SameSide takes in
// both the colour and the line.
FillColour SideColour(const BorderColor& side) {
    return {side.red, side.green, side.blue, side.lineValue};
}

bool SameSide(const BorderColor& a, const BorderColor& b) {
    return IsSameColor(SideColour(a), SideColour(b));
}

bool SameBorders(const CellBorders& a, const CellBorders& b) {
    for (int side = 0; side < 4; ++side) {
        if (!SameSide(a.sides[side], b.sides[side])) return false;
    }
    // Equal colours are not enough, as dash kind and width choose the style name that SideElement
    // writes.
    return a.styles == b.styles && a.widths == b.widths;
}

std::wstring FontElement(const BorderFontKey& key) {
    return L"<font><sz val=\"" + key.size + L"\"/><name val=\"" + EscapeXmlText(key.name) +
           L"\"/></font>";
}

std::wstring AlignmentElement(const BorderCellFormatKey& key) {
    std::wstring attributes;
    // An attribute is written only when it says something; left out, the format's default applies.
    if (key.wrap) attributes += XmlAttribute(L"wrapText", L"1");
    if (!key.horizontal.empty()) attributes += XmlAttribute(L"horizontal", key.horizontal);
    if (!key.vertical.empty()) attributes += XmlAttribute(L"vertical", key.vertical);
    return XmlTag(true, L"alignment", attributes);
}

std::wstring CellFormatElement(const BorderCellFormatKey& key) {
    std::wstring xf = L"<xf fontId=\"" + DecimalText(key.font) + L"\" fillId=\"" +
                      DecimalText(key.fill) + L"\" borderId=\"" + DecimalText(key.border) +
                      L"\" xfId=\"0\"";
    // Id 0 is General, the default, so it is left out.
    if (key.numFmt != 0)
        xf += L" numFmtId=\"" + DecimalText(key.numFmt) + L"\" applyNumberFormat=\"1\"";
    // Border 0 has no lines and fills 0 and 1 are the preset patterns, so these get no apply flag.
    if (key.border != 0) xf += L" applyBorder=\"1\"";
    if (key.fill != 0 && key.fill != 1) xf += L" applyFill=\"1\"";
    return xf + L" applyAlignment=\"1\">" + AlignmentElement(key) + L"</xf>";
}

std::wstring Section(const std::wstring& name, size_t count, const std::wstring& text) {
    std::wstring section =
        XmlTagWithAttr(false, name, L"count", DecimalText(static_cast<int64_t>(count)));
    // At this point the element holds just its own closing tag, so the marker is unambiguous
    // although the inserted text has closing tags of its own.
    InsertBeforeMarker(section, text, L"</");
    return section;
}

constexpr int32_t kFirstCustomNumFmt = 176;

// CellFormatElement writes xfId 0 for its formats, which ties them to the first entry here. The
// count attribute has to be kept in step with the entries by hand.
const wchar_t kCellStyleXfs[] =
    L"<cellStyleXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\">"
    L"<alignment vertical=\"center\"/></xf><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
    L"borderId=\"0\" applyNumberFormat=\"0\" applyFill=\"0\" applyBorder=\"0\" "
    L"applyAlignment=\"0\" applyProtection=\"0\"><alignment vertical=\"top\"/>"
    L"<protection locked=\"0\"/></xf></cellStyleXfs>";

}  // namespace

std::wstring BorderStyleName(int32_t dashKind, int32_t width) {
    const bool wide = width >= 0.3;
    // Width matters only for kinds 0, 3 and 4; dashed and dotted lines ignore it, and an unknown
    // kind becomes a thin line.
    switch (dashKind) {
        case 0:
            return wide ? L"thick" : L"thin";
        case 1:
            return L"dashed";
        case 2:
            return L"dotted";
        case 3:
            return wide ? L"mediumDashDot" : L"dashDot";
        case 4:
            return wide ? L"mediumDashDotDot" : L"dashDotDot";
        default:
            return L"thin";
    }
}

CBorderStyles::CBorderStyles() {
    // Spreadsheet programs reserve fill ids 0 and 1 for these two patterns, so colour fills have
    // to start at 2.
    for (const wchar_t* type : {L"none", L"gray125"}) {
        fillKeys_.push_back(type);
        fillsText_ += L"<fill><patternFill patternType=\"" + std::wstring(type) + L"\"/></fill>";
    }
    CellBorders none;
    ClearCellBorders(none);
    CellBorders thin;
    ClearCellBorders(thin);
    // Entry 1 has a line on all four sides, while entry 0 has none; AddBorder relies on 0 being
    // the empty one.
    for (BorderColor& side : thin.sides) side.lineValue = 255;
    for (const CellBorders* entry : {&none, &thin}) {
        borders_.push_back(*entry);
        bordersText_ += BorderElement(*entry);
    }
    // Format 0 is what a cell without a style index gets, so it has to stay the plain one: font,
    // fill and border 0, centred vertically and aligned left.
    formatKeys_.push_back({0, 0, L"center", L"left", false, 0});
    formatsText_ = CellFormatElement(formatKeys_.back());
    fontKeys_.push_back({L"Verdana", L"10"});
    fontsText_ = FontElement(fontKeys_.back());
}

int32_t CBorderStyles::AddFont(const std::wstring& name, int32_t size) {
    const std::wstring sizeText = IntToText(10, size);
    for (size_t i = 0; i < fontKeys_.size(); ++i) {
        if (fontKeys_[i].name == name && fontKeys_[i].size == sizeText) {
            return static_cast<int32_t>(i);
        }
    }
    fontKeys_.push_back({name, sizeText});
    fontsText_ += FontElement(fontKeys_.back());
    return static_cast<int32_t>(fontKeys_.size() - 1);
}

int32_t CBorderStyles::AddFill(double red, double green, double blue, double fillValue) {
    // The key is the hex text, so colours that come out as the same digits share one fill. A fill
    // value of zero gives the key of entry 0 and thus adds nothing.
    const std::wstring key =
        fillValue == 0 ? L"none"
                       : RgbFloatsToHex(static_cast<float>(red), static_cast<float>(green),
                                        static_cast<float>(blue));
    for (size_t i = 0; i < fillKeys_.size(); ++i) {
        if (fillKeys_[i] == key) return static_cast<int32_t>(i);
    }
    fillKeys_.push_back(key);
    fillsText_ += L"<fill><patternFill patternType=\"solid\"><fgColor rgb=\"" + key +
                  L"\"/><bgColor indexed=\"64\"/></patternFill></fill>";
    return static_cast<int32_t>(fillKeys_.size() - 1);
}

int32_t CBorderStyles::AddBorder(CellBorders borders) {
    // The search skips entry 0; borders without any line get that id from the check below.
    for (size_t i = 1; i < borders_.size(); ++i) {
        if (SameBorders(borders_[i], borders)) return static_cast<int32_t>(i);
    }
    bool anyLine = false;
    for (const BorderColor& side : borders.sides) anyLine = anyLine || side.lineValue != 0;
    if (!anyLine) return 0;
    CellBorders copy;
    // This call also fills copy, so the XML text can be built only after it.
    borders_.push_back(CopyCellBorders(copy, borders));
    bordersText_ += BorderElement(copy);
    return static_cast<int32_t>(borders_.size() - 1);
}

int32_t CBorderStyles::AddCellFormat(int32_t font, int32_t fill, int32_t border,
                                     const std::wstring& vertical, const std::wstring& horizontal,
                                     bool wrap, const std::wstring& numFmtCode) {
    int32_t numFmt = 0;
    if (!numFmtCode.empty()) {
        const auto found = std::find(numFmtCodes_.begin(), numFmtCodes_.end(), numFmtCode);
        // A new code is appended before the second search, which therefore finds it. The third
        // code has index 2 and gets id 176 + 2 = 178.
        if (found == numFmtCodes_.end()) numFmtCodes_.push_back(numFmtCode);
        numFmt =
            kFirstCustomNumFmt +
            static_cast<int32_t>(std::find(numFmtCodes_.begin(), numFmtCodes_.end(), numFmtCode) -
                                 numFmtCodes_.begin());
    }
    const BorderCellFormatKey key{fill, border, vertical, horizontal, wrap, font, numFmt};
    for (size_t i = 0; i < formatKeys_.size(); ++i) {
        const BorderCellFormatKey& k = formatKeys_[i];
        // All seven fields have to match; a field added to the key must be compared here too, or
        // different formats would share an id.
        if (k.fill == fill && k.border == border && k.vertical == vertical &&
            k.horizontal == horizontal && k.wrap == wrap && k.font == font && k.numFmt == numFmt) {
            return static_cast<int32_t>(i);
        }
    }
    formatKeys_.push_back(key);
    formatsText_ += CellFormatElement(key);
    return static_cast<int32_t>(formatKeys_.size() - 1);
}

std::wstring CBorderStyles::StylesBodyXml() const {
    std::wstring numFmts;
    // Ids are worked out again from the list position and have to follow the rule in
    // AddCellFormat, or cells would point at the wrong number format.
    for (size_t i = 0; i < numFmtCodes_.size(); ++i) {
        numFmts += L"<numFmt numFmtId=\"" +
                   DecimalText(kFirstCustomNumFmt + static_cast<int64_t>(i)) + L"\" formatCode=\"" +
                   EscapeXmlText(numFmtCodes_[i]) + L"\"/>";
    }
    // The schema sets the order of these sections. The numFmts section is left out when no code
    // was used; the other pools hold at least the constructor's entries.
    return (numFmtCodes_.empty() ? std::wstring()
                                 : Section(L"numFmts", numFmtCodes_.size(), numFmts)) +
           Section(L"fonts", fontKeys_.size(), fontsText_) +
           Section(L"fills", fillKeys_.size(), fillsText_) +
           Section(L"borders", borders_.size(), bordersText_) + kCellStyleXfs +
           Section(L"cellXfs", formatKeys_.size(), formatsText_);
}

}  // namespace nsPDFData
