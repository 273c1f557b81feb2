#include "writers/rtf/rtf_slanted_text.h"

#include "model/page_walk.h"
#include "writers/rtf/rtf_shapes.h"
#include "writers/rtf/rtf_text.h"

using nsPDFData::CTextWord;

namespace {

std::string T(RtfVariant variant, float v) {
    return variant == RtfVariant::kOcr ? RtfNum(TruncatedTwips(v)) : RtfTwips(v);
}

// Outline letters are stroked in their colour and left empty; others are filled.
std::string Paint(const CTextWord& word) {
    const int32_t colour = RtfShapeColor(word.red * 255, word.green * 255, word.blue * 255);
    if (word.outline)
        return WriteRtfIntProperty("fFilled", 0) + WriteRtfIntProperty("fLine", 1) +
               WriteRtfIntProperty("lineColor", colour) + WriteRtfIntProperty("lineWidth", 12700);
    return WriteRtfIntProperty("fFilled", 1) + WriteRtfIntProperty("fillColor", colour) +
           WriteRtfIntProperty("fLine", 0);
}

}  // namespace

std::string WriteRtfSlantedText(RtfVariant variant, RtfShapeIds& ids,
                                const nsPDFData::PageTextBox& box, int zOrder) {
    std::wstring text;
    const CTextWord* lead = nsPDFData::JoinWords(box.item, text);
    const auto* line = AsLine(box.item);
    if (!lead || !line) return {};
    const nsPDFData::RectF r = SlantedInkBox(*line, *lead);
    const int turn = (360 - box.rotation % 360) % 360;
    std::string out = "\n{\\shp{\\*\\shpinst\\shpleft" + T(variant, r.x) + "\\shptop" +
                      T(variant, r.y) + "\\shpright" + T(variant, r.x + r.w) + "\\shpbottom" +
                      T(variant, r.y + r.h) + "\n\\shpfhdr0\\shpwr3\\shpwrk0\\shpfblwtxt1\\shplid" +
                      RtfNum(ids.Next()) + "\\shpz" + RtfNum(zOrder) + "\n\\shpbxpage\\shpbypage ";
    out += WriteRtfIntProperty("shapeType", 136);
    out += WriteRtfIntProperty("rotation", static_cast<int64_t>(turn) << 16);
    out += WriteRtfIntProperty("fGtext", 1);
    out += WriteRtfTextProperty("gtextUNICODE", EscapeRtfText(text));
    out += WriteRtfTextProperty("gtextFont", EscapeRtfFontName(lead->font.familyName));
    out += WriteRtfIntProperty("gtextSize", static_cast<int64_t>(lead->font.size) << 16);
    if (lead->font.bold) out += WriteRtfIntProperty("gtextFBold", 1);
    if (lead->font.italic) out += WriteRtfIntProperty("gtextFItalic", 1);
    out += Paint(*lead);
    out += WriteRtfIntProperty("fBehindDocument", 1);
    return out + "}}\n";
}
