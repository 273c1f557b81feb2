#pragma once

// Flowing Word and RTF pages, and slides: a big initial (a drop capital) that the layout set
// apart in a text box goes back to the start of the paragraph it begins, so that its word reads
// whole when the text is copied or searched. It keeps its place: the paragraph's first line
// hangs out by its width, and the letter is lowered to where the page set its baseline (exact
// line spacing keeps the line as tall as its text).

#include "model/text_items.h"

namespace nsPDFData {

// Run after the flow analysis, once every group knows its indents and line spacing.
void SeatInitialsInParagraphs(CTextPage& page);

// Slides: a big initial set apart in a text box opens the line it begins, lowered to where the
// page set it, so that its word reads whole. That line becomes a paragraph of its own, and the
// letter hangs below it beside the lines that follow, as on the page. Run after the layout.
void SeatInitialsInSlideLines(CTextPage& page);

}  // namespace nsPDFData
