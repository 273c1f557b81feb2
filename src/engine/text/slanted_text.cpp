#include "engine/text/slanted_text.h"

#include <algorithm>
#include <cmath>

#include "engine/text/text_collection.h"
#include "model/geometry.h"

using nsPDFData::CTextLine;
using nsPDFData::CTextWord;
using nsPDFData::RectF;

namespace {

constexpr float kLeastSlant = 5;

struct Turn {
    float cosine = 1;
    float sine = 0;
    float pivotX = 0;
    float pivotY = 0;
};

// The level box of a glyph run `height` high whose turned box is `r`: its centre turned back
// about the pivot, its length from the turned box's width or height, whichever the run spans
// more.
RectF Unturn(const RectF& r, const Turn& t, float height) {
    const float dx = r.x + r.w / 2 - t.pivotX;
    const float dy = r.y + r.h / 2 - t.pivotY;
    // A page's y runs down: a counter-clockwise turn takes (1, 0) to (cos, -sin).
    const float along = dx * t.cosine - dy * t.sine;
    const float across = dx * t.sine + dy * t.cosine;
    const float c = std::fabs(t.cosine);
    const float s = std::fabs(t.sine);
    float length = c >= s ? (r.w - height * s) / c : (r.h - height * c) / s;
    if (!(length > 0)) length = 0;
    return {t.pivotX + along - length / 2, t.pivotY + across - height / 2, length, height};
}

}  // namespace

bool IsSlantedTextAngle(int32_t angle) {
    const int32_t a = (angle % 180 + 180) % 180;
    return a > kLeastSlant && a < 180 - kLeastSlant;
}

bool IsUpsideDownTextAngle(int32_t angle) {
    const int32_t a = (angle % 360 + 360) % 360;
    return a >= 180 - kLeastSlant && a <= 180 + kLeastSlant;
}

void UnturnSlantedLine(CTextLine& line, int32_t angle, const std::vector<float>& heights) {
    if (line.children.empty()) return;
    const RectF turned = ComputeChildrenBox(line);
    const float radians = static_cast<float>(angle) * 3.14159265f / 180.0f;
    const Turn t{std::cos(radians), std::sin(radians), turned.x + turned.w / 2,
                 turned.y + turned.h / 2};
    size_t index = 0;
    for (nsPDFData::CTextBase* child : line.children) {
        CTextWord* word = AsWord(child);
        const size_t at = index++;
        if (!word) continue;
        const float given = at < heights.size() ? heights[at] : 0;
        const float height = std::max(given > 0 ? given : word->font.size, 1.0f);
        for (RectF& box : word->charBoxes) box = Unturn(box, t, height);
        SetRect(*word, Unturn(RectOf(*word), t, height));
    }
    SetRect(line, ComputeChildrenBox(line));
}
