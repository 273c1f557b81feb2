#pragma once

// Prepares the fonts of one page before the page is interpreted: every font of the page's
// resources (forms, patterns and annotation appearances included) is loaded through the
// engine's font cache, so the interpreter meets the very same font objects, its codes that
// only glyph names can map are mapped, and its base font name is filed in the side table.

#include <mupdf/fitz.h>
#include <mupdf/pdf.h>

#include "engine/capture/capture_state.h"
#include "engine/text/font_side_table.h"

// The base font names of the page's embedded fonts whose glyph data is damaged (their letters
// draw nothing) go to `state.damagedFonts`. Throws std::bad_alloc when memory runs out for its
// own records.
void PreparePageFonts(fz_context* ctx, pdf_document* doc, pdf_page* page, CFontSideTable& fonts,
                      CaptureState& state);
