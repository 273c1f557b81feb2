#pragma once

// Reflowed output (EPUB, HTML): the page's text in reading order as blocks of paragraphs that a
// reader can rewrap.

#include "model/text_items.h"

namespace nsPDFData {

// Joins the pieces of visual lines, merges blocks, builds paragraphs and column sections, sorts
// everything into reading order and removes what became empty. A page without items is left
// as it is.
void OrderBlocksForReflow(CTextPage& page);

}  // namespace nsPDFData
