#pragma once

// Lines of contents whose page number the page set far from its entry (after a wide gap, or
// after a mark drawn as a picture) reach layout as two lines: the number stands alone, often
// in a column of numbers of its own beside the entries. Such a number joins its entry's line,
// so that each entry stays one line ending in its number in every format.

#include "model/text_items.h"

namespace nsPDFData {

// Run on a block of collected lines, before its paragraphs are built. A lone number of at most
// four digits joins the line on its baseline that ends nearest to its left, where nothing of
// the block stands to its right on that baseline and it is no number itself; a number standing
// in a paragraph of other lines than numbers joins only a line of that same paragraph (the
// columns of a page keep their own lines), and a paragraph of numbers only joins its entries
// all or none.
void JoinEntryNumbers(CTextLine& block);

// A line of contents or of a list ends in its page number: a number after dotted leaders
// ("Install paths . . . 15"), after a lone middle dot or ellipsis ("Arguments · 11"), or set
// well apart from its entry. It ends its paragraph, and its line in plain text.
bool EndsInEntryNumber(const CTextLine& line);

}  // namespace nsPDFData
