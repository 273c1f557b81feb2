#include "writers/rtf/rtf_slanted_text.h"

#include <algorithm>

#include "util/saturating_cast.h"
#include "writers/common/slanted_text_path.h"
#include "writers/rtf/rtf_shapes.h"
#include "writers/rtf/rtf_text.h"

using nsPDFData::CTextWord;

namespace {

std::string T(RtfVariant variant, float v) {
    return variant == RtfVariant::kOcr ? RtfNum(TruncatedTwips(v)) : RtfTwips(v);
}

struct Box {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

std::string GroupHeader(RtfVariant v, const Box& group, int id, int z, int turn) {
    const std::string side = T(v, group.right - group.left);
    return "\n{\\shpgrp{\\*\\shpinst\\shpleft" + T(v, group.left) + "\\shptop" + T(v, group.top) +
           "\\shpright" + T(v, group.right) + "\\shpbottom" + T(v, group.bottom) +
           "\n\\shpfhdr0\\shpwr3\\shpwrk0\\shpfblwtxt1\\shplid" + RtfNum(id) + "\\shpz" +
           RtfNum(z) + "\n\\shpbxpage\\shpbypage " + WriteRtfIntProperty("groupLeft", 0) +
           WriteRtfIntProperty("groupTop", 0) + WriteRtfTextProperty("groupRight", side) +
           WriteRtfTextProperty("groupBottom", side) +
           WriteRtfIntProperty("rotation", static_cast<int64_t>(turn) * 65536) +
           WriteRtfIntProperty("fBehindDocument", 1);
}

int32_t Channel(double fraction) {
    return TruncateToInt32(fraction * 255);
}

// Outline letters are stroked in their colour and left empty; others are filled.
std::string Paint(const CTextWord& word) {
    const int32_t colour =
        RtfShapeColor(Channel(word.red), Channel(word.green), Channel(word.blue));
    if (word.outline)
        return WriteRtfIntProperty("fFilled", 0) + WriteRtfIntProperty("fLine", 1) +
               WriteRtfIntProperty("lineColor", colour) + WriteRtfIntProperty("lineWidth", 12700);
    return WriteRtfIntProperty("fFilled", 1) + WriteRtfIntProperty("fillColor", colour) +
           WriteRtfIntProperty("fLine", 0);
}

// The text path's words and font; its size is 16.16 fixed point.
std::string PathText(const SlantedTextPath& path) {
    const nsPDFData::FontAttr& font = path.lead->font;
    std::string out = WriteRtfIntProperty("shapeType", 136) +
                      WriteRtfTextProperty("gtextUNICODE", EscapeRtfText(path.text)) +
                      WriteRtfTextProperty("gtextFont", EscapeRtfText(font.familyName)) +
                      WriteRtfIntProperty("gtextSize", TruncateToInt32(font.size * 65536.0)) +
                      WriteRtfIntProperty("fGtext", 1);
    if (font.bold) out += WriteRtfIntProperty("gtextFBold", 1);
    if (font.italic) out += WriteRtfIntProperty("gtextFItalic", 1);
    return out;
}

}  // namespace

int RtfClockwiseTurn(int32_t rotation) {
    int turn = (360 - rotation % 360) % 360;
    return turn > 180 ? turn - 360 : turn;
}

std::string WriteRtfSlantedText(RtfVariant variant, RtfShapeIds& ids,
                                const nsPDFData::PageTextBox& box, int zOrder) {
    const SlantedTextPath path = MakeSlantedTextPath(box.item);
    if (!path.lead) return {};
    const nsPDFData::RectF& r = path.box;
    const float cx = r.x + r.w / 2;
    const float cy = r.y + r.h / 2;
    const float half = std::max(r.w, r.h) / 2;
    const Box group{cx - half, cy - half, cx + half, cy + half};
    std::string out =
        GroupHeader(variant, group, ids.Next(), zOrder, RtfClockwiseTurn(box.rotation));
    out += "\n{\\shp{\\*\\shpinst\\shplid" + RtfNum(ids.Next());
    out += WriteRtfTextProperty("relLeft", T(variant, r.x - group.left));
    out += WriteRtfTextProperty("relTop", T(variant, r.y - group.top));
    out += WriteRtfTextProperty("relRight", T(variant, r.x + r.w - group.left));
    out += WriteRtfTextProperty("relBottom", T(variant, r.y + r.h - group.top));
    out += "\n" + PathText(path) + Paint(*path.lead) + WriteRtfIntProperty("fBehindDocument", 1);
    return out + "}}}}\n";
}
