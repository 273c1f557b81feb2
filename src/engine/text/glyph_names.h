#pragma once

// Character codes read from glyph names that the Adobe glyph list does not know, such as g31
// or G3A: many producers name the glyphs of simple fonts after the code they stand for. Once
// per document the first such font decides whether the names spell the codes in hexadecimal
// or in decimal.

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include <cstdint>

#include "engine/capture/capture_state.h"

// The glyph-list value of a name, also reading "uni"/"u" + hexadecimal and "a" + decimal
// names; 0 when the name has none.
int32_t GlyphListValue(const char* name);

// The glyph-list value of the part of a name before its first period (a variant glyph such
// as "two.lf" or "a.sc"); 0 when the name has no such part or the part no value.
int32_t SuffixedGlyphListValue(const char* name);

// True when the names show a hexadecimal letter in a name of the form letter + two
// hexadecimal digits, or of two hexadecimal digits.
bool NamesSpellHex(const char* const names[256]);

// The code a name spells under the document's decision, or -1.
int32_t CodeFromGlyphName(const char* name, bool hex);

// Fills the font's code-to-Unicode table for the codes the glyph list cannot map: a code
// without a glyph name becomes a space, a name that spells a code takes that code. Makes the
// document's hexadecimal decision on the first font that needs it. Returns true when at least
// one code was taken from a glyph name. `names` holds the font's 256 glyph names (or null).
bool MapUnmappedGlyphNames(pdf_font_desc* font, const char* const names[256], CaptureState& state);
