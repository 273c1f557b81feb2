#pragma once

// The width a PDF declares for a glyph (a simple font's /Widths, a composite font's /W), which
// the engine keeps by glyph beside the loaded font. The page places glyphs by it; the text
// reads a glyph's width from the font's own metrics, which a font whose widths table is blanked
// or cut gives as nothing, so that every letter would stand apart as a word of its own.

#include <mupdf/fitz.h>

// The declared width of the glyph in ems; 0 where none is kept.
float DeclaredWidth(const fz_font* font, int gid);

// The advance the text takes for a glyph whose font gives `advance`: that, or where the font
// gives nothing along a level line, the declared width.
inline float AdvanceOrDeclared(float advance, const fz_font* font, int gid, int wmode) {
    return advance == 0 && wmode == 0 ? DeclaredWidth(font, gid) : advance;
}
