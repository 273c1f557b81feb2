/*
 * Writes a turned text box as two nested shapes: a square group that carries the turn, and inside
 * it a level box that carries the text. The square shares the level box's centre, so turning the
 * group turns the text about its own middle. Both shapes draw their ids from the document's
 * counter, the group first.
 */
#include "writers/rtf/rtf_slanted_text.h"

#include <algorithm>

#include "writers/rtf/rtf_shapes.h"
#include "writers/rtf/rtf_text.h"

namespace {

struct Box {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// The group's inner coordinates run from 0 to its side in twips, so the child's offsets, also in
// twips, need no scaling. Rotation is in 65536ths of a degree: a turn of -45 is written as
// -2949120.
std::string GroupHeader(RtfVariant v, const Box& group, int id, int z, int turn, bool inFooter) {
    const std::string side = RtfVariantTwips(v, group.right - group.left);
    return "\n{\\shpgrp{\\*\\shpinst\\shpleft" + RtfVariantTwips(v, group.left) + "\\shptop" +
           RtfVariantTwips(v, group.top) + "\\shpright" + RtfVariantTwips(v, group.right) +
           "\\shpbottom" + RtfVariantTwips(v, group.bottom) + "\n\\shpfhdr" +
           RtfNum(inFooter ? 1 : 0) + "\\shpwr3\\shpwrk0\\shpfblwtxt1\\shplid" + RtfNum(id) +
           "\\shpz" + RtfNum(z) + "\n\\shpbxpage\\shpbypage " +
           WriteRtfIntProperty("groupLeft", 0) + WriteRtfIntProperty("groupTop", 0) +
           WriteRtfTextProperty("groupRight", side) + WriteRtfTextProperty("groupBottom", side) +
           WriteRtfIntProperty("rotation", static_cast<int64_t>(turn) * 65536) +
           WriteRtfIntProperty("fBehindDocument", 1);
}

}  // namespace

// The item's rotation counts the other way: 45 gives 315 and so -45, 270 gives 90, and 180 stays
// 180. The second remainder turns 360 into 0.
int RtfClockwiseTurn(int32_t rotation) {
    int turn = (360 - rotation % 360) % 360;
    return turn > 180 ? turn - 360 : turn;
}

std::string WriteRtfSlantedText(RtfVariant variant, RtfShapeIds& ids,
                                const nsPDFData::PageTextBox& box, const std::string& inner,
                                int zOrder, bool inFooter) {
    const nsPDFData::CTextBase* item = box.item;
    if (!item) return {};
    // The level box with the slack every text box has, turned about its middle.
    const Box level{item->x, item->y, item->x + item->w + 3, item->y + item->h + 6};
    const float cx = (level.left + level.right) / 2;
    const float cy = (level.top + level.bottom) / 2;
    // Half the longer side: a level box of 100 by 20 points gets a 100-point square, with its top
    // 40 points below the square's.
    const float half = std::max(level.right - level.left, level.bottom - level.top) / 2;
    const Box group{cx - half, cy - half, cx + half, cy + half};
    std::string out =
        GroupHeader(variant, group, ids.Next(), zOrder, RtfClockwiseTurn(box.rotation), inFooter);
    out += "\n{\\shp{\\*\\shpinst\\shplid" + RtfNum(ids.Next());
    out += WriteRtfTextProperty("relLeft", RtfVariantTwips(variant, level.left - group.left));
    out += WriteRtfTextProperty("relTop", RtfVariantTwips(variant, level.top - group.top));
    out += WriteRtfTextProperty("relRight", RtfVariantTwips(variant, level.right - group.left));
    out += WriteRtfTextProperty("relBottom", RtfVariantTwips(variant, level.bottom - group.top));
    // Angle 0, because the group already holds the turn.
    out += WriteRtfTextBoxBody(variant, ids, item->h, inner, false, 0);
    // Closes both shapes and their instruction groups.
    return out + "}}}}\n";
}
