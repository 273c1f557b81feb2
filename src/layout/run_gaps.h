#pragma once

// Blanks between text runs. A word that begins a text run of the page in the font of the run
// before it, a little apart from the word before it in its line, follows a blank only where
// the gap could be a word space of that line (its own blanks are not much wider), or where
// the word opens a column that a word of a nearby line, set apart from its own neighbour,
// opens too (a table cell's text set right after the text of the cell before it). Pieces of
// one word (a URL's full stop, a letter-spaced word drawn a letter at a time, a code line's
// "(**") stay whole.

#include "model/text_items.h"

namespace nsPDFData {

// Marks such words of every line of the page as following a blank.
void PartRunsSetApart(CTextPage& page);

}  // namespace nsPDFData
