#include "engine/capture/glyph_boxes.h"
#include "engine/capture/engine_transform.h"

#include <cmath>
#include <limits>
#include <new>

namespace {

// Larger glyph numbers are bounded by the engine each time.
constexpr int kMostKeptGlyph = 65535;

bool IsKnown(const fz_rect& box) {
    return !std::isnan(box.x0);
}

// The engine's union of two boxes: a box with a far edge before its near one, or unordered,
// adds nothing; an infinite box takes all.
fz_rect EngineUnion(const fz_rect& a, const fz_rect& b) {
    if (!(b.x1 >= b.x0) || !(b.y1 >= b.y0)) return a;
    if (!(a.x1 >= a.x0) || !(a.y1 >= a.y0)) return b;
    if (fz_is_infinite_rect(a)) return a;
    if (fz_is_infinite_rect(b)) return b;
    fz_rect r;
    r.x0 = b.x0 < a.x0 ? b.x0 : a.x0;
    r.y0 = b.y0 < a.y0 ? b.y0 : a.y0;
    r.x1 = b.x1 > a.x1 ? b.x1 : a.x1;
    r.y1 = b.y1 > a.y1 ? b.y1 : a.y1;
    return r;
}

}  // namespace

CGlyphBoxes::~CGlyphBoxes() {
    for (FontBoxes& kept : fonts_) fz_drop_font(ctx_, kept.font);
}

fz_rect CGlyphBoxes::Bound(const fz_text* text, fz_matrix ctm) {
    fz_rect bound;
    if (BoundFromKept(text, ctm, bound)) return bound;
    return fz_bound_text(ctx_, text, nullptr, ctm);
}

bool CGlyphBoxes::BoundFromKept(const fz_text* text, fz_matrix ctm, fz_rect& bound) {
    fz_rect all = fz_empty_rect;
    for (const fz_text_span* span = text->head; span; span = span->next) {
        if (span->len <= 0) continue;
        fz_font* font = span->font;
        if (!font || !font->ft_face || font->t3procs) return false;
        // The glyphs of a span share their matrix but for its origin.
        const fz_matrix shared = fz_concat(span->trm, ctm);
        if (shared.b != 0 || shared.c != 0) return false;
        FontBoxes* kept = nullptr;
        size_t known = 0;  // glyphs the kept boxes have room for
        for (int i = 0; i < span->len; ++i) {
            const fz_text_item& item = span->items[i];
            if (item.gid < 0) continue;
            if (item.gid > kMostKeptGlyph) return false;
            const size_t gid = static_cast<size_t>(item.gid);
            if (gid >= known) {
                kept = BoxesOf(font, item.gid);
                if (!kept) return false;
                known = kept->boxes.size();
            }
            fz_rect box = kept->boxes[gid];
            if (!IsKnown(box) && !AskGlyphBox(*kept, item.gid, box)) return false;
            all = EngineUnion(all, TransformUpright(box, GlyphMatrix(shared, item.x, item.y, ctm)));
        }
    }
    if (!fz_is_empty_rect(all)) {
        // The engine's allowance for its glyph cache placing glyphs to a whole unit.
        all.x0 -= 1;
        all.y0 -= 1;
        all.x1 += 1;
        all.y1 += 1;
    }
    bound = all;
    return true;
}

CGlyphBoxes::FontBoxes* CGlyphBoxes::BoxesOf(fz_font* font, int gid) noexcept {
    FontBoxes* kept = nullptr;
    if (last_ < fonts_.size() && fonts_[last_].font == font) kept = &fonts_[last_];
    for (size_t k = 0; !kept && k < fonts_.size(); ++k) {
        if (fonts_[k].font != font) continue;
        kept = &fonts_[k];
        last_ = k;
    }
    const size_t needed = static_cast<size_t>(gid) + 1;
    try {
        if (!kept) {
            fonts_.push_back({font, {}});
            fz_keep_font(ctx_, font);
            last_ = fonts_.size() - 1;
            kept = &fonts_.back();
        }
        if (kept->boxes.size() < needed) {
            const float unknown = std::numeric_limits<float>::quiet_NaN();
            kept->boxes.resize(needed, fz_rect{unknown, unknown, unknown, unknown});
        }
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return kept;
}

bool CGlyphBoxes::AskGlyphBox(FontBoxes& kept, int gid, fz_rect& box) noexcept {
    // The engine keeps a glyph's box in the font's space and transforms it by the glyph's
    // matrix: under the identity it gives the box itself.
    fz_rect asked = fz_infinite_rect;
    fz_var(asked);
    fz_try(ctx_) {
        asked = fz_bound_glyph(ctx_, kept.font, gid, fz_identity);
    }
    fz_catch(ctx_) {
        return false;
    }
    if (fz_is_infinite_rect(asked) || !IsKnown(asked)) return false;
    kept.boxes[static_cast<size_t>(gid)] = asked;
    box = asked;
    return true;
}
