#pragma once

// The box a drawn text takes by its fonts' metrics rather than by its glyphs' ink. Text whose
// glyphs draw nothing (its font's glyph table or index of it blanked or cut) has no ink box, so
// the page's list would cull it as drawing nothing, and the words the engine still reads
// through the font's map to Unicode would be lost; this box keeps them at their place.

#include <mupdf/fitz.h>

// The union of the boxes of the text's glyphs under `ctm`, each across its advance (or the
// width the PDF declares for it) from its font's descender to its ascender. Glyphs of white
// space are left out: a text of spaces alone still draws nothing. Throws the engine's error as
// fz_bound_text does.
fz_rect MetricBoxOfText(fz_context* ctx, const fz_text* text, fz_matrix ctm);
