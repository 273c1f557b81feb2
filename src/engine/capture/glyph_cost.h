#pragma once

// What painting text costs the rasteriser (paint_budget.h): the draw device renders a glyph of
// up to 256 pixels once into its cache and copies it from there after, but draws a larger one
// as a path, or runs a Type 3 glyph's procedure, again at every showing. A glyph costs the
// edges of its outline (a Type 3 glyph: of everything its procedure draws) times the rows it
// covers, and the pixels of any picture in it; a showing from the cache costs its pixels.

#include <map>
#include <set>
#include <tuple>
#include <utility>

#include <mupdf/fitz.h>

class CGlyphCosts {
public:
    // The work of painting `text` (stroked when `stroke` is given) under `ctm` within `clip`,
    // counting the glyphs it shows for the first time at their size as taken; counts no
    // further than past `limit`. Call inside fz_try; a glyph the engine cannot read costs one.
    double TextWork(fz_context* ctx, const fz_text* text, const fz_stroke_state* stroke,
                    fz_matrix ctm, fz_irect clip, double limit);

private:
    // A glyph's drawing at a size of one pixel per unit of its matrix: edges scale with the
    // rows it covers, pictures' pixels do not.
    struct Drawing {
        double edges = 0;
        double pixels = 0;
    };
    Drawing GlyphDrawing(fz_context* ctx, fz_font* font, int gid);

    std::map<std::pair<const fz_font*, int>, Drawing> drawings_;
    // Glyphs the draw device holds in its cache: font, glyph, size in pixels, stroked.
    std::set<std::tuple<const fz_font*, int, int, bool>> cached_;
};
