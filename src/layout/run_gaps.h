#pragma once

// Blanks between text runs: a word the page began as a text run of its own (a table cell's text
// set right after the text of the cell before it) stands apart from the word before it in its
// line by any gap at all, however much less than a blank it is.

#include "model/text_items.h"

namespace nsPDFData {

// Marks such words of every line of the page as following a blank.
void PartRunsSetApart(CTextPage& page);

}  // namespace nsPDFData
