/*
 * Builds a text's box glyph by glyph: the font's height and the glyph's advance, both in ems, make
 * a box that the span's matrix, the glyph's position and `ctm` place, and the union of these boxes
 * is the result.
 */
#include "engine/capture/text_metric_box.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/text/declared_width.h"

namespace {

constexpr float kUsualAscender = 0.8f;
constexpr float kUsualDescender = -0.2f;
constexpr float kTallestFaceEm = 1.5f;  // a taller box is a face's bounding box, not its metrics

// Codes below zero count as white space too, so a glyph without a character adds nothing.
bool IsWhiteSpace(int c) {
    return c <= 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x2028 ||
           c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// The font's ascender and descender in ems, or the usual ones where its face gives none.
void FaceHeight(const fz_font* font, float& ascender, float& descender) {
    ascender = kUsualAscender;
    descender = kUsualDescender;
    const auto* face = static_cast<const FT_FaceRec*>(font ? font->ft_face : nullptr);
    if (!face || face->units_per_EM == 0) return;
    const float em = face->units_per_EM;
    const float a = static_cast<float>(face->ascender) / em;
    const float d = static_cast<float>(face->descender) / em;
    // Both values are replaced or neither: 1900 and -500 of 2048 units span 1.17 em and are taken;
    // 2.0 and -0.5 em span 2.5 and are not.
    if (a > 0 && a > d && a - d <= kTallestFaceEm) {
        ascender = a;
        descender = d;
    }
}

}  // namespace

fz_rect MetricBoxOfText(fz_context* ctx, const fz_text* text, fz_matrix ctm) {
    fz_rect all = fz_empty_rect;
    for (const fz_text_span* span = text->head; span; span = span->next) {
        float ascender = 0;
        float descender = 0;
        FaceHeight(span->font, ascender, descender);
        for (int i = 0; i < span->len; ++i) {
            const fz_text_item& item = span->items[i];
            if (item.gid < 0 || IsWhiteSpace(item.ucs)) continue;
            const float advance =
                AdvanceOrDeclared(fz_advance_glyph(ctx, span->font, item.gid, span->wmode),
                                  span->font, item.gid, span->wmode);
            // The span's matrix gives size and slant; each glyph brings its own origin.
            fz_matrix trm = span->trm;
            trm.e = item.x;
            trm.f = item.y;
            // Vertical text gets a column one em wide, centred on the origin: an advance of 1
            // covers y from -1 to 0.
            const fz_rect box = span->wmode ? fz_make_rect(-0.5f, -advance, 0.5f, 0)
                                            : fz_make_rect(0, descender, advance, ascender);
            all = fz_union_rect(all, fz_transform_rect(box, fz_concat(trm, ctm)));
        }
    }
    return all;
}
