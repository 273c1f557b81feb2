#include "writers/docx/slanted_text.h"

#include <algorithm>

#include "model/page_walk.h"
#include "util/number_format.h"
#include "util/saturating_cast.h"
#include "util/xml_escape.h"

using nsPDFData::CTextWord;

namespace {

// The words of an item joined by single blanks into `text`; the first word, or null.
const CTextWord* JoinWords(const nsPDFData::CTextBase* item, std::wstring& text) {
    const CTextWord* lead = nullptr;
    nsPDFData::PageWalker walker;
    walker.word = [&](const CTextWord& word) {
        if (lead) text += L' ';
        if (!lead) lead = &word;
        text += word.text;
    };
    nsPDFData::WalkItem(item, walker);
    return lead;
}

// The box a text path of a slanted line fills: the line's length, and three quarters of the
// lead word's size (about the height of its letters' ink) about the line's middle.
nsPDFData::RectF SlantedInkBox(const nsPDFData::CTextLine& line, const CTextWord& lead) {
    const float h = std::min(line.h, 0.75f * lead.font.size);
    return {line.x, line.y + (line.h - h) / 2, line.w, h};
}

std::wstring Hex(const CTextWord& word) {
    return RgbToHex(TruncateToInt32(word.red * 255), TruncateToInt32(word.green * 255),
                    TruncateToInt32(word.blue * 255));
}

// Outline letters are stroked in their colour and left empty; others are filled.
std::wstring Paint(const CTextWord& word) {
    if (word.outline)
        return L" filled=\"f\" stroked=\"t\" strokecolor=\"#" + Hex(word) +
               L"\" strokeweight=\"1pt\"";
    return L" fillcolor=\"#" + Hex(word) + L"\" stroked=\"f\"";
}

std::wstring FontStyle(const CTextWord& word) {
    std::wstring style = L"font-family:&quot;" + EscapeXmlText(word.font.familyName) +
                         L"&quot;;font-size:" + FloatToText(word.font.size) + L"pt";
    if (word.font.bold) style += L";font-weight:bold";
    if (word.font.italic) style += L";font-style:italic";
    return style;
}

}  // namespace

std::wstring WriteSlantedTextShape(const nsPDFData::PageTextBox& entry) {
    std::wstring text;
    const CTextWord* lead = JoinWords(entry.item, text);
    const auto* line = AsLine(entry.item);
    if (!lead || !line) return {};
    const nsPDFData::RectF r = SlantedInkBox(*line, *lead);
    const int turn = (360 - entry.rotation % 360) % 360;
    return L"\n\t<w:pict>\n\t\t<v:shapetype id=\"_x0000_t136\" coordsize=\"21600,21600\" "
           L"o:spt=\"136\" adj=\"10800\" path=\"m@7,l@8,m@5,21600l@6,21600e\">"
           L"\n\t\t\t<v:path textpathok=\"t\" o:connecttype=\"custom\"/>"
           L"\n\t\t\t<v:textpath on=\"t\" fitshape=\"t\"/>\n\t\t</v:shapetype>"
           L"\n\t\t<v:shape type=\"#_x0000_t136\" style=\"position:absolute;margin-left:" +
           FloatToText(r.x) + L"pt;margin-top:" + FloatToText(r.y) + L"pt;width:" +
           FloatToText(r.w) + L"pt;height:" + FloatToText(r.h) +
           L"pt;mso-position-horizontal-relative:page;mso-position-vertical-relative:page;"
           L"rotation:" +
           FormatInt(turn, 10) + L";z-index:-10\"" + Paint(*lead) +
           L">\n\t\t\t<v:textpath style=\"" + FontStyle(*lead) + L"\" string=\"" +
           EscapeXmlText(text) + L"\"/>\n\t\t</v:shape>\n\t</w:pict>";
}
