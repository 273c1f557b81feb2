#pragma once

// A Type 3 font measures its glyphs in a space of its own that its font matrix maps to text
// space, where one unit is meant to be one em. Some producers (a PostScript interpreter
// re-wrapping bitmap fonts, for one) map the glyphs' pixels to text space one to one and scale
// the text matrix down instead: a letter is then some fifty "ems" wide and the text's size
// reads as a tenth of a point. Such a font's em is read from its glyphs' advances.

#include <mupdf/fitz.h>

#include <vector>

// How many text-space units make one em of text in a font whose glyph advances (in text-space
// units) are `advances`: 1 when their median is that of a text face's, else the median over a
// text face's usual median advance. Advances that are not positive and finite are ignored.
float EmOfAdvances(std::vector<float> advances);

// EmOfAdvances of the advances of the glyphs `font` defines; 1 for any font but Type 3.
float Type3Em(const fz_font* font);
