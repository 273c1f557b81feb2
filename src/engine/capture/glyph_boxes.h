#pragma once

// The box of a drawn text exactly as the engine bounds it (each glyph's box under the glyph's
// own matrix, joined, then one unit wider each way), from glyph boxes kept per font: the
// engine asks the font for every glyph's box again and takes it through general matrix code,
// a twentieth of a text job. Text the kept boxes cannot bound the same way (a turned or
// slanted matrix, Type 3 glyphs, a box the engine keeps as infinite) is left to the engine.

#include <mupdf/fitz.h>

#include <cstddef>
#include <vector>

class CGlyphBoxes {
public:
    explicit CGlyphBoxes(fz_context* ctx) : ctx_(ctx) {}
    ~CGlyphBoxes();
    CGlyphBoxes(const CGlyphBoxes&) = delete;
    CGlyphBoxes& operator=(const CGlyphBoxes&) = delete;

    // What fz_bound_text gives for the unstroked `text` under `ctm`; throws the engine's
    // error as it does.
    fz_rect Bound(const fz_text* text, fz_matrix ctm);
    // The same from the kept boxes alone; false where they cannot give it, the text then left
    // to the engine. Holds no C++ object while it calls the engine.
    bool BoundFromKept(const fz_text* text, fz_matrix ctm, fz_rect& bound);

private:
    struct FontBoxes {
        fz_font* font;               // kept: a font freed and made anew may take its address
        std::vector<fz_rect> boxes;  // by glyph, in the font's space; NaN: not asked yet
    };

    // The font's kept boxes, room made for `gid`; null when memory ran out.
    FontBoxes* BoxesOf(fz_font* font, int gid) noexcept;
    // Asks the engine for the box of the glyph in its font's space and keeps it; false when
    // it cannot be had or is the engine's infinite box.
    bool AskGlyphBox(FontBoxes& kept, int gid, fz_rect& box) noexcept;

    fz_context* ctx_;
    std::vector<FontBoxes> fonts_;
    size_t last_ = 0;  // the font met last: a page sets long runs in one font
};
